// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Message box texts. The catalogue keeps a box's text with its lines joined by
// "\n"; the box starts a new line at each carriage return, so the text shown
// has a single CR between lines and none after the last.
#pragma once

#include "Language.h"
#include "Strings.h"

// The Czech text (lines joined by "\n") in the chosen language, ready for the box.
inline String BoxText(const char* czech)
{
    String text = Tr(czech);
    for (char& c : text)
        if (c == '\n')
            c = '\r';
    return text;
}
