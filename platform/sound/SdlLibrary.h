// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// SDL and SDL_mixer, loaded when the sound device first opens rather than when
// the program starts. SDL_mixer brings some forty more libraries with it
// (codecs, the sound servers' client libraries), and loading them at exec cost
// every start-up tens of milliseconds before the window showed. The program is
// built against the libraries' headers and looks up the functions it calls by
// name, once.
#pragma once

#include "Strings.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <mutex>

// The functions the sound back end calls, named as in the libraries.
struct SdlLibrary {
    decltype(&::SDL_SetHint) SDL_SetHint;
    decltype(&::SDL_InitSubSystem) SDL_InitSubSystem;
    decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem;
    decltype(&::SDL_GetError) SDL_GetError;
    decltype(&::SDL_RWFromFP) SDL_RWFromFP;
    decltype(&::Mix_OpenAudio) Mix_OpenAudio;
    decltype(&::Mix_CloseAudio) Mix_CloseAudio;
    decltype(&::Mix_QuerySpec) Mix_QuerySpec;
    decltype(&::Mix_SetPostMix) Mix_SetPostMix;
    decltype(&::Mix_LoadWAV_RW) Mix_LoadWAV_RW;
    decltype(&::Mix_LoadMUS_RW) Mix_LoadMUS_RW;
    decltype(&::Mix_FreeChunk) Mix_FreeChunk;
    decltype(&::Mix_FreeMusic) Mix_FreeMusic;
    decltype(&::Mix_PlayChannel) Mix_PlayChannel;
    decltype(&::Mix_PlayMusic) Mix_PlayMusic;
    decltype(&::Mix_HaltChannel) Mix_HaltChannel;
    decltype(&::Mix_HaltMusic) Mix_HaltMusic;
    decltype(&::Mix_Playing) Mix_Playing;
    decltype(&::Mix_PlayingMusic) Mix_PlayingMusic;
    decltype(&::Mix_GetMusicPosition) Mix_GetMusicPosition;
    decltype(&::Mix_Pause) Mix_Pause;
    decltype(&::Mix_Resume) Mix_Resume;
    decltype(&::Mix_PauseMusic) Mix_PauseMusic;
    decltype(&::Mix_ResumeMusic) Mix_ResumeMusic;
    decltype(&::Mix_Volume) Mix_Volume;
    decltype(&::Mix_VolumeMusic) Mix_VolumeMusic;
};

// Loads the libraries and looks the functions up the first time; later calls
// give the first call's answer without trying again. Returns nullptr when a
// library cannot be loaded or lacks a function, with the reason in error. The
// libraries stay loaded until the program ends.
const SdlLibrary* LoadSdlLibrary(String& error);

// SDL itself, without SDL_mixer, for the gamepads (input/PadLibrary.h): loaded
// once, shared with the sound; nullptr with the reason in error when it cannot be.
void* LoadSdlBase(String& error);

// Looks up by name the functions of a library loaded here (SDL, or SDL_mixer);
// one that the library lacks is told in error as "no <name> in <what>". Both
// the sound and the gamepads fill their tables of functions with it.
class SdlFunctions {
public:
    SdlFunctions(void* library, const char* what, String& error) : library_(library), what_(what), error_(error) { }
    // False when the library could not be loaded.
    explicit operator bool() const { return library_ != nullptr; }
    template <class Function>
    bool find(const char* name, Function& function) const
    {
        function = reinterpret_cast<Function>(symbol(name));
        return function != nullptr;
    }

private:
    void* symbol(const char* name) const;
    void* library_;
    const char* what_;
    String& error_;
};
// Held while SDL's hints are set and its subsystems started or stopped: the
// sound's helper thread and the gamepads on the GUI thread both do so, and
// SDL does not guard either against another thread.
std::mutex& SdlSetupMutex();
