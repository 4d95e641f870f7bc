// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The languages as data: the catalogues found in the catalogue folders are the
// languages the game offers, and the chosen one's catalogue answers Tr.
#include "Language.h"

#include "Catalogue.h"
#include "DataFolder.h"
#include "LanguageState.h"
#include "Paths.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <iostream>
#include <map>

namespace {

// TRANSLATORS: your language's name in your language, as the menu's chooser
// offers it to those who read it: "English", "Deutsch", "Français".
const char* const NameText = TrMarkIn("language name", "Čeština");
const char* const NameContext = "language name";

Language current = Czech;
Catalogue catalogue;
String catalogueInUse;
std::vector<String> folders;

// What the catalogue folders offered when last looked at: each language's
// catalogue file and own name, by code.
struct Offer {
    String path;
    String name;
};
std::vector<String> offeredFrom;
std::map<Language, Offer> offered;

String folderOf(const String& path)
{
    const size_t slash = path.rfind('/');
    return slash == String::npos ? String(".") : path.substr(0, slash);
}

std::vector<String> catalogueFolders()
{
    if (!folders.empty())
        return folders;
    std::vector<String> found = {folderOf(ExecutablePath()) + "/locale"};
    if (!CurrentDataFolder().empty())
        found.push_back(CurrentDataFolder() + "/locale");
    return found;
}

// A catalogue's file name without ".mo" is a language code when it reads as
// one: "de", "pt_BR", "sr@latin" (no path, no dot, nothing unprintable).
bool isCode(const String& code)
{
    if (code.empty() || code.size() > 32 || !std::islower(static_cast<unsigned char>(code[0])))
        return false;
    return std::all_of(code.begin(), code.end(),
        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '-'; });
}

std::vector<String> codesIn(const String& folder)
{
    std::vector<String> codes;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return codes;
    while (const dirent* entry = ::readdir(dir)) {
        const String name = entry->d_name;
        if (name.size() > 3 && name.compare(name.size() - 3, 3, ".mo") == 0 && isCode(name.substr(0, name.size() - 3)))
            codes.push_back(name.substr(0, name.size() - 3));
    }
    ::closedir(dir);
    std::sort(codes.begin(), codes.end());
    return codes;
}

void refused(const String& path, const String& why)
{
    std::cerr << "vodnak2: the catalogue " << path << " is not used: " << why << '\n';
}

// Looks at the catalogue folders again when they are not those of the last
// look (the data folder is known only after the first).
const std::map<Language, Offer>& offers()
{
    const std::vector<String> now = catalogueFolders();
    if (now == offeredFrom)
        return offered;
    offeredFrom = now;
    offered.clear();
    for (const String& folder : now) {
        for (const String& code : codesIn(folder)) {
            if (code == Czech || offered.count(code))
                continue;
            const String path = folder + "/" + code + ".mo";
            Catalogue read;
            String why;
            if (!read.Load(path, &why)) {
                refused(path, why);
                continue;
            }
            const String* name = read.Find(NameContext, NameText);
            offered[code] = {path, name ? *name : code};
        }
    }
    return offered;
}

String lowered(const String& text)
{
    return LowerAscii(text);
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

void ReadLanguageCatalogue(const Language& language)
{
    current = Czech;
    catalogue = Catalogue();
    catalogueInUse.clear();
    if (language == Czech)
        return;
    const auto& all = offers();
    const auto found = all.find(language);
    if (found == all.end()) {
        std::cerr << "vodnak2: there is no catalogue " << language << ".mo in";
        for (const String& folder : catalogueFolders())
            std::cerr << ' ' << folder;
        std::cerr << "; the game speaks Czech\n";
        return;
    }
    String why;
    if (!catalogue.Load(found->second.path, &why)) {
        refused(found->second.path, why + "; the game speaks Czech");
        return;
    }
    current = language;
    catalogueInUse = found->second.path;
}

std::vector<Language> Languages()
{
    std::vector<Language> all = {Czech};
    for (const auto& [code, offer] : offers())
        all.push_back(code);
    return all;
}

bool LanguageOfCode(const String& typed, const std::vector<Language>& offered, Language& language)
{
    const String wanted = lowered(typed) == "cz" ? Czech : lowered(typed);
    for (const Language& candidate : offered) {
        if (lowered(candidate) == wanted) {
            language = candidate;
            return true;
        }
    }
    return false;
}

String LanguageName(const Language& language)
{
    if (language == Czech)
        return NameText;
    const auto& all = offers();
    const auto found = all.find(language);
    return found == all.end() ? language : found->second.name;
}

void SetCatalogueFolders(const std::vector<String>& chosen)
{
    folders = chosen;
}

String CatalogueInUse()
{
    return catalogueInUse;
}
