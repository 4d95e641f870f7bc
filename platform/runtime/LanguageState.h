// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Platform side of the language: reading the catalogue of a language without
// touching the window (SetLanguage, in the window's room, does both).
#pragma once

#include "Language.h"

void ReadLanguageCatalogue(const Language& language);
