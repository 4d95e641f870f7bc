// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a whole file that the game was told to open (a picture, a sound, the
// settings file), whatever the path really names.
//
// Only a regular file is read. A FIFO would block the open for good, a link to
// /dev/zero would never end, a folder holds no data: these are refused at once,
// before a byte is read. The file is opened without waiting (O_NONBLOCK) and
// looked at through the open descriptor, so nothing can be swapped in between.
// Every kind of file has its own size cap; a larger file is refused too.
#pragma once

#include "Strings.h"

#include <cstddef>

enum class FileRead {
    Read,       // content holds the whole file
    Missing,    // nothing by that name
    Unreadable, // no regular file, no permission, or a read error
    TooLarge,   // larger than the cap
};

FileRead ReadRegularFile(const String& path, size_t maxBytes, std::string& content);

// The same checks without reading, for a file that is read while it is used
// (the music streams from its file): on Read, fd is the open descriptor at the
// start of the file (blocking reads, closed on exec) and size the file's size;
// the caller closes it. On anything else fd is -1.
FileRead OpenRegularFile(const String& path, size_t maxBytes, int& fd, size_t& size);

// The caps: pictures and sounds from the game's folders or the player's own,
// and the settings file.
constexpr size_t MaxPictureFileBytes = 64u << 20;
constexpr size_t MaxSoundFileBytes = 64u << 20;
constexpr size_t MaxSettingsFileBytes = 32u << 20;
