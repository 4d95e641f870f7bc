// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PadLibrary.h"

#include "SdlLibrary.h"

namespace {

// Fills the table through one && chain that stops at the first name not found, leaving the later
// pointers null. A partly filled table is therefore possible, and LoadPadLibrary hands it out only
// when this returns true.
bool resolve(PadLibrary& sdl, String& error)
{
    const SdlFunctions base(LoadSdlBase(error), "SDL", error);
    return base && base.find("SDL_SetHint", sdl.SDL_SetHint) && base.find("SDL_InitSubSystem", sdl.SDL_InitSubSystem)
        && base.find("SDL_GetError", sdl.SDL_GetError) && base.find("SDL_PollEvent", sdl.SDL_PollEvent)
        && base.find("SDL_GameControllerOpen", sdl.SDL_GameControllerOpen)
        && base.find("SDL_GameControllerClose", sdl.SDL_GameControllerClose)
        && base.find("SDL_GameControllerGetAxis", sdl.SDL_GameControllerGetAxis)
        && base.find("SDL_GameControllerGetButton", sdl.SDL_GameControllerGetButton)
        && base.find("SDL_GameControllerGetJoystick", sdl.SDL_GameControllerGetJoystick)
        && base.find("SDL_JoystickInstanceID", sdl.SDL_JoystickInstanceID);
}

} // namespace

const PadLibrary* LoadPadLibrary(String& error)
{
    static PadLibrary sdl{};
    static String failure;
    // Runs resolve once, even with several threads calling, and keeps a failure as well, so there
    // is no second try. sdl and failure must be declared above it.
    static const bool loaded = resolve(sdl, failure);
    // Copied on every call, so later callers get the reason too.
    error = failure;
    return loaded ? &sdl : nullptr;
}
