// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys that act on the whole window: F1 pauses a running game (twice per
// game) and resumes it, Esc goes back to the menu from anywhere. F1 also ends
// the pause of a gamepad pulled out, which is not counted.
#include "GameState.h"
#include "PadPause.h"
#include "Unit1.h"

namespace {

// F1 stopped the game that is on the play field now. Only such a game is
// resumed by F1: on any other screen with the clock stopped (menu, story,
// name entry, bonus screen) F1 does nothing.
bool pausedByF1 = false;

} // namespace

void TForm1::FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState)
{
    if (Key == VK_F1) {
        const bool padPaused = EndPadPause();
        if (padPaused && !Timer1->Enabled() && Vodnak->Visible()) {
            pausedByF1 = false;
            SetGameTimers(true);
        } else if (Timer1->Enabled() && Casovac->Enabled()) {
            pausedByF1 = false;
            PocetPauz = PocetPauz + 1;
            if (PocetPauz <= 2) {
                SetCaption(Caption() + " --- PAUSED ---");
                SetGameTimers(false);
                pausedByF1 = true;
            }
        } else if (pausedByF1 && Vodnak->Visible()) {
            pausedByF1 = false;
            SetGameTimers(true);
        }
    }
    if (Key == VK_ESCAPE) {
        pausedByF1 = false;
        EndPadPause();
        btnZnovuClick(Sender);
    }
}
