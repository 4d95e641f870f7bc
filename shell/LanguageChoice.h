// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which language the game speaks at start: the command line's --lang=<code>,
// else the choice made in the menu (settings file [Zobrazeni] Jazyk), else the
// desktop's language. Czech is the game's own language and the last fallback.
#pragma once

#include "Language.h"
#include "Strings.h"

#include <functional>
#include <vector>

// Reads an environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The desktop's language, read as GNU gettext reads it: the messages' locale
// is the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty;
// unless that is the C or POSIX locale (or none is set), each entry of the
// colon list LANGUAGE is tried first to last, then the locale variables in that
// order. The first that names an offered language wins ("de_AT.UTF-8" tries
// "de_AT", then "de"); "sk" gives Czech (Slovaks read Czech). A C or POSIX
// value ends the search with Czech. When nothing offered is named, English
// (if offered) for a desktop that named a language, Czech for one that named
// none.
Language DesktopLanguage(const EnvironmentLookup& environment, const std::vector<Language>& offered);

// `option` is the --lang value ("" when not given), `setting` the saved menu
// choice ("" when none). A saved value that names no offered language is
// passed over.
Language ChooseLanguage(const String& option, const String& setting, const EnvironmentLookup& environment,
    const std::vector<Language>& offered);
