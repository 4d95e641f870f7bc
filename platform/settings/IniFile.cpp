// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "IniFile.h"

#include "Exception.h"
#include "RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// ---- The file as lines ------------------------------------------------------
//
// The file is kept as the Windows-1250 bytes it holds and looked at line by
// line where it is needed: a 10 MB file costs its 10 MB and little more. A
// line ends at CR LF, at LF alone or at CR alone, as Windows reads it. Lines
// the profile rules give no meaning (garbage, comments, text before the first
// section) are carried along untouched.

constexpr std::string_view Blanks = " \t";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t MaxValueLength = 2047; // what a 2048-byte buffer holds

static_assert(MaxSettingsFileBytes < UINT32_MAX, "offsets in the file are kept in 32 bits");

std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(Blanks);
    return text.substr(first, last - first + 1);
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

// The line that begins at start: its text without the line end, and where the
// next line begins (the end of the file after the last line).
struct Line {
    std::string_view text;
    size_t next;
};

Line lineAt(std::string_view bytes, size_t start)
{
    size_t end = start;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    if (end == bytes.size())
        return {bytes.substr(start), end};
    const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    return {bytes.substr(start, end - start), end + (crlf ? 2 : 1)};
}

// The name of a section header, "[name]" with blanks allowed before "[" and
// around the name; nothing for any other line.
std::optional<std::string_view> sectionName(std::string_view line)
{
    const size_t start = line.find_first_not_of(Blanks);
    if (start == std::string_view::npos || line[start] != '[')
        return std::nullopt;
    const size_t close = line.find(']', start + 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    return trimmed(line.substr(start + 1, close - start - 1));
}

// A "name=value" line, names and values with their blanks trimmed (quotes
// still on). A comment (";") or a line starting with "[" is none.
struct KeyLine {
    std::string_view name;
    std::string_view value;
};

std::optional<KeyLine> keyLine(std::string_view line)
{
    const size_t start = line.find_first_not_of(Blanks);
    if (start == std::string_view::npos || line[start] == '[' || line[start] == ';')
        return std::nullopt;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return KeyLine{trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1))};
}

// A section's lines: the header, the first line after it, and the next
// section's header (or the end of the file).
struct Section {
    size_t header;
    size_t begin;
    size_t end;
};

// A file's bytes and where its section headers are. A byte-order mark at the
// start is no part of the first line; it stays in the file as it is.
struct Text {
    std::string bytes;
    size_t body = 0;               // where the lines begin, after a byte-order mark
    std::vector<uint32_t> headers; // the section headers' offsets, in order
    // The sections looked up so far, by name: a start-up pass asks each many times.
    mutable std::vector<std::pair<std::string, std::optional<Section>>> found;

    explicit Text(std::string content = {}) : bytes(std::move(content))
    {
        if (std::string_view(bytes).starts_with(ByteOrderMark))
            body = ByteOrderMark.size();
        for (size_t at = body; at < bytes.size();) {
            const Line line = lineAt(bytes, at);
            if (sectionName(line.text))
                headers.push_back(static_cast<uint32_t>(at));
            at = line.next;
        }
    }

    // The first section of that name (ASCII letters in any case).
    std::optional<Section> section(std::string_view name) const
    {
        for (const auto& [seen, place] : found) {
            if (sameName(seen, name))
                return place;
        }
        std::optional<Section> place;
        for (size_t i = 0; i < headers.size(); ++i) {
            const Line line = lineAt(bytes, headers[i]);
            if (sameName(*sectionName(line.text), name)) {
                place = Section{headers[i], line.next, i + 1 < headers.size() ? headers[i + 1] : bytes.size()};
                break;
            }
        }
        found.emplace_back(name, place);
        return place;
    }

    // The first line of the section that sets that key: its offset and its text.
    std::optional<std::pair<size_t, KeyLine>> key(const Section& section, std::string_view name) const
    {
        for (size_t at = section.begin; at < section.end;) {
            const Line line = lineAt(bytes, at);
            if (const auto entry = keyLine(line.text); entry && sameName(entry->name, name))
                return std::make_pair(at, *entry);
            at = line.next;
        }
        return std::nullopt;
    }

    // Where a new key of the section goes: after its last key line, or right
    // after the header when it has none.
    size_t afterLastKey(const Section& section) const
    {
        size_t after = section.begin;
        for (size_t at = section.begin; at < section.end;) {
            const Line line = lineAt(bytes, at);
            at = line.next;
            if (keyLine(line.text))
                after = at;
        }
        return after;
    }
};

