// The player's own pictures: the path panel and "Nahrát", which puts the five
// typed paths into force for the rest of the run and saves them.
#include "GameState.h"
#include "ScoreTable.h"
#include "Unit1.h"

void TForm1::btnVlastniClick(TObject*)
{
    if (Memo->Visible() || MlhovarMemo->Visible() || LabelSkore->Visible() || MemoHelp->Visible()) {
        MemoHelp->Hide();
        Memo->Hide();
        MlhovarMemo->Hide();
        SetScoreTableVisible(*this, false);
    } else {
        Memo->Show();
    }
    const bool open = !LabelCesty->Visible();
    for (TControl* control : std::initializer_list<TControl*>{LabelCesty, btnNahrat, VodnakEdit, BumbalEdit, PitoEdit,
                                                               PozadiEdit, TuplakEdit})
        control->SetVisible(open);
}

// The paths are taken exactly as typed; the loaders decide what works. A
// picture that fails is reported by the rebuild of the menu, which goes on.
void TForm1::btnNahratClick(TObject* Sender)
{
    VlastniObrazky = true;
    CestaVodnak = VodnakEdit->Text();
    CestaBumbal = BumbalEdit->Text();
    CestaPito = PitoEdit->Text();
    CestaPozadi = PozadiEdit->Text();
    CestaTuplak = TuplakEdit->Text();

    IniFile->WriteString("CestyKObrazkum", "Vodnak", VodnakEdit->Text());
    IniFile->WriteString("CestyKObrazkum", "Bumbal", BumbalEdit->Text());
    IniFile->WriteString("CestyKObrazkum", "Pito", PitoEdit->Text());
    IniFile->WriteString("CestyKObrazkum", "Pozadi", PozadiEdit->Text());
    IniFile->WriteString("CestyKObrazkum", "Tuplak", TuplakEdit->Text());

    FormCreate(Sender);
}
