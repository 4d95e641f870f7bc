// Saving: the top five, the quick-game and sound boxes and the chosen
// difficulty go to the settings file, in this order.
#include "GameState.h"
#include "ScoreTable.h"
#include "Unit1.h"

void TForm1::FormClose()
{
    for (int row = 0; row < ScoreTableRows; ++row)
        IniFile->WriteString("NejlepsiSkore", ScoreTableKeys[row], (this->*ScoreLabels[row])->Caption());
    for (int row = 0; row < ScoreTableRows; ++row)
        IniFile->WriteString("JmenaHracu", ScoreTableKeys[row], (this->*NameLabels[row])->Caption());
    for (int row = 0; row < ScoreTableRows; ++row)
        IniFile->WriteString("Obtiznost", ScoreTableKeys[row], (this->*DifficultyLabels[row])->Caption());
    IniFile->WriteBool("RychlaHra", "Hodnota", CheckBoxRR->Checked());
    IniFile->WriteBool("Zvuk", "Hodnota", CheckBoxZvuk->Checked());
    IniFile->WriteBool("Obtiznosti", "Nepic", rbtnNepic->Checked());
    IniFile->WriteBool("Obtiznosti", "Malej", rbtnMalej->Checked());
    IniFile->WriteBool("Obtiznosti", "Stredni", rbtnStredni->Checked());
    IniFile->WriteBool("Obtiznosti", "Velkej", rbtnVelkej->Checked());
    IniFile->WriteBool("Obtiznosti", "Norek", rbtnNorek->Checked());
}
