// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving: the top five, the quick-game and sound boxes and the chosen
// difficulty go to the settings file, in this order. Every key is collected
// first and the file replaced once, so that a crash or a full disk never leaves
// scores without the names that go with them.
//
// A settings file that cannot be written (read-only, a full disk, a folder in
// its place) never costs the player a game: the game start and a win go on, the
// player is told once in the run, and never in the middle of a game.
#include "Exception.h"
#include "GameState.h"
#include "ScoreTable.h"
#include "Unit1.h"

#include <vector>

void TForm1::FormClose()
{
    std::vector<TIniFile::Entry> entries;
    for (int row = 0; row < ScoreTableRows; ++row)
        entries.push_back({"NejlepsiSkore", ScoreTableKeys[row], (this->*ScoreLabels[row])->Caption()});
    for (int row = 0; row < ScoreTableRows; ++row)
        entries.push_back({"JmenaHracu", ScoreTableKeys[row], (this->*NameLabels[row])->Caption()});
    for (int row = 0; row < ScoreTableRows; ++row)
        entries.push_back({"Obtiznost", ScoreTableKeys[row], (this->*DifficultyLabels[row])->Caption()});
    entries.push_back({"RychlaHra", "Hodnota", BoolText(CheckBoxRR->Checked())});
    entries.push_back({"Zvuk", "Hodnota", BoolText(CheckBoxZvuk->Checked())});
    entries.push_back({"Obtiznosti", "Nepic", BoolText(rbtnNepic->Checked())});
    entries.push_back({"Obtiznosti", "Malej", BoolText(rbtnMalej->Checked())});
    entries.push_back({"Obtiznosti", "Stredni", BoolText(rbtnStredni->Checked())});
    entries.push_back({"Obtiznosti", "Velkej", BoolText(rbtnVelkej->Checked())});
    entries.push_back({"Obtiznosti", "Norek", BoolText(rbtnNorek->Checked())});
    IniFile->WriteStrings(entries);
}

void TForm1::SaveOrTell()
{
    try {
        FormClose();
    } catch (const Exception& error) {
        TellUnsaved(error.Message());
    }
}

void TForm1::TellUnsaved(const String& error)
{
    if (unsavedTold_)
        return;
    unsavedTold_ = true;
    if (btnPrvni->Visible())
        Application->ShowException(error);
    else
        unsavedWaiting_ = error; // a game is on: the return to the menu says it
}

// The return to the menu, after the start-up pass: a failed save of the game
// just ended is told now.
void TForm1::TellWaitingUnsaved()
{
    if (unsavedWaiting_.empty())
        return;
    const String error = std::move(unsavedWaiting_);
    unsavedWaiting_.clear();
    Application->ShowException(error);
}
