// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading a picture with its error reported: the start-up pass and the level
// scenes both go on after a picture that cannot be loaded.
#include "GameState.h"
#include "Unit1.h"

#include <exception>

void TForm1::LoadPictureReporting(TImage* image, const String& path)
{
    try {
        image->Picture.LoadFromFile(path);
    } catch (const std::exception& error) {
        const bool running = GameRunning(*this);
        if (running)
            SetGameTimers(false);
        Application->ShowException(error.what());
        if (running)
            SetGameTimers(true);
    }
}
