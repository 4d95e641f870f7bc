// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A seam for the frame-rate benchmark: a program that measures the frame ticks
// installs an observer, which every frame tick calls before the game's handler.
// The game never installs one.
#pragma once

using FrameTickObserver = void (*)();
void ObserveFrameTicks(FrameTickObserver observer); // nullptr: none
// Likewise for every frame that smooth motion draws between the ticks.
void ObserveDrawnFrames(FrameTickObserver observer); // nullptr: none
// And for every frame that smooth motion copies straight into the window,
// with the window pixels it drew.
using CopiedFrameObserver = void (*)(long pixels);
void ObserveCopiedFrames(CopiedFrameObserver observer); // nullptr: none
