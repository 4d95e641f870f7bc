// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Sound.h"

#include "SoundSdl.h"

#include <algorithm>

namespace {

// Not owned here; null selects the SDL back end.
SoundBackend* installedBackend = nullptr;

SoundBackend& currentBackend()
{
    return installedBackend ? *installedBackend : SdlSoundBackend();
}

} // namespace

bool sndPlaySound(const String& name, unsigned flags)
{
    // False can also mean not yet: the SDL back end keeps a request while its device opens.
    return currentBackend().request(name, flags);
}

void PauseSound(bool paused)
{
    currentBackend().pause(paused);
}

void SetSoundVolumes(int musicPercent, int effectsPercent)
{
    // 130 becomes 100 and -5 becomes 0.
    currentBackend().volumes(std::clamp(musicPercent, 0, 100), std::clamp(effectsPercent, 0, 100));
}

void InstallSoundBackend(SoundBackend* backend)
{
    // Volumes set earlier are not passed on to the new back end.
    installedBackend = backend;
}
