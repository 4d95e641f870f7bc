// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The options panel's settings, in the settings file's section [Nastaveni]
// (the Windows copy of the game never reads it): the volumes of the music and
// of the other sounds (HlasitostHudby, HlasitostEfektu: 0 to 100, per cent),
// the game's speed (RychlostHry: 100, 75 or 50, per cent), the larger hit area
// (VetsiZasah: 0 or 1) and aim assist (AsistenceMireni: 0 or 1). A value
// missing or other than these gives the default: 100, 100, 100, 0 and 1.
#pragma once

#include "IniFile.h"
#include "Strings.h"

#include <vector>

inline constexpr const char* OptionsSection = "Nastaveni";

struct GameOptions {
    int musicVolume = 100;
    int effectsVolume = 100;
    int speed = 100;
    bool largerHitArea = false;
    bool aimAssist = true;
    bool operator==(const GameOptions&) const = default;
};

GameOptions ReadOptions(const TIniFile& file);

// The speeds offered, in per cent of the game's own.
inline constexpr int GameSpeeds[] = {100, 75, 50};
// With the larger hit area, a click within this many field pixels around a
// drink's picture hits it.
inline constexpr int LargerHitMargin = 10;
// The frame tick and the countdown second of a game at its own speed, in ms.
inline constexpr int FrameTickMs = 50;
inline constexpr int CountdownMs = 1000;

// The volumes a volume box offers, in per cent: 0 to 100 in steps of ten,
// and the one in use where it lies between them (set in the file by hand).
std::vector<int> VolumeSteps(int inUse);
