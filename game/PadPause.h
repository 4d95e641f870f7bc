// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pause that a gamepad pulled out during a game makes (PadPause.cpp).
#pragma once

// Ends that pause, if there is one: true when the game stood still for it.
bool EndPadPause();
