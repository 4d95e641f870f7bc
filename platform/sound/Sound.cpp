// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Sound.h"

#include "SoundSdl.h"

namespace {

SoundBackend* installedBackend = nullptr;

SoundBackend& currentBackend()
{
    return installedBackend ? *installedBackend : SdlSoundBackend();
}

} // namespace

bool sndPlaySound(const String& name, unsigned flags)
{
    return currentBackend().request(name, flags);
}

void PauseSound(bool paused)
{
    currentBackend().pause(paused);
}

void InstallSoundBackend(SoundBackend* backend)
{
    installedBackend = backend;
}
