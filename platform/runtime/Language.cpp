// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Language.h"

#include "Catalogue.h"
#include "DataFolder.h"
#include "LanguageState.h"
#include "Paths.h"

namespace {

// Holds the current language and its loaded catalogue as shared state and answers text lookups
// from them. ReadLanguageCatalogue replaces that state; Tr and TrIn use the Czech text as the
// message id and return it unchanged when there is no translation. The folders are looked at only
// while a catalogue is read, so SetCatalogueFolders has to come before ReadLanguageCatalogue to
// affect it.
Language current = Language::Czech;
Catalogue catalogue;
String catalogueInUse;
std::vector<String> folders;
// Kept apart from the list so that an empty list also counts as a choice: no folder is then
// searched.
bool foldersChosen = false;

String folderOf(const String& path)
{
    const size_t slash = path.rfind('/');
    return slash == String::npos ? String(".") : path.substr(0, slash);
}

std::vector<String> catalogueFolders()
{
    if (foldersChosen)
        return folders;
    std::vector<String> found = {folderOf(ExecutablePath()) + "/locale"};
    if (!CurrentDataFolder().empty())
        found.push_back(CurrentDataFolder() + "/locale");
    return found;
}

} // namespace

String Tr(const String& czech)
{
    const String* found = catalogue.Find(nullptr, czech);
    return found ? *found : czech;
}

String TrIn(const char* context, const String& czech)
{
    const String* found = catalogue.Find(context, czech);
    return found ? *found : czech;
}

Language CurrentLanguage()
{
    return current;
}

void ReadLanguageCatalogue(Language language)
{
    // Set before any loading, so it stays even when no catalogue loads; the texts are then Czech
    // and CatalogueInUse is empty.
    current = language;
    catalogue = Catalogue();
    catalogueInUse.clear();
    if (language == Language::Czech)
        return;
    for (const String& folder : catalogueFolders()) {
        const String path = folder + "/" + LanguageCode(language) + ".mo";
        // The first file that loads wins. A failed Load leaves the catalogue empty, so nothing of
        // a damaged file remains.
        if (catalogue.Load(path)) {
            catalogueInUse = path;
            return;
        }
    }
}

const char* LanguageCode(Language language)
{
    return language == Language::English ? "en" : "cs";
}

const char* LanguageName(Language language)
{
    return language == Language::English ? "English" : "Čeština";
}

const std::vector<Language>& Languages()
{
    static const std::vector<Language> all = {Language::Czech, Language::English};
    return all;
}

bool LanguageOfCode(const String& code, Language& language)
{
    for (Language candidate : Languages()) {
        if (LowerAscii(code) == LanguageCode(candidate)) {
            language = candidate;
            return true;
        }
    }
    return false;
}

void SetCatalogueFolders(const std::vector<String>& chosen)
{
    folders = chosen;
    foldersChosen = true;
}

String CatalogueInUse()
{
    return catalogueInUse;
}
