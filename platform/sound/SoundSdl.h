// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The SDL_mixer back end of sndPlaySound: the one the program plays through.
#pragma once

#include "Sound.h"

// The back end that sndPlaySound uses unless another is installed.
SoundBackend& SdlSoundBackend();

// For tests and benchmarks:
// Whether the SDL back end is playing a sound now (a looped one until the next
// request, a single one until its end). While the device is still opening it
// first waits for that, up to a second.
bool SoundIsPlaying();
// Whether the device is open now (it closes when nothing has played for a while).
bool SoundDeviceOpen();
// Waits up to ms for an opening under way; returns whether the device is open.
bool WaitForSoundDevice(int ms);
// How long nothing must play before the device closes (2000 ms unless set).
void SetSoundIdleClose(int ms);
// Where the music playing now is, in seconds from its start; -1 when no music plays.
double SoundMusicPosition();
// The frames of the open device's buffer (0 while it is not open): long while
// streamed music plays, short for the other sounds.
int SoundBufferFrames();
// The loudest sample (of 32767) the device has mixed since StartSoundPeak,
// volumes applied: what a listener hears. Nothing is measured before the
// first StartSoundPeak.
void StartSoundPeak();
int SoundPeak();
