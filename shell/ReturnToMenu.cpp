// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The return to the menu: the game stops, its counters go back to the start and
// the start-up pass builds the menu again. A settings file that could not be
// written during the game is told now.
#include "GameState.h"
#include "Unit1.h"

void TForm1::btnZnovuClick(TObject* Sender)
{
    SetGameTimers(false);
    Body = 0;
    VysledneBody = 0;
    Level = 1;
    Rychlost = 0;
    Cas = 0;
    // Neither the name box nor "Další hru" may stay over the menu or the next game.
    SkoreEdit->Hide();
    btnDalsi->Hide();
    FormCreate(Sender);
    TellWaitingUnsaved();
}
