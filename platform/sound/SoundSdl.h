// The SDL_mixer back end of sndPlaySound: the one the program plays through.
#pragma once

#include "Sound.h"

// The back end that sndPlaySound uses unless another is installed.
SoundBackend& SdlSoundBackend();

// Whether the SDL back end is playing a sound now (a looped one until the next
// request, a single one until its end). For tests.
bool SoundIsPlaying();
