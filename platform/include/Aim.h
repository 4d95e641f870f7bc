// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The aim: besides the mouse pointer, a point on the play field that the
// arrow keys and a gamepad's stick or d-pad move, drawn as a crosshair once
// they have moved it. It starts where the pointer last was over the field,
// else in the field's middle, and the pointer's next move takes it back.
// Space, Enter and the pad's south button shoot there exactly as a click there
// would; with aim assist such a shot takes the nearest target whose drawn
// picture lies within AimAssistReach of the aim (none: it lands at the aim,
// a miss as a click beside a drink is). The mouse always hits exactly.
//
// The aim is in play while its field's controls are shown and no windowed control
// (a button, the name box) is shown in the window; elsewhere the keys do what
// they always did and the pad walks the keyboard focus.
#pragma once

#include "Controls.h"

#include <vector>

class TForm;

// Speeds in the game's pixels per second, the same at every zoom.
constexpr double AimKeySpeed = 400;    // an arrow key or the d-pad held
constexpr double AimStickSpeed = 900;  // the stick pushed all the way
constexpr double AimSlowFactor = 0.25; // Shift, or a shoulder button of the pad held
// The part of the stick's travel that moves nothing, against drift.
constexpr double AimStickDeadZone = 0.2;
// How far aim assist reaches, in the game's pixels.
constexpr int AimAssistReach = 40;

// The controls whose rectangles span the field the aim lives over (the
// villain's and the hero's pictures at its two ends).
void SetAimField(TForm* form, const std::vector<TControl*>& field);
// The controls aim assist chooses among (the drinks).
void SetAimTargets(TForm* form, const std::vector<TControl*>& targets);
// Aim assist for shots by keyboard and pad; on unless switched off.
void SetAimAssist(TForm* form, bool on);
bool AimAssist(const TForm* form);
// Where the aim is, in the game's pixels, and whether its crosshair is drawn.
double AimX(const TForm* form);
double AimY(const TForm* form);
bool AimDrawn(const TForm* form);
// Runs when a gamepad that was connected is pulled out.
void SetPadLostHandler(TForm* form, TNotifyEvent handler);
