// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A compiled GNU gettext catalogue (.mo): the translations of one language,
// looked up by message id and context.
#pragma once

#include "Strings.h"

#include <unordered_map>

class Catalogue {
public:
    // Reads a .mo file (either byte order). False, with the catalogue left
    // empty, for a file that cannot be read or is no catalogue; `why` (when
    // given) then says what was wrong with it.
    bool Load(const String& path, String* why = nullptr);
    // Reads the bytes of a .mo file; false for data that is no catalogue.
    bool Parse(const std::string& bytes);
    // The translation, or nullptr when the catalogue has none (an empty
    // translation counts as none). `context` may be null.
    const String* Find(const char* context, const String& id) const;
    bool Empty() const { return entries_.empty(); }
    size_t Size() const { return entries_.size(); }

private:
    std::unordered_map<String, String> entries_; // "context\x04id" or "id" -> translation
};
