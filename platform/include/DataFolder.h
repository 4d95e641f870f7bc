// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the game finds its pictures and sounds (the folders img/ and snd/).
//
// An installed game keeps them in <prefix>/share/vodnak2, found from where the
// program itself lies, so a prefix moved as a whole still works. A game run
// from its build folder reads them from the source tree, which the build names
// in the file vodnak2-data-folder next to the program.
#pragma once

#include "Strings.h"

#include <vector>

// The name of the file, next to a program in its build folder, that holds the
// path of the source tree.
inline constexpr const char* BuildTreeDataNote = "vodnak2-data-folder";

// The folders that may hold the data, in the order they are tried, for the
// program at `executable`: the folder `dataFromBin` (relative to the program's
// folder, "../share/vodnak2" for the usual layout) and, when the program's
// folder holds the build note, the folder it names.
std::vector<String> DataFolderCandidates(const String& executable, const String& dataFromBin);

// The first of the folders that holds both img/ and snd/, or "" when none does.
String FirstDataFolder(const std::vector<String>& candidates);

// The full path of the running program.
String ExecutablePath();

// The one message for a game that finds no data, naming every folder tried.
String MissingDataMessage(const std::vector<String>& tried);
