// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DataFolder.h"

#include <fstream>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Works out where the game's data may lie and picks the first place that has both an img and a snd
// folder. ExecutablePath gives the program's path, DataFolderCandidates derives the places from
// it, and FirstDataFolder tests them in order; MissingDataMessage lists the places tried. Nothing
// is kept here between calls: the candidate list passes through the caller.
String folderOf(const String& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == String::npos)
        return ".";
    return slash == 0 ? String("/") : path.substr(0, slash);
}

// Joins a relative path to a folder, taking "." and ".." away where the folder
// allows it: /usr/bin + ../share/vodnak2 gives /usr/share/vodnak2.
String joined(const String& folder, const String& relative)
{
    if (!relative.empty() && relative.front() == '/')
        return relative;
    String result = folder;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == String::npos)
            end = relative.size();
        const String part = relative.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        const size_t slash = result.find_last_of('/');
        const String last = slash == String::npos ? result : result.substr(slash + 1);
        // ".." takes a name away only when there is a real one to take: "/usr" becomes "/",
        // keeping the root's slash. From "." or ".." it is appended instead, giving "./.." or
        // "../..". This works on the text alone, so symbolic links are not followed.
        if (part == ".." && slash != String::npos && !last.empty() && last != "..") {
            result.erase(slash == 0 ? 1 : slash);
            continue;
        }
        if (result.empty() || result.back() != '/')
            result += '/';
        result += part;
    }
    return result;
}

bool isFolder(const String& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

String firstLineOf(const String& file)
{
    // A missing file leaves the line empty, which the caller treats like an empty note.
    std::ifstream in(file);
    String line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

} // namespace

std::vector<String> DataFolderCandidates(const String& executable, const String& dataFromBin)
{
    // An empty executable path gives ".", so the places are then relative to the working folder.
    const String programFolder = folderOf(executable);
    std::vector<String> candidates{joined(programFolder, dataFromBin)};
    const String note = firstLineOf(programFolder + "/" + BuildTreeDataNote);
    if (!note.empty())
        candidates.push_back(note);
    return candidates;
}

String FirstDataFolder(const std::vector<String>& candidates)
{
    for (const String& folder : candidates)
        if (isFolder(folder + "/img") && isFolder(folder + "/snd"))
            return folder;
    return "";
}

String ExecutablePath()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return "";
    // readlink writes no terminating zero, so the length it returned bounds the string.
    return String(buffer, static_cast<size_t>(length));
}

String MissingDataMessage(const std::vector<String>& tried)
{
    String text = "Vodnak 2 cannot find its pictures and sounds (the folders img and snd). It looked in:";
    for (const String& folder : tried)
        text += "\n" + folder;
    text += "\nInstall the game again, or start it from its build folder.";
    return text;
}
