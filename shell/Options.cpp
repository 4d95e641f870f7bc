// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the options from [Nastaveni]: each value exactly as the game writes
// it, or the default.
#include "Options.h"

#include <algorithm>

namespace {

// A whole number of one to three digits, nothing else, or -1.
int plainNumber(const String& text)
{
    if (text.empty() || text.size() > 3
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(text);
}

int readVolume(const TIniFile& file, const char* key)
{
    const int value = plainNumber(file.ReadString(OptionsSection, key, ""));
    return value >= 0 && value <= 100 ? value : 100;
}

} // namespace

GameOptions ReadOptions(const TIniFile& file)
{
    GameOptions options;
    options.musicVolume = readVolume(file, "HlasitostHudby");
    options.effectsVolume = readVolume(file, "HlasitostEfektu");
    const String speed = file.ReadString(OptionsSection, "RychlostHry", "");
    for (int offered : GameSpeeds)
        if (speed == IntToStr(offered))
            options.speed = offered;
    options.largerHitArea = file.ReadString(OptionsSection, "VetsiZasah", "0") == "1";
    options.aimAssist = file.ReadString(OptionsSection, "AsistenceMireni", "1") != "0";
    return options;
}

std::vector<int> VolumeSteps(int inUse)
{
    std::vector<int> steps;
    for (int step = 0; step <= 100; step += 10)
        steps.push_back(step);
    if (std::find(steps.begin(), steps.end(), inUse) == steps.end() && inUse >= 0 && inUse <= 100)
        steps.insert(std::upper_bound(steps.begin(), steps.end(), inUse), inUse);
    return steps;
}
