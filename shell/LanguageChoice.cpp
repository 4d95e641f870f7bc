// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LanguageChoice.h"

namespace {

// The language part of a locale name: "cs_CZ.UTF-8" -> "cs", "en@quot" -> "en".
String languagePart(const String& locale)
{
    return LowerAscii(locale.substr(0, locale.find_first_of("_.@")));
}

} // namespace

Language DesktopLanguage(const EnvironmentLookup& environment)
{
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(name);
        if (!value || !*value)
            continue;
        String first = value;
        first = first.substr(0, first.find(':'));
        const String language = languagePart(first);
        if (language.empty() || language == "c" || language == "posix" || language == "cs" || language == "sk")
            return Language::Czech;
        return Language::English;
    }
    return Language::Czech;
}

Language ChooseLanguage(const String& option, const String& setting, const EnvironmentLookup& environment)
{
    Language language = Language::Czech;
    if (!option.empty() && LanguageOfCode(option, language))
        return language;
    if (!setting.empty() && LanguageOfCode(setting, language))
        return language;
    return DesktopLanguage(environment);
}
