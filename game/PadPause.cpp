// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A gamepad pulled out during a game pauses it, as F1 would, but the pause is
// not one of the player's two: F1 (or Start on a pad) goes on with the game
// (game/Keys.cpp), Esc goes back to the menu.
#include "GameState.h"
#include "Unit1.h"

void TForm1::FormPadLost(TObject*)
{
    if (!GameRunning(*this))
        return; // no game running: the menu, a story, a pause stay as they are
    SetCaption(Caption() + " --- PAUSED ---");
    PauseGame(*this, PauseReason::PadLost);
}
