// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sprites' motion and full screen, with their settings-file entries
// [Zobrazeni] Pohyb and CelaObrazovka.
#include "Display.h"

#include "Exception.h"
#include "GameState.h"
#include "Unit1.h"
#include "Zoom.h"

bool IsMotionChoice(const String& choice)
{
    return choice == "classic" || choice == "smooth";
}

// At program start, after the start-up pass: the command line's choice, else
// the saved one, in any letter case; anything but "classic" glides.
void TForm1::UseMotion(const String& commandLineChoice)
{
    const String choice = commandLineChoice.empty() ? LowerAscii(IniFile->ReadString(DisplaySection, "Pohyb", "smooth"))
                                                    : commandLineChoice;
    SetSmoothMotion(choice != "classic");
}

// At program start, before the zoom: --fullscreen, else the saved choice.
void TForm1::UseFullScreen(bool commandLine)
{
    SetFullScreen(commandLine || IniFile->ReadBool(DisplaySection, "CelaObrazovka", false));
}

// The player switched full screen on or off by key: full screen takes the
// largest zoom that fits it, the window its own zoom again (a factor asked for
// on the command line stays in both), and the choice is remembered.
void TForm1::FormFullScreen(TObject*)
{
    FitZoom();
    CheckBoxCelaObrazovka->SetChecked(FullScreen()); // the options panel shows it
    RememberDisplay("CelaObrazovka", BoolText(FullScreen()));
}

// Each change the player makes by key or click is written at once, that key
// alone. A settings file that cannot be written is told once in the run, and
// never during a game: the zoom keys, F11 and the language switch go on
// working, for this run only.
void TForm1::RememberDisplay(const String& key, const String& value)
{
    try {
        IniFile->WriteString(DisplaySection, key, value);
    } catch (const Exception& error) {
        TellUnsaved(error.Message());
    }
}
