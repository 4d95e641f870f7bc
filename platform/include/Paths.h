// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's paths are written the Windows way: ".\img\level1\vodnak.jpg",
// "\" or "/" between the parts, and any letter case. ResolvePath turns one into
// a path of this machine, matching each part without regard to letter case, as
// Windows does.
//
// On Windows the game's own folder was its working folder, so every relative
// path, the game's own and those the player types for their own pictures,
// named a file in the game's folder. Here that folder is the data folder
// (DataFolder.h): a relative path is read from there, wherever the program was
// started. An absolute path is used as it is.
#pragma once

#include "Strings.h"

// The file or folder on disk that the game path names. When a part has no match
// on disk the remaining parts are kept as written, so opening the result fails
// the way a missing file should.
String ResolvePath(const String& gamePath);

// The folder relative game paths start from. Empty (the start value): the
// working folder.
void SetDataFolder(const String& folder);
const String& CurrentDataFolder();

// The extension of a game path, without the dot, as written ("" when none).
String ExtensionOf(const String& gamePath);
