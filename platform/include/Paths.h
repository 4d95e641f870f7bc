// The game's paths are written the Windows way: ".\img\level1\vodnak.jpg",
// relative to the working folder, "\" or "/" between the parts, and any letter
// case. ResolvePath turns one into a path of this machine, matching each part
// without regard to letter case, as Windows does.
#pragma once

#include "Strings.h"

// The file or folder on disk that the game path names. When a part has no match
// on disk the remaining parts are kept as written, so opening the result fails
// the way a missing file should.
String ResolvePath(const String& gamePath);

// The extension of a game path, without the dot, as written ("" when none).
String ExtensionOf(const String& gamePath);
