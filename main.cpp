// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Vodnak 2: the program entry.
#include "CommandLine.h"
#include "DataFolder.h"
#include "Gamepads.h"
#include "Paths.h"
#include "Sound.h"
#include "Unit1.h"

#include <iostream>

int main(int argc, char* argv[])
{
    // The data folder first: its catalogues are the languages --lang and
    // --help know.
    const std::vector<String> tried = DataFolderCandidates(ExecutablePath(), VODNAK2_DATA_FROM_BIN);
    const String dataFolder = FirstDataFolder(tried);
    if (!dataFolder.empty())
        SetDataFolder(dataFolder);
    const CommandLine line = ReadCommandLine(std::vector<String>(argv + 1, argv + argc));
    if (line.action != CommandLine::Action::Play)
        return AnswerCommandLine(line, std::cout, std::cerr);
    if (dataFolder.empty())
        std::cerr << MissingDataMessage(tried) << '\n';

    Application->Initialize();
    Application->SetTitle("--- Vodnak 2 ---");
    if (dataFolder.empty()) {
        Application->ShowException(MissingDataMessage(tried));
        return 1;
    }
    // The sound device opens once the window shows: loading the sound
    // libraries and reaching the sound server do not hold the window up. The
    // menu music asked for meanwhile starts as soon as the device is open.
    // The gamepads, which need SDL too, start then as well.
    HoldSound(2000);
    Application->AfterFirstPaint([] {
        StartSound();
        StartGamepads();
    });
    Application->CreateForm(Form1);
    Form1->UseMotion(line.motion);
    Form1->UseFullScreen(line.fullScreen);
    Form1->UseZoom(line.zoom);
    Form1->UseLanguage(line.language);
    // Ends the process as soon as the message loop is over: nothing is left
    // to wait for.
    Application->End(Application->Run());
}
