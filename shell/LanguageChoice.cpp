// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LanguageChoice.h"

namespace {

// The language of a locale name, as the codes to try: "de_AT.UTF-8@euro" ->
// "de_AT", "de"; "cs" -> "cs".
std::vector<String> codesOf(const String& locale)
{
    // Cuts at the codeset or the modifier, whichever comes first. With neither, find_first_of
    // gives npos and substr keeps the whole name.
    const String name = locale.substr(0, locale.find_first_of(".@"));
    std::vector<String> codes;
    if (!name.empty())
        codes.push_back(name);
    const size_t territory = name.find('_');
    // A name that starts with "_" has no language part, so no empty code is added.
    if (territory != String::npos && territory > 0)
        codes.push_back(name.substr(0, territory));
    return codes;
}

bool isCLocale(const String& locale)
{
    // The codeset is cut off first, so "C.UTF-8" counts as the C locale too.
    const String name = LowerAscii(locale.substr(0, locale.find_first_of(".@")));
    return name == "c" || name == "posix";
}

std::vector<String> entriesOf(const String& list)
{
    std::vector<String> entries;
    size_t start = 0;
    // With <=, a start just past a trailing colon is still valid for substr and gives an empty
    // entry, which is dropped: "de::en:" yields "de" and "en".
    while (start <= list.size()) {
        const size_t colon = list.find(':', start);
        const String entry = list.substr(start, colon == String::npos ? String::npos : colon - start);
        if (!entry.empty())
            entries.push_back(entry);
        if (colon == String::npos)
            break;
        start = colon + 1;
    }
    return entries;
}

// The offered language a locale name gives, if any.
bool languageOfLocale(const String& locale, const std::vector<Language>& offered, Language& language)
{
    for (const String& code : codesOf(locale)) {
        // Tested before the lookup, so a plain "sk" gives Czech whatever is offered.
        if (LowerAscii(code) == "sk") {
            language = Czech;
            return true;
        }
        if (LanguageOfCode(code, offered, language))
            return true;
    }
    return false;
}

} // namespace

Language DesktopLanguage(const EnvironmentLookup& environment, const std::vector<Language>& offered)
{
    const auto value = [&](const char* name) {
        // A String can't be built from a null pointer, so an unset variable becomes "" and counts
        // as empty.
        const char* found = environment(name);
        return String(found ? found : "");
    };
    std::vector<String> sources;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (!value(name).empty())
            sources.push_back(value(name));
    // Only the first source decides here: LC_ALL=C gives Czech even with LANG=de_DE and
    // LANGUAGE=de.
    if (sources.empty() || isCLocale(sources.front()))
        return Czech; // gettext ignores LANGUAGE under the C locale
    std::vector<String> tried = entriesOf(value("LANGUAGE"));
    tried.insert(tried.end(), sources.begin(), sources.end());
    Language language;
    for (const String& locale : tried) {
        // Entries after a C locale are not tried: "C:en" ends in Czech.
        if (isCLocale(locale))
            return Czech;
        if (languageOfLocale(locale, offered, language))
            return language;
    }
    return LanguageOfCode("en", offered, language) ? language : Czech;
}

Language ChooseLanguage(const String& option, const String& setting, const EnvironmentLookup& environment,
    const std::vector<Language>& offered)
{
    Language language;
    // An option that names no offered language is passed over, and the saved setting is tried
    // next.
    if (!option.empty() && LanguageOfCode(option, offered, language))
        return language;
    if (!setting.empty() && LanguageOfCode(setting, offered, language))
        return language;
    return DesktopLanguage(environment, offered);
}
