// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's smallest outer size, frame and title bar included: the 680 x 420
// field with the frame the game was designed with. The layout pass gives it to
// the window as its constraints; the zoom chosen at start-up is the largest at
// which it still fits the screen.
#pragma once

constexpr int MinOuterWidth = 688;
constexpr int MinOuterHeight = 447;
