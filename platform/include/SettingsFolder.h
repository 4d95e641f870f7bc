// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the game keeps its settings on this machine.
#pragma once

#include "Strings.h"

// The folder that holds settings files given by a bare name:
// $XDG_CONFIG_HOME/vodnak2, or ~/.config/vodnak2 when XDG_CONFIG_HOME is unset,
// empty or not an absolute path. Only the name is worked out; nothing is created.
String SettingsFolder();

// Creates the folder and any missing parents (mode 0700, like mkdir -p).
// Returns false, with errno telling why, when that cannot be done or the path
// is not a folder.
bool MakeFolders(const String& folder);
