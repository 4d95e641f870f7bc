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
    // RTLD_NOW binds every symbol here, so an incomplete library fails at load and not in the
    // middle of a later call; RTLD_LOCAL keeps its symbols out of the lookups of libraries loaded
    // afterwards.
    void* library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        error = ::dlerror();
    return library;
}

bool resolve(SdlLibrary& sdl, String& error)
{
    const SdlFunctions base(LoadSdlBase(error), "the sound library", error);
    // Without the base library the mixer isn't tried, so load can't replace the first error with a
    // second one.
    const SdlFunctions mixer(base ? load(MixerName, error) : nullptr, "the sound library", error);
    // The chain stops at the first name that isn't found, leaving the pointers after it as they
    // were; the table is usable only when this returns true.
    return mixer && base.find("SDL_SetHint", sdl.SDL_SetHint) && base.find("SDL_InitSubSystem", sdl.SDL_InitSubSystem)
        && base.find("SDL_QuitSubSystem", sdl.SDL_QuitSubSystem) && base.find("SDL_GetError", sdl.SDL_GetError)
        && base.find("SDL_RWFromFP", sdl.SDL_RWFromFP) && mixer.find("Mix_OpenAudio", sdl.Mix_OpenAudio)
        && mixer.find("Mix_CloseAudio", sdl.Mix_CloseAudio) && mixer.find("Mix_QuerySpec", sdl.Mix_QuerySpec)
        && mixer.find("Mix_SetPostMix", sdl.Mix_SetPostMix) && mixer.find("Mix_LoadWAV_RW", sdl.Mix_LoadWAV_RW)
        && mixer.find("Mix_LoadMUS_RW", sdl.Mix_LoadMUS_RW) && mixer.find("Mix_FreeChunk", sdl.Mix_FreeChunk)
        && mixer.find("Mix_FreeMusic", sdl.Mix_FreeMusic) && mixer.find("Mix_PlayChannel", sdl.Mix_PlayChannel)
        && mixer.find("Mix_PlayMusic", sdl.Mix_PlayMusic) && mixer.find("Mix_HaltChannel", sdl.Mix_HaltChannel)
        && mixer.find("Mix_HaltMusic", sdl.Mix_HaltMusic) && mixer.find("Mix_Playing", sdl.Mix_Playing)
        && mixer.find("Mix_PlayingMusic", sdl.Mix_PlayingMusic)
        && mixer.find("Mix_GetMusicPosition", sdl.Mix_GetMusicPosition) && mixer.find("Mix_Pause", sdl.Mix_Pause)
        && mixer.find("Mix_Resume", sdl.Mix_Resume) && mixer.find("Mix_PauseMusic", sdl.Mix_PauseMusic)
        && mixer.find("Mix_ResumeMusic", sdl.Mix_ResumeMusic) && mixer.find("Mix_Volume", sdl.Mix_Volume)
        && mixer.find("Mix_VolumeMusic", sdl.Mix_VolumeMusic);
}

} // namespace

void* SdlFunctions::symbol(const char* name) const
{
    // dlsym is given library_ unchecked, and glibc takes a null handle as a search of the global
    // scope, so test the object before looking names up.
    void* const function = ::dlsym(library_, name);
    if (!function)
        error_ = String("no ") + name + " in " + what_;
    return function;
}

void* LoadSdlBase(String& error)
{
    static String failure;
    // Loading is tried once per process, and a failure is remembered too. failure has to be
    // declared first, since this initializer writes to it.
    static void* const base = load(SdlName, failure);
    error = failure;
    return base;
}

std::mutex& SdlSetupMutex()
{
    // Built on the first call, so it is ready even for code running during static initialization.
    static std::mutex mutex;
    return mutex;
}

const SdlLibrary* LoadSdlLibrary(String& error)
{
    static SdlLibrary sdl{};
    static String failure;
    // Threads arriving together wait here until one has filled sdl. After a failure sdl may be
    // half filled, which is why callers then get null.
    static const bool loaded = resolve(sdl, failure);
    error = failure;
    return loaded ? &sdl : nullptr;
}
