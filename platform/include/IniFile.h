// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file ("Default.vd2"), read and written the way the Windows
// profile functions (GetPrivateProfileString, WritePrivateProfileString) do it,
// so that the file stays interchangeable with the one the Windows game keeps:
// Windows-1250 text, CRLF line ends (CR alone or LF alone also end a line when
// reading).
//
// The object reads the file at its first read, and again at the first read
// after each of its writes, and answers the reads between from what it read:
// the start-up pass makes a new object each time and so sees the file as it is
// then. Every write reads the file afresh, sets its own keys in what it
// finds and replaces the whole file once, atomically (a temporary file in the
// same folder, written, flushed to disk and renamed over the old one): whatever
// another program, another copy of the game or the player wrote meanwhile stays,
// line for line, and a save is either wholly on disk or not at all. WriteStrings
// sets many keys with that one replacement; Update lets the caller decide what
// to set from the file as that write finds it. Texts passed in and returned are
// UTF-8.
//
// A program that writes the file in place (cut to nothing, then written piece
// by piece, as many editors save) can be caught half-way by a read. So a read
// is repeated while the file changes under it (at most a few times), and a
// write keeps the keys this object has read or written: one that
// was in the file at its last read and is gone at the write is put back with
// the value it had (a key deleted by hand while the game runs comes back at its
// next save). Two copies of the game take turns: a write holds a lock on the
// settings folder from its read to its rename, so neither replaces the file
// with a text read before the other's rename.
//
// Only a regular file of at most MaxSettingsFileBytes is read. One that cannot
// be read (no regular file, too large, no permission) reads as empty and is
// never written over; a file without write permission is not written either,
// whoever the program runs as; and no write makes a file larger than a read
// takes.
#pragma once

#include "SettingsFolder.h"
#include "Strings.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TIniFile {
public:
    // A bare name (no "/") is placed in SettingsFolder(); any other is used as given.
    explicit TIniFile(const String& fileName);
    ~TIniFile();
    TIniFile(TIniFile&&) noexcept;
    TIniFile& operator=(TIniFile&&) noexcept;

    // The path of the file in use.
    const String& FileName() const;

    // The value of key in section, or defaultValue when the file, the section or
    // the key is missing. Names match without regard to ASCII letter case.
    String ReadString(const String& section, const String& key, const String& defaultValue) const;
    // Sets key in section, adding either as needed. On failure it leaves the
    // file as it was and raises Exception "Unable to write to <FileName()>.",
    // a CR and the reason ("Permission denied", "No space left on device", ...).
    void WriteString(const String& section, const String& key, const String& value);

    // Whether the file sets key in section (names as ReadString matches them).
    bool ValueExists(const String& section, const String& key) const;

    // The value taken as an integer ("1", "-1", "$10", "0x1"; anything but 0 is
    // true). Empty or unreadable values give defaultValue.
    bool ReadBool(const String& section, const String& key, bool defaultValue) const;
    // Stores "1" or "0".
    void WriteBool(const String& section, const String& key, bool value);

    struct Entry {
        String section;
        String key;
        String value;
    };
    // Sets every entry, in order, as WriteString would, and replaces the file
    // once: afterwards the file holds all of them or, when the write fails
    // (same Exception as WriteString), none. No entries, no write.
    void WriteStrings(const std::vector<Entry>& entries);

    // A write that depends on what the file holds: reads the file afresh, hands
    // this object, now reading that text, to change, and sets the entries it
    // returns as WriteStrings does. When it returns none, the file is not
    // touched. An Exception from change, or from the write, leaves the file as
    // it was.
    using Change = std::function<std::vector<Entry>(const TIniFile& now)>;
    void Update(const Change& change);

private:
    struct Content;
    const Content& content() const;
    // The key's line in what was read, noting what it held (see known_).
    struct Found;
    std::optional<Found> find(const String& section, const String& key) const;

    // A key this object read or wrote: its names and value as the file writes
    // them, and whether it was in the file when the object last looked.
    struct Known {
        std::string id; // both names in lower case
        std::string section;
        std::string key;
        std::optional<std::string> value;
    };

    String fileName_;
    mutable std::unique_ptr<Content> content_; // what was read, until the next write
    mutable std::vector<Known> known_;         // in the order first met
    Known& known(const std::string& section, const std::string& key) const;
};

// Whether a value written to the file reads back exactly as it is: only
// characters of Windows-1250, no line break, at most the 2047 bytes a read
// returns, no blank at either end and no pair of quotes around it (a read
// takes those off).
bool ReadsBackWhole(const String& value);

// "1" or "0", as WriteBool stores a Boolean.
String BoolText(bool value);
