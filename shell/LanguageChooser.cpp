// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The language: chosen at program start, and changed in the menu's chooser,
// which remembers the choice in [Zobrazeni] Jazyk. The settings file itself
// stays Czech whatever the language on screen.
#include "BonusBoards.h"
#include "Display.h"
#include "GameState.h"
#include "LanguageChoice.h"
#include "Unit1.h"

#include <algorithm>
#include <cstdlib>

namespace {

const char* const Key = "Jazyk";
const char* const NameBoxContext = "name box";
const char* const NameBoxCzech = "jmeno";
// The name box's pre-filled name as last put there.
String prefilledName = NameBoxCzech;

} // namespace

void TForm1::UseLanguage(const String& commandLineChoice)
{
    const String saved = IniFile->ReadString(DisplaySection, Key, "");
    SetLanguage(ChooseLanguage(
        commandLineChoice, saved, [](const char* name) { return std::getenv(name); }, Languages()));
}

void TForm1::ChooseLanguageClick(const Language& language)
{
    if (language != CurrentLanguage())
        SetLanguage(language);
    ShowLanguageChooser();
    RememberDisplay(Key, CurrentLanguage());
}

void TForm1::ComboBoxJazykChange(TObject*)
{
    const std::vector<Language> offered = Languages();
    const int picked = ComboBoxJazyk->ItemIndex();
    if (picked >= 0 && picked < static_cast<int>(offered.size()))
        ChooseLanguageClick(offered[static_cast<size_t>(picked)]);
}

void TForm1::ShowLanguageChooser()
{
    const std::vector<Language> offered = Languages();
    std::vector<String> names;
    for (const Language& language : offered)
        names.push_back(LanguageName(language));
    if (names != ComboBoxJazyk->Items())
        ComboBoxJazyk->SetItems(names);
    const auto inUse = std::find(offered.begin(), offered.end(), CurrentLanguage());
    ComboBoxJazyk->SetItemIndex(inUse == offered.end() ? 0 : static_cast<int>(inUse - offered.begin()));
}

void TForm1::FormLanguageChange(TObject*)
{
    ShowLanguageChooser();
    WriteBonusBoards(*this);
    if (SkoreEdit->Text() == prefilledName || SkoreEdit->Text() == NameBoxCzech) { // nothing typed over it
        prefilledName = TrIn(NameBoxContext, NameBoxCzech);
        SkoreEdit->SetText(prefilledName);
    }
}
