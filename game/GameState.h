// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's running state: sixteen variables shared by every handler of the
// window, and the status caption built from them.
#pragma once

#include "IniFile.h"
#include "Strings.h"

#include <memory>

extern int Level;           // current level, 1 to 6
extern bool VlastniObrazky; // the player's own picture set is in use
extern bool Zasah;          // a drink has just been shot; the level clock scores it
extern bool BonusZobrazen;  // the bonus picture of a won game is on screen
extern int Cas;             // seconds left in the level (may go below 0 before the tick sees it)
extern int Body;            // score of the running game
extern int VysledneBody;    // final score of a won game
extern int Rychlost;        // basic drink step, pixels per tick
extern int PocetPauz;       // pause requests in this game
extern String CestaVodnak;  // paths of the pictures in use
extern String CestaBumbal;
extern String CestaPito;
extern String CestaPozadi;
extern String CestaTuplak;
extern String NazevObtiznosti;            // caption of the checked difficulty, for the status caption
extern std::unique_ptr<TIniFile> IniFile; // the settings file "Default.vd2"

// "--- Vodnak 2 ---  Obtížnost: <name> --- Body: <n> --- čas: <n> --- Level: <n>"
String StatusCaption();

// Play-field geometry, in pixels from the villain's top-left corner (V, T).
namespace Field {
constexpr int Width = 680;
constexpr int Height = 420;
constexpr int HeroOffset = 580; // hero's Left - V
constexpr int MugStart = 300;   // mug's start and the verdict line
constexpr int MugTop = 170;
constexpr int LaunchColumn = 50;      // drinks start here
constexpr int ArrivalLine = 550;      // a drink at or beyond it stops and pulls the mug
constexpr int LossLine = 100;         // the mug left of it loses at once
constexpr int MugCapFromHero = 80;    // a hit never starts further right than hero's Left - 80
constexpr int BackgroundOffset = -50; // the background picture lies 50 px left of the field
// The background's control: the field from the villain's left edge to the
// hero's, its picture centred in it, so that the picture lies 50 px left of
// the field as ever and nothing of it shows outside the field (the field is
// in the middle of the window, and nothing reaches further left than right).
constexpr int BackgroundLeft = 0;
constexpr int BackgroundWidth = HeroOffset;
static_assert(BackgroundLeft + (BackgroundWidth - Width) / 2 == BackgroundOffset);
} // namespace Field
