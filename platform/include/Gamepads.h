// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Gamepads, through SDL's game controller API with its mapping database and
// the mappings in SDL_GAMECONTROLLERCONFIG. On the game window: the stick and
// the d-pad move the aim (Aim.h) while a game is on the field and walk the
// keyboard focus elsewhere; the south button (A, cross) shoots, presses the
// focused control or answers a box with its default button; Start is F1;
// the east button (B, circle) and Back are Esc. Pads may come and go at any
// time, several at once.
#pragma once

// Starts listening for pads; SDL is loaded then if it is not yet. Where SDL
// cannot be loaded the game plays on without pads (said once on stderr).
// With no pad connected nothing runs until a device file comes; a call asks
// SDL for new pads for the next few seconds again.
void StartGamepads();
