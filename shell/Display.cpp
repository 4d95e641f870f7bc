// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sprites' motion and full screen, with their settings-file entries
// [Zobrazeni] Pohyb and CelaObrazovka.
#include "Display.h"

#include "Exception.h"
#include "GameState.h"
#include "Unit1.h"
#include "Zoom.h"

namespace {
const char* const Section = "Zobrazeni";
} // namespace

bool IsMotionChoice(const String& choice)
{
    return choice == "classic" || choice == "smooth";
}

// At program start, after the start-up pass: the command line's choice, else
// the saved one; anything but "classic" glides.
void TForm1::UseMotion(const String& commandLineChoice)
{
    const String choice = commandLineChoice.empty() ? IniFile->ReadString(Section, "Pohyb", "smooth")
                                                    : commandLineChoice;
    SetSmoothMotion(choice != "classic");
}

// At program start, before the zoom: --fullscreen, else the saved choice.
void TForm1::UseFullScreen(bool commandLine)
{
    SetFullScreen(commandLine || IniFile->ReadBool(Section, "CelaObrazovka", false));
}

// The player switched full screen on or off by key: full screen takes the
// largest zoom that fits it, the window its own zoom again (a factor asked for
// on the command line stays in both), and the choice is remembered. A settings file that cannot be
// written is told as for the zoom keys: once in the run, never during a game.
void TForm1::FormFullScreen(TObject*)
{
    FitZoom();
    try {
        IniFile->WriteBool(Section, "CelaObrazovka", FullScreen());
    } catch (const Exception& error) {
        TellUnsaved(error.Message());
    }
}
