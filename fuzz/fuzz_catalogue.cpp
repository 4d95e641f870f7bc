// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: the catalogue reader. The input is the bytes of a .mo
// file. Whatever they hold, reading them ends, and a catalogue that is
// refused holds nothing; one that is read answers every look-up with a
// translation that is not empty and holds no NUL (the first plural form), or
// with none.
#include "Catalogue.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Catalogue catalogue;
    const bool read = catalogue.Parse(bytes);
    if (!read && !catalogue.Empty())
        std::abort();
    // Look-ups of texts that a catalogue may well hold, and of the input's own
    // first bytes, as an id and with a context.
    const String probes[] = {"Start", "Konec", "", bytes.substr(0, 16), bytes.substr(size / 2, 16)};
    for (const String& id : probes) {
        for (const char* context : {static_cast<const char*>(nullptr), "language name", "score table"}) {
            const String* found = catalogue.Find(context, id);
            if (found && (!read || found->empty() || found->find('\0') != String::npos))
                std::abort();
        }
    }
    return 0;
}
