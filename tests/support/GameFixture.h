// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole game window for tests: virtual clock, recorded sounds, message and
// error boxes answered at once, a settings folder of its own, and the real
// window (offscreen) at a known client size.
#pragma once

#include "Application.h"
#include "Clock.h"
#include "GameState.h"
#include "Sound.h"
#include "Unit1.h"
#include "VirtualClock.h"
#include "SoundRecorder.h"

#include <QTemporaryDir>

#include <functional>
#include <vector>

// Answers message and error boxes at once and keeps what they showed.
class RecordingDialogs : public DialogSeam {
public:
    struct Box {
        bool error;
        String title;
        String text;
    };
    void message(const String& title, const String& text) override;
    void error(const String& title, const String& text) override;
    std::vector<Box> boxes;
    std::vector<String> messages() const; // texts of the message boxes, in order
    std::vector<String> errors() const;   // texts of the error boxes, in order
    // Runs while a box is open (before it is answered): a test can let time pass
    // or look at the screen behind the box.
    std::function<void(const Box&)> whileOpen;
    void clear() { boxes.clear(); }
};

class GameFixture {
public:
    // Builds Form1 (running the start-up pass) with the working folder at the
    // repository root; settings go to a fresh temporary folder.
    // settingsContent, when given, is written to Default.vd2 first (raw bytes).
    explicit GameFixture(int clientWidth = 1024, int clientHeight = 768, const std::string& settingsContent = {});
    ~GameFixture();
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    TForm1& form() { return *Form1; }
    // Moves the virtual clock on, in steps of at most 10 ms, handling window events between.
    void advance(long long ms);
    // A real left-button press and release at a client point of the window.
    void clickAt(int x, int y);
    // A real key press on the window (F1, Esc, ...), as Qt key code.
    void pressKey(int qtKey);
    // The path of the settings file, and its raw bytes ("" when missing).
    String settingsPath() const;
    std::string settingsBytes() const;

    VirtualClock clock;
    SoundRecorder sounds;
    RecordingDialogs dialogs;

private:
    QTemporaryDir settingsDir_;
};

// Resets the game's shared variables to their values at program start.
void ResetUnitVariables();
