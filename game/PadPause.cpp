// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A gamepad pulled out during a game pauses it, as F1 would, but the pause is
// not one of the player's two: F1 (or Start on a pad) goes on with the game,
// Esc goes back to the menu.
#include "GameState.h"
#include "PadPause.h"
#include "Unit1.h"

namespace {

// A pad's going stopped the game that is on the play field now.
bool pausedByPadLoss = false;

} // namespace

void TForm1::FormPadLost(TObject*)
{
    if (!Timer1->Enabled() || !Casovac->Enabled())
        return; // no game running: the menu, a story, a pause stay as they are
    SetCaption(Caption() + " --- PAUSED ---");
    SetGameTimers(false);
    pausedByPadLoss = true;
}

bool EndPadPause()
{
    const bool was = pausedByPadLoss;
    pausedByPadLoss = false;
    return was;
}
