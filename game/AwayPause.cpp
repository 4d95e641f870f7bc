// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// While the window is minimised or hidden, a running game stands still: both
// timers stop and the sound pauses. When the window shows again the game goes
// on where it stood, to the millisecond: the second of the countdown that was
// running goes on from the part of it already gone, it does not start afresh. This pause is not one of the player's two
// F1 pauses, and losing the focus to another window does not pause.
#include "GameState.h"
#include "Sound.h"
#include "Unit1.h"

namespace {

// The window's going out of sight stopped the game that is on the field now.
bool pausedWhileAway = false;

} // namespace

void TForm1::FormMinimize(TObject*)
{
    if (!Timer1->Enabled() || !Casovac->Enabled())
        return; // no game running: the menu, a story, the F1 pause stay as they are
    Timer1->Suspend();
    Casovac->Suspend();
    PauseSound(true);
    pausedWhileAway = true;
}

void TForm1::FormRestore(TObject*)
{
    if (!pausedWhileAway)
        return;
    pausedWhileAway = false;
    PauseSound(false);
    if (Vodnak->Visible()) {
        Timer1->Resume();
        Casovac->Resume();
    }
}
