// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the window shows the game, besides its zoom: the sprites' motion,
// "smooth" (gliding at the screen's rate, the default) or "classic" (a step
// per tick, as the original game drew them), from the command line or the
// settings file's [Zobrazeni] Pohyb; and full screen, from --fullscreen or
// [Zobrazeni] CelaObrazovka, switched by F11 and remembered there.
#pragma once

#include "Strings.h"

// The settings file's section of how the window shows the game: the zoom
// (Zvetseni), the motion (Pohyb), full screen (CelaObrazovka) and the
// language (Jazyk). The Windows copy of the game never reads it.
inline constexpr const char* DisplaySection = "Zobrazeni";

// Whether a text names a motion: "classic" or "smooth".
bool IsMotionChoice(const String& choice);
