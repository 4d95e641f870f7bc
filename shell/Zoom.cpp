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

// What the zoom follows out of full screen: a factor asked for on the command
// line (kept as asked, in full screen too), "fit", or the choice kept in the
// settings file and made by key (lowered to what fits).
bool chosenOnCommandLine = false;
bool chosenToFit = false;
double windowZoom = 1;

// The largest step at which the window's minimum size fits the screen's work
// area; in full screen, at which the field with a status band above and below
// fits the whole screen.
double fittingZoom(bool fullScreen)
{
    const int width = fullScreen ? Field::Width : MinOuterWidth;
    const int height = fullScreen ? Field::Height + 2 * StatusBandHeight : MinOuterHeight;
    const int screenWidth = fullScreen ? Screen->Width() : Screen->WorkAreaWidth();
    const int screenHeight = fullScreen ? Screen->Height() : Screen->WorkAreaHeight();
    double best = 1;
    for (double step : TForm::ZoomSteps())
        if (width * step <= screenWidth && height * step <= screenHeight)
            best = step;
    return best;
}

double fittingZoom()
{
    return fittingZoom(Form1 && Form1->FullScreen());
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

// At program start, after the start-up pass and full screen: the command
// line's choice, else the saved one. A saved zoom that the screen's work area
// no longer holds (one chosen on a larger screen) starts at the largest step
// that fits; the file keeps the player's choice. Full screen without a factor
// on the command line takes the largest zoom that fits the screen.
void TForm1::UseZoom(const String& commandLineChoice)
{
    chosenOnCommandLine = !commandLineChoice.empty() && commandLineChoice != "fit";
    if (!commandLineChoice.empty()) {
        chosenToFit = commandLineChoice == "fit";
        windowZoom = chosenToFit ? 1 : ZoomFactor(commandLineChoice);
    } else {
        const String saved = LowerAscii(IniFile->ReadString(DisplaySection, Key, "1")); // "FIT" too
        chosenToFit = saved == "fit";
        windowZoom = chosenToFit ? 1 : ZoomFactor(saved);
    }
    FitZoom();
}

// The zoom for the window as it is now, in full screen or not: a factor asked
// for on the command line stays; full screen takes the largest zoom that fits;
// a window its kept zoom, no larger than fits the work area.
void TForm1::FitZoom()
{
    if (chosenOnCommandLine)
        SetZoom(windowZoom);
    else if (FullScreen() || chosenToFit)
        SetZoom(fittingZoom());
    else
        SetZoom(std::min(windowZoom, fittingZoom(false)));
}

// Ctrl+Plus stops at the largest zoom that fits: in a window, the window's
// minimum size in the work area; in full screen, the field and its status
// band on the screen.
void TForm1::FormCanZoom(TObject*, double zoom, bool& allow)
{
    allow = zoom <= fittingZoom();
}

// The player changed the zoom by key: in a window, remember it. In full
// screen the choice holds until the window leaves it, which gives back the
// window's own zoom.
void TForm1::FormZoom(TObject*)
{
    if (FullScreen())
        return;
    chosenToFit = false;
    chosenOnCommandLine = false;
    windowZoom = Zoom();
    RememberDisplay(Key, ZoomText(Zoom()));
}
