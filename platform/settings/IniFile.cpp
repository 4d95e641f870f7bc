// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "IniFile.h"

#include "Exception.h"
#include "RegularFile.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// ---- The file as lines ----------------------------------------------------
//
// The file is kept as Windows-1250 bytes, one entry per line without its line
// end. Lines the profile rules give no meaning (garbage, comments, text before
// the first section) are carried along untouched.

enum class LineKind { Other, Section, Key };

struct Line {
    std::string text; // the bytes of the line, without CR/LF
    LineKind kind = LineKind::Other;
    std::string name;  // section or key name, blanks trimmed
    std::string value; // key value, blanks trimmed, quotes still on
};

constexpr std::string_view Blanks = " \t";
constexpr size_t MaxValueLength = 2047; // what a 2048-byte buffer holds

std::string trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(Blanks);
    return std::string(text.substr(first, last - first + 1));
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

Line classify(std::string text)
{
    Line line;
    const size_t start = text.find_first_not_of(Blanks);
    if (start != std::string::npos && text[start] == '[') {
        const size_t close = text.find(']', start + 1);
        if (close != std::string::npos) {
            line.kind = LineKind::Section;
            line.name = trimmed(std::string_view(text).substr(start + 1, close - start - 1));
        }
    } else if (start != std::string::npos && text[start] != ';') {
        const size_t equals = text.find('=');
        if (equals != std::string::npos) {
            line.kind = LineKind::Key;
            line.name = trimmed(std::string_view(text).substr(0, equals));
            line.value = trimmed(std::string_view(text).substr(equals + 1));
        }
    }
    line.text = std::move(text);
    return line;
}

std::vector<Line> parse(std::string_view content)
{
    if (content.starts_with("\xEF\xBB\xBF"))
        content.remove_prefix(3);
    // A line ends at CR LF, at LF alone or at CR alone, as Windows reads it.
    std::vector<Line> lines;
    while (!content.empty()) {
        const size_t end = content.find_first_of("\r\n");
        lines.push_back(classify(std::string(content.substr(0, end))));
        if (end == std::string_view::npos)
            break;
        const bool crlf = content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n';
        content.remove_prefix(end + (crlf ? 2 : 1));
    }
    return lines;
}

std::string joined(const std::vector<Line>& lines)
{
    std::string content;
    for (const Line& line : lines)
        content += line.text + "\r\n";
    return content;
}

// Where a section sits: its header line and the line after its last key line.
struct SectionPlace {
    size_t header;
    size_t afterLastKey;
    size_t end; // the next section's header, or the end of the file
};

std::optional<SectionPlace> findSection(const std::vector<Line>& lines, std::string_view name)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != LineKind::Section || !sameName(lines[i].name, name))
            continue;
        SectionPlace place{i, i + 1, i + 1};
        for (; place.end < lines.size() && lines[place.end].kind != LineKind::Section; ++place.end) {
            if (lines[place.end].kind == LineKind::Key)
                place.afterLastKey = place.end + 1;
        }
        return place;
    }
    return std::nullopt;
}

std::optional<size_t> findKey(const std::vector<Line>& lines, const SectionPlace& section, std::string_view name)
{
    for (size_t i = section.header + 1; i < section.end; ++i) {
        if (lines[i].kind == LineKind::Key && sameName(lines[i].name, name))
            return i;
    }
    return std::nullopt;
}

std::string unquoted(const std::string& value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// A name or value as it goes into the file: Windows-1250, no line breaks.
std::string fileText(const String& text)
{
    std::string bytes = Utf8ToWin1250(text);
    for (char& c : bytes) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return bytes;
}

std::string nameInFile(const String& name)
{
    return trimmed(fileText(name));
}

// ---- The file on disk -------------------------------------------------------

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The process's file-creation mask, read without changing it.
mode_t currentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("Umask:"))
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    return 022;
}

