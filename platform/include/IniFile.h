// The settings file ("Default.vd2"), read and written the way the Windows
// profile functions (GetPrivateProfileString, WritePrivateProfileString) do it,
// so that the file stays interchangeable with the one the Windows game keeps:
// Windows-1250 text, CRLF line ends.
//
// The object only names the file. Every read opens and parses the file afresh,
// every write rewrites it as a whole and replaces the old one atomically.
// Texts passed in and returned are UTF-8.
#pragma once

#include "SettingsFolder.h"
#include "Strings.h"

class TIniFile {
public:
    // A bare name (no "/") is placed in SettingsFolder(); any other is used as given.
    explicit TIniFile(const String& fileName);

    // The path of the file in use.
    const String& FileName() const;

    // The value of key in section, or defaultValue when the file, the section or
    // the key is missing. Names match without regard to ASCII letter case.
    String ReadString(const String& section, const String& key, const String& defaultValue) const;
    // Sets key in section, adding either as needed. Raises Exception
    // "Unable to write to <FileName()>" and leaves the file as it was on failure.
    void WriteString(const String& section, const String& key, const String& value);

    // The value taken as an integer ("1", "-1", "$10", "0x1"; anything but 0 is
    // true). Empty or unreadable values give defaultValue.
    bool ReadBool(const String& section, const String& key, bool defaultValue) const;
    // Stores "1" or "0".
    void WriteBool(const String& section, const String& key, bool value);

private:
    String fileName_;
};
