// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Wave sounds, played the way the Windows multimedia call plays them: one call,
// one sound at a time, never waiting for it.
//
// The program plays through SDL_mixer (SoundSdl.cpp). Tests install a
// recorder (SoundRecorder.h in platform/testing) and look at what the game
// asked for instead of listening.
// All calls come from the GUI thread.
#pragma once

#include "Strings.h"

constexpr unsigned SND_ASYNC = 0x0001;
constexpr unsigned SND_LOOP = 0x0008;

// Plays a wave file asynchronously: returns at once. One sound at a time: a new
// request ends the one playing. With SND_LOOP the sound repeats until the next
// request. The name "null" only stops what is playing. A missing or broken wave
// file plays nothing. Returns whether a sound was started now; a request made
// while the sound device is still opening returns false and is started as soon
// as the device is open, if no later request came meanwhile.
bool sndPlaySound(const String& name, unsigned flags);

// Where the requests go.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual bool request(const String& name, unsigned flags) = 0;
    // Pauses the sound that plays (paused) or lets it go on (not paused).
    virtual void pause(bool paused) { (void)paused; }
    // The volumes of the music and of the other sounds, in per cent (see
    // SetSoundVolumes), for what plays now and what is asked for later.
    virtual void volumes(int musicPercent, int effectsPercent)
    {
        (void)musicPercent;
        (void)effectsPercent;
    }
};

// Pauses the sound that plays, music included, or lets it go on where it
// stood: the game stands still while its window is minimised.
void PauseSound(bool paused);

// The volume of the music (a sound asked for with SND_LOOP) and of the sounds
// played once, each from 0 (silent) to 100 (as recorded, the default); values
// outside are taken as the nearest end. The percentage scales the amplitude:
// 50 plays at half of it, 6 dB lower. Heard at once, also by what plays now.
void SetSoundVolumes(int musicPercent, int effectsPercent);

// Sends the requests to backend; nullptr goes back to the SDL back end. The
// caller keeps ownership.
void InstallSoundBackend(SoundBackend* backend);

// The program holds the sound back with HoldSound before it builds its
// window, and opens the device with StartSound once the window shows, so that
// loading the sound libraries and reaching the sound server never hold the
// window up. At its end the device goes with the process (Application->End).
// Tests that play through SDL call StartSound (or just play: without it the
// first request begins the opening).
//
// HoldSound: requests made from now on are kept, the newest replacing older
// ones, like requests made while the device opens, and the last one starts once
// the device is open. If StartSound has not come after atMostMs of the event
// loop (a window started minimised is never painted), the device opens then.
void HoldSound(int atMostMs);
// StartSound begins opening the device and returns at once.
void StartSound();
// Ends the playing sound, frees the decoded sounds and closes the device; a
// later request opens it again. Harmless when the device is closed.
void StopSound();
