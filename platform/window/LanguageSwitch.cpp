// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Choosing the language while the game runs: the catalogue is read and every
// window shows its texts anew. Qt's own texts (the context menu of the memos
// and the path boxes: Copy, Select All, ...) follow from Debian's Qt
// translations (qt6-translations-l10n) where they have the language, Czech
// included; without them those few words stay Qt's English.
#include "Form.h"
#include "Language.h"
#include "LanguageState.h"
#include "Peers.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

void useQtTranslation(const Language& language)
{
    static std::unique_ptr<QTranslator> installed;
    if (!QCoreApplication::instance())
        return;
    if (installed)
        QCoreApplication::removeTranslator(installed.get());
    installed = std::make_unique<QTranslator>();
    if (installed->load(
            QStringLiteral("qtbase_") + ToQString(language), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(installed.get());
    else
        installed.reset();
}

} // namespace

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

void SetLanguage(const Language& language)
{
    ReadLanguageCatalogue(language);
    useQtTranslation(CurrentLanguage());
    const std::vector<TForm*> forms = LiveForms();
    for (TForm* form : forms)
        PlatformSide::languageChanged(form);
}
