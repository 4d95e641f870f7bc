// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SdlLibrary.h"

#include <dlfcn.h>

namespace {

// The libraries by the names their packages install them under (the ABI
// versions the program is built for), SDL first, as SDL_mixer needs it.
constexpr const char* SdlName = "libSDL2-2.0.so.0";
constexpr const char* MixerName = "libSDL2_mixer-2.0.so.0";

void* load(const char* name, String& error)
{
    void* library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        error = ::dlerror();
    return library;
}

template <class Function>
bool find(void* library, const char* name, Function& function, String& error)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (!function)
        error = String("no ") + name + " in the sound library";
    return function != nullptr;
}

bool resolve(SdlLibrary& sdl, String& error)
{
    void* const base = LoadSdlBase(error);
    void* const mixer = base ? load(MixerName, error) : nullptr;
    return mixer && find(base, "SDL_SetHint", sdl.SDL_SetHint, error)
        && find(base, "SDL_InitSubSystem", sdl.SDL_InitSubSystem, error)
        && find(base, "SDL_QuitSubSystem", sdl.SDL_QuitSubSystem, error)
        && find(base, "SDL_GetError", sdl.SDL_GetError, error) && find(base, "SDL_RWFromFP", sdl.SDL_RWFromFP, error)
        && find(mixer, "Mix_OpenAudio", sdl.Mix_OpenAudio, error)
        && find(mixer, "Mix_CloseAudio", sdl.Mix_CloseAudio, error)
        && find(mixer, "Mix_QuerySpec", sdl.Mix_QuerySpec, error)
        && find(mixer, "Mix_SetPostMix", sdl.Mix_SetPostMix, error)
        && find(mixer, "Mix_LoadWAV_RW", sdl.Mix_LoadWAV_RW, error)
        && find(mixer, "Mix_LoadMUS_RW", sdl.Mix_LoadMUS_RW, error)
        && find(mixer, "Mix_FreeChunk", sdl.Mix_FreeChunk, error)
        && find(mixer, "Mix_FreeMusic", sdl.Mix_FreeMusic, error)
        && find(mixer, "Mix_PlayChannel", sdl.Mix_PlayChannel, error)
        && find(mixer, "Mix_PlayMusic", sdl.Mix_PlayMusic, error)
        && find(mixer, "Mix_HaltChannel", sdl.Mix_HaltChannel, error)
        && find(mixer, "Mix_HaltMusic", sdl.Mix_HaltMusic, error) && find(mixer, "Mix_Playing", sdl.Mix_Playing, error)
        && find(mixer, "Mix_PlayingMusic", sdl.Mix_PlayingMusic, error)
        && find(mixer, "Mix_GetMusicPosition", sdl.Mix_GetMusicPosition, error)
        && find(mixer, "Mix_Pause", sdl.Mix_Pause, error) && find(mixer, "Mix_Resume", sdl.Mix_Resume, error)
        && find(mixer, "Mix_PauseMusic", sdl.Mix_PauseMusic, error)
        && find(mixer, "Mix_ResumeMusic", sdl.Mix_ResumeMusic, error)
        && find(mixer, "Mix_Volume", sdl.Mix_Volume, error)
        && find(mixer, "Mix_VolumeMusic", sdl.Mix_VolumeMusic, error);
}

} // namespace

void* LoadSdlBase(String& error)
{
    static String failure;
    static void* const base = load(SdlName, failure);
    error = failure;
    return base;
}

std::mutex& SdlSetupMutex()
{
    static std::mutex mutex;
    return mutex;
}

const SdlLibrary* LoadSdlLibrary(String& error)
{
    static SdlLibrary sdl{};
    static String failure;
    static const bool loaded = resolve(sdl, failure);
    error = failure;
    return loaded ? &sdl : nullptr;
}
