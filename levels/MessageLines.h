// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Message box texts: the lines joined by single carriage returns, with none
// after the last line (the box starts a new line at each CR).
#pragma once

#include "Strings.h"

#include <initializer_list>

inline String JoinedByCr(std::initializer_list<const char*> lines)
{
    String text;
    bool first = true;
    for (const char* line : lines) {
        if (!first)
            text += '\r';
        text += line;
        first = false;
    }
    return text;
}
