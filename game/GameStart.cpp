// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Start": the settings are saved (a settings file that cannot be written is
// told and the game starts all the same), the menu goes, the level-1 scene runs, the
// play field comes up and the clock starts.
#include "GameState.h"
#include "Unit1.h"

void TForm1::btnPrvniClick(TObject* Sender)
{
    SaveOrTell();

    // Everything any menu panel may have shown.
    for (TControl* control : std::initializer_list<TControl*>{LabelCesty, btnNahrat, VodnakEdit, BumbalEdit, PitoEdit,
             PozadiEdit, TuplakEdit, btnVlastni, btnKonec, btnMlhovar, btnHelp, btnSkore, btnZnovu, Memo, MlhovarMemo,
             MemoHelp, btnPrvni, rbtnNepic, rbtnMalej, rbtnStredni, rbtnVelkej, rbtnNorek, LabelObtiznost, LabelSkore,
             LabelSkore1, LabelSkore2, LabelSkore3, LabelSkore4, LabelSkore5, LabelSName1, LabelSName2, LabelSName3,
             LabelSName4, LabelSName5, LabelSObtiz1, LabelSObtiz2, LabelSObtiz3, LabelSObtiz4, LabelSObtiz5, CheckBoxRR,
             CheckBoxZvuk, ComboBoxJazyk, btnNastaveni})
        control->Hide();
    SetOptionsVisible(false);
    StartGameOptions();

    btnLevel1Click(Sender);

    Screen->SetCursor(1); // the aiming cursor
    imgMenu->Hide();
    for (TControl* control : std::initializer_list<TControl*>{Vodnak, Bumbal, Pito1, Tuplak, Pozadi})
        control->Show();
    SetGameTimers(true);
}
