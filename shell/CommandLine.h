// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's command line: --help and --version answer and end the program;
// --zoom=FACTOR chooses the zoom of the window, --lang=cs|en the language,
// --motion=classic|smooth how the sprites are drawn between ticks, --fullscreen
// starts in full screen; no
// option changes the game itself.
#pragma once

#include "Strings.h"

#include <iosfwd>
#include <vector>

struct CommandLine {
    enum class Action { Play, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Play;
    String refused;          // the argument that was not understood (Refuse)
    String zoom;             // the --zoom=FACTOR choice ("1", "1.5", "2", "3" or "fit"), empty when not given
    String language;         // the --lang= choice ("cs" or "en"), empty when not given
    String motion;           // the --motion= choice ("classic" or "smooth"), empty when not given
    bool fullScreen = false; // --fullscreen
};

// Reads the arguments that follow the program name. The first one that asks
// for help or the version, or that is not understood, decides.
CommandLine ReadCommandLine(const std::vector<String>& arguments);

// Answers a command line that does not start the game: the help or the version
// on `out` (exit code 0), or the short usage on `err` (exit code 2).
int AnswerCommandLine(const CommandLine& line, std::ostream& out, std::ostream& err);

String VersionText();
String HelpText();
String UsageLine();
