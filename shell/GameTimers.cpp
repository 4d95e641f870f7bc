// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's two timers, always switched together: the frame timer moves the
// play field, the countdown runs the level clock.
#include "Unit1.h"

void TForm1::SetGameTimers(bool on)
{
    Timer1->SetEnabled(on);
    Casovac->SetEnabled(on);
}
