// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The zoom: its choices, the settings-file entry [Zobrazeni] Zvetseni, the
// command-line option and the handler that remembers a change made by key.
#include "Zoom.h"

#include "Application.h"
#include "Display.h"
#include "GameState.h"
#include "Unit1.h"
#include "WindowSize.h"

#include <algorithm>

namespace {

const char* const Key = "Zvetseni";

bool chosenToFit = false;

// The largest step at which the window's minimum size fits the screen's work
// area; in full screen, at which the field with a status band above and below
// fits the whole screen.
double fittingZoom()
{
    const bool full = Form1 && Form1->FullScreen();
    const int width = full ? Field::Width : MinOuterWidth;
    const int height = full ? Field::Height + 2 * StatusBandHeight : MinOuterHeight;
    const int screenWidth = full ? Screen->Width() : Screen->WorkAreaWidth();
    const int screenHeight = full ? Screen->Height() : Screen->WorkAreaHeight();
    double best = 1;
    for (double step : TForm::ZoomSteps())
        if (width * step <= screenWidth && height * step <= screenHeight)
            best = step;
    return best;
}

} // namespace

bool IsZoomChoice(const String& choice)
{
    return choice == "1" || choice == "1.5" || choice == "2" || choice == "3" || choice == "fit";
}

double ZoomFactor(const String& choice)
{
    if (choice == "1.5")
        return 1.5;
    if (choice == "2")
        return 2;
    if (choice == "3")
        return 3;
    if (choice == "fit")
        return fittingZoom();
    return 1;
}

String ZoomText(double factor)
{
    if (factor == 1.5)
        return "1.5";
    if (factor == 2)
        return "2";
    if (factor == 3)
        return "3";
    return "1";
}

// At program start, after the start-up pass: the command line's choice, else
// the saved one. A saved zoom that the screen's work area no longer holds (one
// chosen on a larger screen, or larger than this one) starts at the largest
// step that fits; the file keeps the player's choice.
void TForm1::UseZoom(const String& commandLineChoice)
{
    if (!commandLineChoice.empty()) {
        chosenToFit = commandLineChoice == "fit";
        SetZoom(ZoomFactor(commandLineChoice));
        return;
    }
    const String saved = LowerAscii(IniFile->ReadString(DisplaySection, Key, "1")); // "FIT" too
    chosenToFit = saved == "fit";
    SetZoom(std::min(ZoomFactor(saved), fittingZoom()));
}

bool ZoomChosenToFit()
{
    return chosenToFit;
}

// The player changed the zoom by key: remember it.
void TForm1::FormZoom(TObject*)
{
    chosenToFit = false;
    RememberDisplay(Key, ZoomText(Zoom()));
}
