// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which language the game speaks at start: the command line's --lang=cs|en,
// else the choice made in the menu (settings file [Zobrazeni] Jazyk), else the
// desktop's language. Czech is the game's own language and the fallback.
#pragma once

#include "Language.h"
#include "Strings.h"

#include <functional>

// Reads an environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The desktop's language: the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG
// that is set and not empty decides (LANGUAGE may list several, the first
// counts). Czech for "cs" and "sk" (Slovaks read Czech), English for any other
// named language; the C and POSIX locales, or no variable at all, give Czech.
Language DesktopLanguage(const EnvironmentLookup& environment);

// `option` is the --lang value ("" when not given), `setting` the saved menu
// choice ("" when none). A saved value that names no language is passed over.
Language ChooseLanguage(const String& option, const String& setting, const EnvironmentLookup& environment);
