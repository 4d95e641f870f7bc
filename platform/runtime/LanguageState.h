// Platform side of the language: reading the catalogue of a language without
// touching the window (SetLanguage, in the window's room, does both).
#pragma once

#include "Language.h"

void ReadLanguageCatalogue(Language language);
