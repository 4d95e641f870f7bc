// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The language: chosen at program start, and switched in the menu with
// "Čeština | English", which remembers the choice in [Zobrazeni] Jazyk. The
// settings file itself stays Czech whatever the language on screen.
#include "Display.h"
#include "GameState.h"
#include "LanguageChoice.h"
#include "Unit1.h"

#include <cstdlib>

namespace {

const char* const Key = "Jazyk";

} // namespace

void TForm1::UseLanguage(const String& commandLineChoice)
{
    const String saved = IniFile->ReadString(DisplaySection, Key, "");
    SetLanguage(ChooseLanguage(commandLineChoice, saved, [](const char* name) { return std::getenv(name); }));
}

void TForm1::ChooseLanguageClick(Language language)
{
    if (language != CurrentLanguage())
        SetLanguage(language);
    ShowLanguageSwitch(); // a click on the language in use leaves it chosen
    RememberDisplay(Key, LanguageCode(language));
}

// The language in use is the one shown pressed, in bold.
void TForm1::ShowLanguageSwitch()
{
    const std::pair<TButton*, Language> choices[] = {{btnCestina, Language::Czech}, {btnEnglish, Language::English}};
    for (const auto& [button, language] : choices) {
        const bool inUse = language == CurrentLanguage();
        TFont font = Font();
        font.Bold = inUse;
        button->SetFont(font);
        button->SetDown(inUse);
    }
}
