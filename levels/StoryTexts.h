// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The story told before each level, in verse, shown in a message box unless the
// player chose the quick game.
#pragma once

#include "Strings.h"

// The story of level 1 to 6 (empty for any other number).
String StoryMessage(int level);
