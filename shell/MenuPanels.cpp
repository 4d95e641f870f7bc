// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The menu's help and credits panels, "Konec" and the music switch "Zvuk".
//
// Of the six panels in the middle of the menu (intro, credits, help, score
// table, custom paths, options) one is shown at a time; each panel button switches from
// any other panel to its own, and from its own back to the intro. While the
// path panel is open only "Vlastní Hra" changes the panels.
#include "Application.h"
#include "ScoreTable.h"
#include "Sound.h"
#include "Unit1.h"

void TForm1::btnHelpClick(TObject*)
{
    if (btnNahrat->Visible())
        return;
    if (MemoHelp->Visible()) {
        MemoHelp->Hide();
        Memo->Show();
    } else {
        SetScoreTableVisible(*this, false);
        SetOptionsVisible(false);
        Memo->Hide();
        MlhovarMemo->Hide();
        MemoHelp->Show();
    }
}

void TForm1::btnMlhovarClick(TObject*)
{
    if (btnNahrat->Visible())
        return;
    if (Memo->Visible() || MemoHelp->Visible() || LabelSkore->Visible() || OptionsShown()) {
        Memo->Hide();
        MemoHelp->Hide();
        SetScoreTableVisible(*this, false);
        SetOptionsVisible(false);
        MlhovarMemo->Show();
    } else {
        MlhovarMemo->Hide();
        MemoHelp->Hide();
        Memo->Show();
    }
}

// Saves, then quits. A settings file that cannot be written stops it before the
// quit: the error is shown and the game goes on.
void TForm1::btnKonecClick(TObject*)
{
    FormClose();
    Application->Terminate();
}

void TForm1::CheckBoxZvukClick(TObject*)
{
    if (CheckBoxZvuk->Checked())
        sndPlaySound(".\\snd\\music.wav", SND_ASYNC | SND_LOOP);
    else
        sndPlaySound("null", SND_ASYNC | SND_LOOP);
}
