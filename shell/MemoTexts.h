// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts of the three memos: the intro, the help and the credits.
#pragma once

#include "Strings.h"

#include <vector>

const std::vector<String>& IntroLines();
const std::vector<String>& HelpLines();
const std::vector<String>& CreditsLines();
