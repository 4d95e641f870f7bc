// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How a game ends: win, loss or draw, each told in a message box with the clock
// stopped, and after a win the bonus screen with the end picture of the
// difficulty played.
#include "BonusBoards.h"
#include "GameState.h"
#include "OutcomeTexts.h"
#include "Sound.h"
#include "Unit1.h"

void TForm1::VyhraClick(TObject* Sender)
{
    VysledneBody = Body;
    SetCaption(StatusCaption());
    SetGameTimers(false);
    if (CheckBoxZvuk->Checked())
        sndPlaySound(".\\snd\\vyhra.wav", SND_ASYNC);
    ShowMessage(WinMessage());
    // A game played slower or with the larger hit area stays out of the
    // table: the bonus picture comes at once.
    if (GameEntersTable()) {
        const int fifthBest = StrToInt(LabelSkore5->Caption());
        if (fifthBest < VysledneBody) {
            SkoreEdit->Show();     // the player now enters a name for the table
            SkoreEdit->SetFocus(); // typed, or taken as it is by Enter or a pad's A
            return;
        }
    }
    btnUlozClick(Sender);
}

void TForm1::ProhraClick(TObject* Sender)
{
    SetGameTimers(false);
    if (CheckBoxZvuk->Checked())
        sndPlaySound(".\\snd\\prohra.wav", SND_ASYNC);
    ShowMessage(LossMessage());
    btnZnovuClick(Sender);
}

void TForm1::NerozhodneClick(TObject* Sender)
{
    SetGameTimers(false);
    ShowMessage(DrawMessage());
    btnZnovuClick(Sender);
}

// Called twice after a win: first to enter the bonus screen, then (from
// "Další hru") to leave it. The settings file is written both times; one that
// cannot be written is told at the return to the menu and the bonus screen
// comes all the same.
void TForm1::btnUlozClick(TObject* Sender)
{
    SaveOrTell();
    if (BonusZobrazen) {
        for (TImage* end : {ImgKonec1, ImgKonec2, ImgKonec3, ImgKonec4, ImgKonec5})
            end->Hide();
        btnZnovuClick(Sender);
        return;
    }
    for (TControl* control :
        std::initializer_list<TControl*>{Vodnak, Bumbal, Pozadi, Tuplak, Pito1, Pito2, Pito3, Pito4, Pito5})
        control->Hide();
    imgMenu->Show();
    ShowMessage(BonusMessage());
    imgMenu->Hide();
    WriteBonusBoards(*this);
    if (rbtnNepic->Checked())
        ImgKonec1->Show();
    if (rbtnMalej->Checked())
        ImgKonec2->Show();
    if (rbtnStredni->Checked())
        ImgKonec3->Show();
    if (rbtnVelkej->Checked())
        ImgKonec4->Show();
    if (rbtnNorek->Checked())
        ImgKonec5->Show();
    BonusZobrazen = true;
    btnDalsi->Show();
    btnDalsi->SetFocus(); // Enter, Space or a pad's A goes on
}

void TForm1::btnDalsiClick(TObject* Sender)
{
    btnDalsi->Hide();
    btnUlozClick(Sender);
}