String folderOf(const String& path)
{
    const size_t slash = path.rfind('/');
    if (slash == String::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a symbolic link points to, so that replacing it keeps the link;
// the path itself when it is no link or names nothing yet.
String linkTarget(const String& path)
{
    struct stat st { };
    char target[PATH_MAX];
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::realpath(path.c_str(), target))
        return target;
    return path;
}

// A file that exists may be replaced only when its permissions allow writing.
// Root passes every permission check, so the write bits are looked at too: a
// file nobody may write (a read-only file, to Windows) stays as it is.
bool mayReplace(const String& path, const struct stat& st)
{
    return S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// Temporary files are named ".<name>.<process id>.XXXXXX", so that a later save
// can tell a file left by a killed save from one that another running copy of
// the game is writing at this moment.
String temporaryPrefix(const String& name)
{
    return "." + name + ".";
}

// Removes the temporary files of name whose writing process has ended.
void removeLeftovers(const String& folder, const String& name)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const String prefix = temporaryPrefix(name);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        if (!entryName.starts_with(prefix))
            continue;
        const std::string_view rest = entryName.substr(prefix.size());
        const size_t dot = rest.find('.');
        if (dot == 0 || dot == std::string_view::npos || rest.size() - dot - 1 != 6)
            continue;
        long long pid = 0;
        for (const char c : rest.substr(0, dot)) {
            if (c < '0' || c > '9' || pid > INT_MAX) {
                pid = 0;
                break;
            }
            pid = pid * 10 + (c - '0');
        }
        if (pid <= 0 || pid > INT_MAX || pid == ::getpid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// Puts content in place of the file at path so that the path always names
// either the whole old file or the whole new one: the new text goes to a
// temporary file in the same folder, reaches the disk, and is renamed over
// the old file.
bool replaceFile(const String& linkOrPath, const std::string& content)
{
    const String path = linkTarget(linkOrPath);
    struct stat old { };
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && !mayReplace(path, old))
        return false;
    const mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~currentUmask());
    const String folder = folderOf(path);
    const String name = path.substr(path.rfind('/') + 1);
    removeLeftovers(folder, name);
    String temporary = folder + "/" + temporaryPrefix(name) + IntToStr(::getpid()) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself last; the file is already in place if this fails.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

void setKey(std::vector<Line>& lines, const String& section, const String& key, const String& value)
{
    const std::string sectionName = nameInFile(section);
    const std::string keyName = nameInFile(key);
    const std::string valueText = fileText(value);
    if (const auto place = findSection(lines, sectionName)) {
        if (const auto index = findKey(lines, *place, keyName))
            lines[*index] = classify(lines[*index].name + "=" + valueText);
        else
            lines.insert(
                lines.begin() + static_cast<std::ptrdiff_t>(place->afterLastKey), classify(keyName + "=" + valueText));
    } else {
        lines.push_back(classify("[" + sectionName + "]"));
        lines.push_back(classify(keyName + "=" + valueText));
    }
}

} // namespace

struct TIniFile::Content {
    bool readable = true; // false: the file exists but could not be read
    std::vector<Line> lines;
};

TIniFile::TIniFile(const String& fileName)
    : fileName_(fileName.find('/') == String::npos ? SettingsFolder() + "/" + fileName : fileName)
{
}

TIniFile::~TIniFile() = default;
TIniFile::TIniFile(TIniFile&&) noexcept = default;
TIniFile& TIniFile::operator=(TIniFile&&) noexcept = default;

const String& TIniFile::FileName() const
{
    return fileName_;
}

TIniFile::Content& TIniFile::content() const
{
    if (!content_) {
        content_ = std::make_unique<Content>();
        std::string bytes;
        switch (ReadRegularFile(fileName_, MaxSettingsFileBytes, bytes)) {
        case FileRead::Read: content_->lines = parse(bytes); break;
        case FileRead::Missing: break;
        case FileRead::Unreadable:
        case FileRead::TooLarge: content_->readable = false; break;
        }
    }
    return *content_;
}

String TIniFile::ReadString(const String& section, const String& key, const String& defaultValue) const
{
    const std::vector<Line>& lines = content().lines;
    const auto place = findSection(lines, nameInFile(section));
    if (!place)
        return defaultValue;
    const auto index = findKey(lines, *place, nameInFile(key));
    if (!index)
        return defaultValue;
    std::string value = unquoted(lines[*index].value);
    if (value.size() > MaxValueLength)
        value.resize(MaxValueLength);
    return Win1250ToUtf8(value);
}

void TIniFile::WriteString(const String& section, const String& key, const String& value)
{
    WriteStrings({{section, key, value}});
}

void TIniFile::WriteStrings(const std::vector<Entry>& entries)
{
    Content& current = content();
    if (!current.readable)
        throw Exception("Unable to write to " + fileName_);
    std::vector<Line> lines = current.lines;
    for (const Entry& entry : entries)
        setKey(lines, entry.section, entry.key, entry.value);
    if (!MakeFolders(folderOf(fileName_)) || !replaceFile(fileName_, joined(lines)))
        throw Exception("Unable to write to " + fileName_);
    current.lines = std::move(lines);
}

bool TIniFile::ReadBool(const String& section, const String& key, bool defaultValue) const
{
    String text = ReadString(section, key, "");
    if (text.size() > 2 && (text.starts_with("0x") || text.starts_with("0X")))
        text = "$" + text.substr(2);
    int number = 0;
    if (!TryStrToInt(text, number))
        return defaultValue;
    return number != 0;
}

void TIniFile::WriteBool(const String& section, const String& key, bool value)
{
    WriteString(section, key, BoolText(value));
}

String BoolText(bool value)
{
    return value ? "1" : "0";
}
