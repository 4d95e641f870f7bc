// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The zoom of the whole window: factor 1 (the design's look), 1.5, 2, 3, or
// "fit", the largest of those at which the window's minimum size fits the
// screen. The player's choice is kept in the settings file, in a section of
// its own that the Windows copy of the game never reads. The keys never go
// past what fits, and full screen takes the largest zoom that fits it.
#pragma once

#include "Strings.h"

// Whether a text names a zoom: "1", "1.5", "2", "3" or "fit".
bool IsZoomChoice(const String& choice);
// The factor a choice stands for; anything unknown is 1.
double ZoomFactor(const String& choice);
// The text a factor is saved as.
String ZoomText(double factor);

// The band above the field where the status is drawn in full screen, in the
// game's pixels; "fit" in full screen leaves room for it above and below.
constexpr int StatusBandHeight = 20;
