// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// While the window is minimised or hidden, a running game stands still: both
// timers stop and the sound pauses. When the window shows again the game goes
// on where it stood, to the millisecond: the second of the countdown that was
// running goes on from the part of it already gone, it does not start afresh.
// This pause is not one of the player's two F1 pauses, and losing the focus to
// another window does not pause. The menu, a story and a pause of another
// reason stay as they are.
#include "GameState.h"
#include "Unit1.h"

void TForm1::FormMinimize(TObject*)
{
    PauseGame(*this, PauseReason::Away);
}

void TForm1::FormRestore(TObject*)
{
    ResumeGame(*this, PauseReason::Away);
}
