// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// SDL's game controller functions, looked up by name in the SDL that the
// sound loads too (sound/SdlLibrary.h): the program does not link SDL.
#pragma once

#include "Strings.h"

#include <SDL.h>

struct PadLibrary {
    decltype(&::SDL_SetHint) SDL_SetHint;
    decltype(&::SDL_InitSubSystem) SDL_InitSubSystem;
    decltype(&::SDL_GetError) SDL_GetError;
    decltype(&::SDL_PollEvent) SDL_PollEvent;
    decltype(&::SDL_GameControllerOpen) SDL_GameControllerOpen;
    decltype(&::SDL_GameControllerClose) SDL_GameControllerClose;
    decltype(&::SDL_GameControllerGetAxis) SDL_GameControllerGetAxis;
    decltype(&::SDL_GameControllerGetButton) SDL_GameControllerGetButton;
    decltype(&::SDL_GameControllerGetJoystick) SDL_GameControllerGetJoystick;
    decltype(&::SDL_JoystickInstanceID) SDL_JoystickInstanceID;
};

// Loads SDL and looks the functions up the first time; later calls give the
// first call's answer. nullptr, with the reason in error, when SDL cannot be
// loaded or lacks a function.
const PadLibrary* LoadPadLibrary(String& error);