std::string_view unquoted(std::string_view value)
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
    return std::string(trimmed(fileText(name)));
}

// ---- A save's changes -------------------------------------------------------
//
// The keys of one save, by section, as they go into the file: sections and keys
// in the order they first come, each key with the last value given for it. Set
// one after another into the file, they give what this gives.

struct KeyChange {
    std::string name;
    std::string value;
};

struct SectionChange {
    std::string name;
    std::vector<KeyChange> keys;
};

std::vector<SectionChange> changesOf(const std::vector<TIniFile::Entry>& entries)
{
    std::vector<SectionChange> sections;
    for (const TIniFile::Entry& entry : entries) {
        const std::string sectionName = nameInFile(entry.section);
        auto section = std::find_if(sections.begin(), sections.end(),
            [&](const SectionChange& change) { return sameName(change.name, sectionName); });
        if (section == sections.end())
            section = sections.insert(sections.end(), SectionChange{sectionName, {}});
        const std::string keyName = nameInFile(entry.key);
        auto key = std::find_if(section->keys.begin(), section->keys.end(),
            [&](const KeyChange& change) { return sameName(change.name, keyName); });
        if (key == section->keys.end())
            key = section->keys.insert(section->keys.end(), KeyChange{keyName, {}});
        key->value = fileText(entry.value);
    }
    return sections;
}

// The file's new text: every line as it was, with CRLF line ends, the changed
// keys in their lines, new keys after the last key of their section and new
// sections at the end. Making it stops once it is longer than limit.
std::string changedText(const Text& text, const std::vector<SectionChange>& changes, size_t limit)
{
    std::vector<std::pair<size_t, std::string>> replaced; // a key line's offset, its new text
    std::vector<std::pair<size_t, std::string>> inserted; // an offset, the lines that go before it
    std::string appended;
    for (const SectionChange& change : changes) {
        const auto section = text.section(change.name);
        std::string newLines;
        for (const KeyChange& key : change.keys) {
            if (section) {
                if (const auto line = text.key(*section, key.name)) {
                    replaced.emplace_back(line->first, std::string(line->second.name) + "=" + key.value);
                    continue;
                }
            }
            newLines += key.name + "=" + key.value + "\r\n";
        }
        if (section)
            inserted.emplace_back(text.afterLastKey(*section), std::move(newLines));
        else
            appended += "[" + change.name + "]\r\n" + newLines;
    }
    std::sort(replaced.begin(), replaced.end());
    std::stable_sort(inserted.begin(), inserted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    const std::string_view bytes = text.bytes;
    std::string result;
    // Room for every line end to become two bytes: what is never written is never touched.
    result.reserve(std::min(2 * bytes.size(), limit) + appended.size() + 4096);
    result.append(bytes.substr(0, text.body));
    auto nextReplaced = replaced.begin();
    auto nextInserted = inserted.begin();
    for (size_t at = text.body; at < bytes.size();) {
        for (; nextInserted != inserted.end() && nextInserted->first == at; ++nextInserted)
            result += nextInserted->second;
        const Line line = lineAt(bytes, at);
        if (nextReplaced != replaced.end() && nextReplaced->first == at)
            result += (nextReplaced++)->second;
        else
            result += line.text;
        result += "\r\n";
        at = line.next;
        if (result.size() > limit)
            return result;
    }
    for (; nextInserted != inserted.end(); ++nextInserted)
        result += nextInserted->second;
    result += appended;
    return result;
}

// ---- The file on disk -------------------------------------------------------

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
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

// Why a file that exists may not be replaced, or "" when it may: only a
// regular file whose permissions allow writing. Root passes every permission
// check, so the write bits are looked at too: a file nobody may write (a
// read-only file, to Windows) stays as it is.
String whyNotReplaceable(const String& path, const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        return std::strerror(EISDIR);
    if (!S_ISREG(st.st_mode))
        return "Not a regular file";
    if ((st.st_mode & 0222) == 0)
        return "The file is read-only";
    if (::access(path.c_str(), W_OK) != 0)
        return std::strerror(errno);
    return {};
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
// the old file. Returns why it could not, or "".
String replaceFile(const String& linkOrPath, const std::string& content)
{
    const String path = linkTarget(linkOrPath);
    struct stat old { };
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists) {
        if (String why = whyNotReplaceable(path, old); !why.empty())
            return why;
    }
    const mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~currentUmask());
    const String folder = folderOf(path);
    const String name = path.substr(path.rfind('/') + 1);
    removeLeftovers(folder, name);
    String temporary = folder + "/" + temporaryPrefix(name) + IntToStr(::getpid()) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    int failure = 0;
    if (::fchmod(fd, mode) != 0 || !writeAll(fd, content) || ::fsync(fd) != 0)
        failure = errno;
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        return std::strerror(failure);
    }
    // Make the rename itself last; the file is already in place if this fails.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return {};
}

