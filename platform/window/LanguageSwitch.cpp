// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Choosing the language while the game runs: the catalogue is read and every
// window shows its texts anew.
#include "Form.h"
#include "Language.h"
#include "LanguageState.h"
#include "Peers.h"

std::vector<TForm*>& LiveForms()
{
    static std::vector<TForm*> forms;
    return forms;
}

void TForm::languageChanged()
{
    for (TControl* control : controls_)
        PlatformSide::languageChanged(control);
    if (OnLanguageChange)
        OnLanguageChange(this);
}

void SetLanguage(Language language)
{
    ReadLanguageCatalogue(language);
    const std::vector<TForm*> forms = LiveForms();
    for (TForm* form : forms)
        PlatformSide::languageChanged(form);
}
