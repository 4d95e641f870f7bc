// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys that act on the whole window: F1 pauses a running game (twice per
// game) and resumes it, Esc goes back to the menu from anywhere. F1 also ends
// the pause of a gamepad pulled out, which is not counted. On any other screen
// with the clock stopped (menu, story, name entry, bonus screen, the window
// away) F1 does nothing.
#include "GameState.h"
#include "Unit1.h"

void TForm1::FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState)
{
    if (Key == VK_F1) {
        if (GameRunning(*this)) {
            PocetPauz = PocetPauz + 1;
            if (PocetPauz <= 2) {
                SetCaption(Caption() + " --- PAUSED ---");
                PauseGame(*this, PauseReason::F1);
            }
        } else if (GamePause() == PauseReason::F1 || GamePause() == PauseReason::PadLost) {
            ResumeGame(*this, GamePause()); // never refused, and not counted
        }
    }
    if (Key == VK_ESCAPE)
        btnZnovuClick(Sender);
}
