// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingsFolder.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

String withoutTrailingSlashes(String path)
{
    // Stopping at one character keeps the root "/" whole, while "/home/a//" becomes "/home/a".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

String homeFolder()
{
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; the password entry of the real user ID is asked next.
    if (home && *home)
        return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
        return user->pw_dir;
    return ".";
}

bool isFolder(const String& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

String SettingsFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask, so the result doesn't hang on
    // the working directory.
    const String base = config && config[0] == '/' ? String(config) : homeFolder() + "/.config";
    String folder = withoutTrailingSlashes(base);
    if (folder != "/")
        folder += '/';
    return folder + "vodnak2";
}

bool MakeFolders(const String& folder)
{
    if (folder.empty())
        return true;
    // Each prefix that ends before a "/", then the whole path.
    for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const String prefix = folder.substr(0, end);
        // For "/a/b" this makes "/a", then "/a/b"; a prefix ending in "/" comes from doubled
        // slashes and is skipped. EEXIST also covers a plain file, hence the check after the loop.
        if (!prefix.empty() && prefix.back() != '/' && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (end == String::npos)
            break;
    }
    if (isFolder(folder))
        return true;
    // stat may have succeeded on a non-folder and set no errno, yet TIniFile::Update reports
    // errno.
    errno = ENOTDIR;
    return false;
}