// What tells that a file changed: which file it is, its size and its times.
struct Stamp {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
    timespec changed;
};

std::optional<Stamp> stampOf(const String& path)
{
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

bool sameStamp(const std::optional<Stamp>& a, const std::optional<Stamp>& b)
{
    const auto same = [](const timespec& x, const timespec& y) {
        return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec;
    };
    return a && b && a->device == b->device && a->inode == b->inode && a->size == b->size
        && same(a->modified, b->modified) && same(a->changed, b->changed);
}

// Reads the file again (at most MaxReads times) while it changes under the
// read: a program that writes the file in place, cut to nothing and then
// written piece by piece, is not taken half-way unless it pauses between two
// pieces for longer than a read. Each piece changes the file's size, so the
// file looked at before and after the read tells it without reading twice.
// After MaxReads the last read is taken; a write then still keeps the keys
// of the game (TIniFile::Update).
constexpr int MaxReads = 8;

FileRead readSettled(const String& path, std::string& bytes)
{
    FileRead status = FileRead::Missing;
    for (int read = 0; read < MaxReads; ++read) {
        const auto before = stampOf(path);
        status = ReadRegularFile(path, MaxSettingsFileBytes, bytes);
        const auto after = stampOf(path);
        if (status != FileRead::Read || (sameStamp(before, after) && static_cast<size_t>(after->size) == bytes.size()))
            break;
    }
    return status;
}

// The lock that two copies of the game take in turns on the settings folder
// while one reads, changes and replaces the file: without it a copy that read
// the file a moment before the other's rename would put back the text from
// before it. A copy that holds the lock for longer than a second (one stopped
// in a debugger) is not waited for. No lock (no folder yet, a file system
// without locks) leaves the write as it was without one.
class FolderLock {
public:
    explicit FolderLock(const String& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (fd_ < 0)
            return;
        for (int attempt = 0; attempt < 1000; ++attempt) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
                return;
            if (errno != EWOULDBLOCK && errno != EINTR)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::close(fd_);
        fd_ = -1;
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // and with it the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

// Why the file at path, which exists, could not be read.
String whyUnreadable(const String& path)
{
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0)
        return std::strerror(errno);
    if (S_ISDIR(st.st_mode))
        return std::strerror(EISDIR);
    if (!S_ISREG(st.st_mode))
        return "Not a regular file";
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::strerror(errno);
    ::close(fd);
    return std::strerror(EIO);
}

String megabytes(size_t bytes)
{
    return IntToStr(static_cast<int>(bytes >> 20)) + " MB";
}

} // namespace

struct TIniFile::Content : Text {
    using Text::Text;
};

struct TIniFile::Found {
    std::string_view value; // as the file has it, quotes and all
};

namespace {

std::string knownId(std::string_view section, std::string_view key)
{
    std::string id;
    for (const char c : section)
        id += asciiLower(c);
    id += '\n'; // in no name of the file
    for (const char c : key)
        id += asciiLower(c);
    return id;
}

} // namespace

TIniFile::Known& TIniFile::known(const std::string& section, const std::string& key) const
{
    const std::string id = knownId(section, key);
    for (Known& seen : known_)
        if (seen.id == id)
            return seen;
    return known_.emplace_back(Known{id, section, key, std::nullopt});
}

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

// A file that cannot be read reads as empty.
const TIniFile::Content& TIniFile::content() const
{
    if (!content_) {
        std::string bytes;
        if (readSettled(fileName_, bytes) != FileRead::Read)
            bytes.clear();
        content_ = std::make_unique<Content>(std::move(bytes));
    }
    return *content_;
}

std::optional<TIniFile::Found> TIniFile::find(const String& section, const String& key) const
{
    const Content& text = content();
    const std::string sectionName = nameInFile(section);
    const std::string keyName = nameInFile(key);
    Known& memory = known(sectionName, keyName);
    memory.value.reset();
    const auto place = text.section(sectionName);
    if (!place)
        return std::nullopt;
    const auto line = text.key(*place, keyName);
    if (!line)
        return std::nullopt;
    memory.value = std::string(line->second.value);
    return Found{line->second.value};
}

String TIniFile::ReadString(const String& section, const String& key, const String& defaultValue) const
{
    const auto found = find(section, key);
    if (!found)
        return defaultValue;
    return Win1250ToUtf8(std::string(unquoted(found->value).substr(0, MaxValueLength)));
}

bool TIniFile::ValueExists(const String& section, const String& key) const
{
    return find(section, key).has_value();
}

void TIniFile::WriteString(const String& section, const String& key, const String& value)
{
    WriteStrings({{section, key, value}});
}

void TIniFile::WriteStrings(const std::vector<Entry>& entries)
{
    Update([&](const TIniFile&) { return entries; });
}

// The file is read again here: what others wrote since this object read it stays.
void TIniFile::Update(const Change& change)
{
    const auto fail = [&](const String& why) { throw Exception("Unable to write to " + fileName_ + ".\r" + why); };
    const FolderLock lock(folderOf(linkTarget(fileName_)));
    std::string bytes;
    const FileRead read = readSettled(fileName_, bytes);
    switch (read) {
    case FileRead::Read:
    case FileRead::Missing: break;
    case FileRead::Unreadable: fail(whyUnreadable(fileName_)); break;
    case FileRead::TooLarge:
        fail("The file is larger than the " + megabytes(MaxSettingsFileBytes) + " the game reads");
        break;
    }
    auto now = std::make_unique<Content>(std::move(bytes));

    // The keys this object knows that were in the file when it last looked
    // and are gone now: the read caught a program writing the file in place.
    // They go back as they were; those still there are remembered as they are.
    // A file removed is not one being written: it is let go.
    std::vector<SectionChange> vanished;
    for (Known& remembered : known_) {
        std::optional<std::string> value;
        if (const auto place = now->section(remembered.section)) {
            if (const auto line = now->key(*place, remembered.key))
                value = std::string(line->second.value);
        }
        if (value || !remembered.value || read == FileRead::Missing) {
            remembered.value = std::move(value);
            continue;
        }
        auto section = std::find_if(vanished.begin(), vanished.end(),
            [&](const SectionChange& change) { return sameName(change.name, remembered.section); });
        if (section == vanished.end())
            section = vanished.insert(vanished.end(), SectionChange{remembered.section, {}});
        section->keys.push_back({remembered.key, *remembered.value});
    }
    if (!vanished.empty()) {
        std::string mended = changedText(*now, vanished, MaxSettingsFileBytes);
        if (mended.size() > MaxSettingsFileBytes)
            fail("The file would grow past the " + megabytes(MaxSettingsFileBytes) + " the game reads");
        now = std::make_unique<Content>(std::move(mended));
    }
    content_ = std::move(now);

    const std::vector<Entry> entries = change(*this);
    if (entries.empty())
        return;
    const std::vector<SectionChange> changes = changesOf(entries);
    std::string changed = changedText(*content_, changes, MaxSettingsFileBytes);
    if (changed.size() > MaxSettingsFileBytes)
        fail("The file would grow past the " + megabytes(MaxSettingsFileBytes) + " the game reads");
    if (!MakeFolders(folderOf(fileName_)))
        fail(std::strerror(errno));
    if (const String why = replaceFile(fileName_, changed); !why.empty())
        fail(why);
    content_.reset(); // the next read reads what was written
    for (const SectionChange& section : changes) {
        for (const KeyChange& key : section.keys) {
            known(section.name, key.name).value = key.value;
        }
    }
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

bool ReadsBackWhole(const String& value)
{
    if (!FitsWin1250(value) || value.find_first_of("\r\n") != String::npos)
        return false;
    const std::string bytes = Utf8ToWin1250(value);
    if (bytes.size() > MaxValueLength)
        return false;
    if (!bytes.empty()
        && (Blanks.find(bytes.front()) != std::string_view::npos
            || Blanks.find(bytes.back()) != std::string_view::npos))
        return false;
    return unquoted(bytes).size() == bytes.size();
}
