// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the benchmarks that play the game in a shown window share: the window
// itself on the real clock, time passing in the event loop, a quick game kept
// going, and the median of their figures.
#pragma once

#include "Application.h"
#include "SoundRecorder.h"

#include <QTemporaryDir>
#include <QTimer>

#include <vector>

class QWidget;

// Answers every box at once and shows nothing.
struct SilentBoxes : DialogSeam {
    void message(const String&, const String&) override { }
    void error(const String&, const String&) override { }
};

// The game's window shown at a client size of 1024 x 768 game pixels, with
// its settings in a fresh folder (the player's own stay untouched), every box
// answered at once and the sounds only recorded.
class GameWindow {
public:
    GameWindow() = default;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();
    // Builds and shows Form1. program names the benchmark in what it prints
    // to stderr when it cannot; onScreen refuses the platforms that show no
    // window (offscreen, minimal), which a paint cost needs. False when the
    // window could not be shown so.
    bool open(const char* program, bool onScreen);
    // The shown window (after open with onScreen).
    QWidget* window() const { return window_; }

private:
    QTemporaryDir settings_;
    SilentBoxes boxes_;
    SoundRecorder sounds_;
    QWidget* window_ = nullptr;
};

// Lets the event loop run for ms of the real clock.
void RunEvents(int ms);

// "Start" on the menu with the quick game ticked, and the game kept going
// while this lives: every intervalMs the mug goes back to the middle, and
// with keepTime the level's time back to 20 seconds.
class QuickGame {
public:
    QuickGame(int intervalMs, bool keepTime);

private:
    QTimer keepPlaying_;
};

// The middle value, or the mean of the two middle ones; 0 for none.
double Median(std::vector<double> values);
