// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PadLibrary.h"

#include "SdlLibrary.h"

#include <dlfcn.h>

namespace {

template <class Function>
bool find(void* library, const char* name, Function& function, String& error)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (!function)
        error = String("no ") + name + " in SDL";
    return function != nullptr;
}

bool resolve(PadLibrary& sdl, String& error)
{
    void* const base = LoadSdlBase(error);
    return base && find(base, "SDL_SetHint", sdl.SDL_SetHint, error)
        && find(base, "SDL_InitSubSystem", sdl.SDL_InitSubSystem, error)
        && find(base, "SDL_GetError", sdl.SDL_GetError, error) && find(base, "SDL_PollEvent", sdl.SDL_PollEvent, error)
        && find(base, "SDL_GameControllerOpen", sdl.SDL_GameControllerOpen, error)
        && find(base, "SDL_GameControllerClose", sdl.SDL_GameControllerClose, error)
        && find(base, "SDL_GameControllerGetAxis", sdl.SDL_GameControllerGetAxis, error)
        && find(base, "SDL_GameControllerGetButton", sdl.SDL_GameControllerGetButton, error)
        && find(base, "SDL_GameControllerGetJoystick", sdl.SDL_GameControllerGetJoystick, error)
        && find(base, "SDL_JoystickInstanceID", sdl.SDL_JoystickInstanceID, error);
}

} // namespace

const PadLibrary* LoadPadLibrary(String& error)
{
    static PadLibrary sdl{};
    static String failure;
    static const bool loaded = resolve(sdl, failure);
    error = failure;
    return loaded ? &sdl : nullptr;
}
