// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's running state: sixteen variables shared by every handler of the
// window, and the status caption built from them; and where a game stands
// (on, on the field, running or paused, and why), asked of the window's
// controls and timers in this one place.
#pragma once

#include "IniFile.h"
#include "Strings.h"

#include <memory>

class TForm1;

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

// Where a game stands. The window's controls and timers are the state, as in
// the original: a game is on from "Start" until the menu is back (its "Start"
// button hidden: the stories, the field, the name box, the bonus screen); it
// is on the field while the villain shows; it runs while both game timers do.
bool GameOn(const TForm1& form);
bool GameOnField(const TForm1& form);
bool GameRunning(const TForm1& form);

// Why the game on the field stands still. One reason at a time: a pause
// starts only from a running game, so whatever asks for a pause while the game
// stands still already (minimising in an F1 pause, a pad pulled out while
// minimised) changes nothing, and only what made the pause ends it.
enum class PauseReason {
    None,    // no pause: the game runs, or no game is on
    F1,      // the player's F1 (or a pad's Start), one of the two of a game
    Away,    // the window was minimised or hidden; the sound pauses too
    PadLost, // a gamepad was pulled out
};
PauseReason GamePause();
// Stops a running game for reason, keeping what is gone of the current frame
// and second, so that the clock goes on from where it stood. False, and
// nothing done, when no game is running.
bool PauseGame(TForm1& form, PauseReason reason);
// Ends the pause if it was made for reason, and lets the game go on from
// where it stood if it is still on the field. False when the game does not
// stand still for that reason.
bool ResumeGame(TForm1& form, PauseReason reason);
// The game is gone (the menu is built anew): no pause is held any more, and
// the sound that the window's going away paused plays again.
void ForgetPause();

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
