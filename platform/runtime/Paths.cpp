// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Paths.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace {

// Turns game paths, with either kind of slash and letter case that may differ from the disk's,
// into paths that the file system can open. ResolvePath walks a path part by part and lets
// findEntry supply the spelling on disk. Relative paths start at the folder kept here, so
// SetDataFolder must run first; until then they start at the working folder.
String dataFolder;

bool exists(const String& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0;
}

// The entry of folder whose name equals name without regard to ASCII letter case.
// An exact match wins over one that differs only in case.
bool findEntry(const String& folder, const String& name, String& found)
{
    if (exists(folder + "/" + name)) {
        found = name;
        return true;
    }
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return false;
    const String wanted = LowerAscii(name);
    bool ok = false;
    while (dirent* entry = ::readdir(dir)) {
        if (LowerAscii(entry->d_name) == wanted) {
            // When several names differ only in case, the first one readdir returns is taken, and
            // that order is not defined.
            found = entry->d_name;
            ok = true;
            break;
        }
    }
    ::closedir(dir);
    return ok;
}

} // namespace

String ResolvePath(const String& gamePath)
{
    String path = gamePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty())
        return path;

    std::vector<String> parts;
    String part;
    for (const char c : path) {
        if (c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no slash after it. For "img/" it is empty and gets skipped below, so the
    // trailing slash goes.
    parts.push_back(part);

    const bool absolute = path.front() == '/';
    const bool fromWorkingFolder = !absolute && dataFolder.empty();
    String resolved = absolute ? "" : fromWorkingFolder ? "." : dataFolder;
    bool matching = true; // false once a part has no entry on disk
    for (const String& p : parts) {
        if (p.empty() || p == ".")
            continue;
        String name = p;
        String found;
        // ".." is passed on without a lookup. After the first part with no entry the rest keep
        // their given spelling, since there is no folder left to search.
        if (matching && p != "..") {
            if (findEntry(resolved.empty() ? "/" : resolved, p, found))
                name = found;
            else
                matching = false;
        }
        resolved += "/" + name;
    }
    // With img on disk, "IMG\a.bmp" has become "./img/a.bmp" and is returned as "img/a.bmp".
    if (fromWorkingFolder && resolved.rfind("./", 0) == 0)
        resolved.erase(0, 2);
    return resolved;
}

void SetDataFolder(const String& folder)
{
    dataFolder = folder;
    while (dataFolder.size() > 1 && dataFolder.back() == '/')
        dataFolder.pop_back();
}

const String& CurrentDataFolder()
{
    return dataFolder;
}

String ExtensionOf(const String& gamePath)
{
    const size_t slash = gamePath.find_last_of("/\\");
    const size_t dot = gamePath.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/c" has no extension.
    if (dot == String::npos || (slash != String::npos && dot < slash))
        return "";
    return gamePath.substr(dot + 1);
}
