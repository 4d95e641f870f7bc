// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound back end of the tests: it plays nothing and keeps what the game
// asked for.
#pragma once

#include "Sound.h"

#include <vector>

struct SoundRequest {
    String name;
    unsigned flags;
    bool operator==(const SoundRequest&) const = default;
};

// Keeps every request, in order, with its flags as given.
class SoundRecorder : public SoundBackend {
public:
    bool request(const String& name, unsigned flags) override; // records, returns true
    void pause(bool value) override { paused = value; }
    void volumes(int music, int effects) override
    {
        musicVolume = music;
        effectsVolume = effects;
    }
    std::vector<SoundRequest> requests;
    bool paused = false;
    int musicVolume = 100; // the volumes last set, in per cent
    int effectsVolume = 100;
    void clear();
};
