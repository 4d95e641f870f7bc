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

bool SoundRecorder::request(const String& name, unsigned flags)
{
    requests.push_back({name, flags});
    return true;
}

void SoundRecorder::clear()
{
    requests.clear();
}
