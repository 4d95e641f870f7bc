// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A game source that reaches for SDL. Sound is the platform's: SDL's headers are
// not on the game's include path, so this file must not compile. The test
// "game_cannot_include_sdl" builds it and passes only when the compiler stops
// at the SDL header below.
#include "Sound.h"
#include "Unit1.h"

#include <SDL.h>

int gameCodeThatWantsSdl()
{
    return SDL_Init(0);
}
