// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The language the game speaks: Czech, the game's own, or a translation read
// from a GNU gettext catalogue (<code>.mo) in the folder `locale` beside the
// program or in the data folder. A language is its code ("cs", or the name of
// a catalogue without ".mo"): whatever catalogues those folders hold are the
// languages the game offers, each named in itself by its own catalogue.
//
// Every text in the code is Czech, exactly as a Czech player sees it. The
// catalogues' message ids are those texts; tools/update-pot.sh collects them
// from the calls below (the names are the extraction keywords).
//
// Controls keep the Czech captions the game gives them (Caption() returns the
// Czech text, so whatever the game stores stays Czech) and show them in the
// chosen language; a change of language re-letters every control at once.
#pragma once

#include "Strings.h"

#include <vector>

// A language's code: "cs", "en", "de", "pt_BR".
using Language = String;

// Czech, the game's own language: no catalogue, every text as the code has it.
inline const Language Czech = "cs";

// Marks a Czech text for the catalogue and returns it unchanged: for texts a
// control shows, which looks them up itself.
constexpr const char* TrMark(const char* czech)
{
    return czech;
}
// The same, for a text that needs its own translation where it appears in
// `context` (the catalogue's msgctxt).
constexpr const char* TrMarkIn(const char* context, const char* czech)
{
    return (void)context, czech;
}

// The Czech text in the chosen language: its translation from the catalogue,
// or the text itself when Czech is chosen or the catalogue lacks it.
String Tr(const String& czech);
String TrIn(const char* context, const String& czech);

// The language chosen now; Czech until SetLanguage.
Language CurrentLanguage();
// Chooses the language: reads its catalogue (none for Czech) and letters every
// control of every window anew, then runs each window's OnLanguageChange. A
// language whose catalogue cannot be read gives Czech (standard error says
// which file was refused and why).
void SetLanguage(const Language& language);

// The languages the game offers, in the order the menu offers them: Czech
// first, then every readable catalogue of the catalogue folders by its code
// (a code found in two folders counts once, from the first).
std::vector<Language> Languages();
// The offered language that `typed` names (letter case ignored; "cz", the
// country, is taken for Czech); false when it names none of `offered`.
bool LanguageOfCode(const String& typed, const std::vector<Language>& offered, Language& language);
// The language's own name, as the menu offers it: "Čeština" for Czech, for any
// other what its catalogue calls it (its translation of "Čeština" in the
// context "language name"), or its code when the catalogue does not say.
String LanguageName(const Language& language);

// The folders searched for <code>.mo, first to last. Without this call, or
// after it with none: the folder `locale` beside the program, then `locale` in
// the data folder.
void SetCatalogueFolders(const std::vector<String>& folders);
// The path of the catalogue SetLanguage read for the language now chosen, or
// "" when none was read (Czech).
String CatalogueInUse();
