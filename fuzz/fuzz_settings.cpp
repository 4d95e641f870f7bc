// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: the settings file. The input is a settings file followed
// by a section, a key and a value, and a second section and key. The file is
// read, the value written and the file read again by a fresh object, as the
// next start-up pass does: a value the file can hold must come back as it was
// written, and the other key must keep the value it had.
#include "Exception.h"
#include "IniFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

String folder;

void putFile(const String& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        std::abort();
    ::close(fd);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A name the file can hold and find again: Windows-1250, one line, no blanks
// at either end, nothing that makes its line a comment, a section header or
// splits it at "=".
bool storableName(const String& name, bool isSection)
{
    if (name.empty() || !FitsWin1250(name) || isBlank(name.front()) || isBlank(name.back()))
        return false;
    if (name.find_first_of(isSection ? "\r\n]" : "\r\n=") != String::npos)
        return false;
    return isSection || (name.front() != ';' && name.front() != '[');
}

// A value that comes back unchanged: Windows-1250, one line, no blanks at
// either end, not wrapped in quotes, within the 2047 bytes a read returns.
bool storableValue(const String& value)
{
    if (!FitsWin1250(value) || value.find_first_of("\r\n") != String::npos)
        return false;
    if (!value.empty() && (isBlank(value.front()) || isBlank(value.back())))
        return false;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return false;
    return Utf8ToWin1250(value).size() <= 2047;
}

bool sameName(const String& a, const String& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The run's own folder goes when the run ends (libFuzzer ends a run with
// exit): what a settings save may leave beside the file, and the folder.
void removeFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace

// The folder is made in $TMPDIR when that is set, else in memory (/dev/shm),
// else in /tmp.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::vector<std::string> bases;
    if (const char* tmpdir = std::getenv("TMPDIR"); tmpdir && *tmpdir == '/')
        bases.emplace_back(tmpdir);
    bases.emplace_back("/dev/shm");
    bases.emplace_back("/tmp");
    for (const std::string& base : bases) {
        std::string name = base + "/vodnak2-fuzz-XXXXXX";
        if (::mkdtemp(name.data())) {
            folder = name;
            std::atexit(removeFolder);
            return 0;
        }
    }
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const String section = input.ConsumeRandomLengthString(64);
    const String key = input.ConsumeRandomLengthString(64);
    const String value = input.ConsumeRandomLengthString(4096);
    const String otherSection = input.ConsumeRandomLengthString(64);
    const String otherKey = input.ConsumeRandomLengthString(64);
    const std::string file = input.ConsumeRemainingBytesAsString();

    const String path = folder + "/Default.vd2";
    putFile(path, file);

    TIniFile before(path);
    before.ReadBool(section, key, true);
    const String otherBefore = before.ReadString(otherSection, otherKey, "\x01");
    try {
        before.WriteStrings({{section, key, value}});
    } catch (const Exception&) {
        std::abort(); // a regular file in a folder of our own must be writable
    }

    const TIniFile after(path);
    const bool storable = storableName(section, true) && storableName(key, false) && storableValue(value);
    if (storable && after.ReadString(section, key, "\x01") != value)
        std::abort();
    const bool sameKey = sameName(Utf8ToWin1250(section), Utf8ToWin1250(otherSection))
        && sameName(Utf8ToWin1250(key), Utf8ToWin1250(otherKey));
    if (storable && storableName(otherSection, true) && storableName(otherKey, false) && !sameKey
        && after.ReadString(otherSection, otherKey, "\x01") != otherBefore)
        std::abort();
    return 0;
}
