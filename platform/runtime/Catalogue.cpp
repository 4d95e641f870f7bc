// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Catalogue.h"

#include "RegularFile.h"

#include <cstdint>

namespace {

// A catalogue this game reads has a few hundred texts; anything much larger is
// not one of ours.
constexpr size_t MaxCatalogueBytes = 8 * 1024 * 1024;

struct Reader {
    const std::string& bytes;
    bool swapped;

    bool word(size_t at, uint32_t& value) const
    {
        if (at > bytes.size() || bytes.size() - at < 4)
            return false;
        const auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
        value = swapped ? b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3) : b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0);
        return true;
    }

    // The string described by the (length, offset) pair at `at` of a table.
    bool text(size_t at, std::string& out) const
    {
        uint32_t length = 0, offset = 0;
        if (!word(at, length) || !word(at + 4, offset))
            return false;
        if (offset > bytes.size() || bytes.size() - offset < length)
            return false;
        out.assign(bytes, offset, length);
        return true;
    }
};

} // namespace

bool Catalogue::Load(const String& path, String* why)
{
    entries_.clear();
    std::string bytes;
    String reason;
    switch (ReadRegularFile(path, MaxCatalogueBytes, bytes)) {
    case FileRead::Read:
        if (Parse(bytes))
            return true;
        reason = "it is no catalogue, or a damaged one";
        break;
    case FileRead::Missing: reason = "there is no such file"; break;
    case FileRead::Unreadable: reason = "it is no regular file that can be read"; break;
    case FileRead::TooLarge: reason = "it is larger than " + std::to_string(MaxCatalogueBytes >> 20) + " MiB"; break;
    }
    if (why)
        *why = reason;
    return false;
}

bool Catalogue::Parse(const std::string& bytes)
{
    entries_.clear();
    uint32_t magic = 0;
    if (!Reader{bytes, false}.word(0, magic))
        return false;
    if (magic != 0x950412de && magic != 0xde120495)
        return false;
    const Reader reader{bytes, magic == 0xde120495};
    uint32_t revision = 0, count = 0, ids = 0, translations = 0;
    if (!reader.word(4, revision) || revision >> 16 > 1 || !reader.word(8, count) || !reader.word(12, ids)
        || !reader.word(16, translations))
        return false;
    if (count > bytes.size() / 16)
        return false;
    std::unordered_map<String, String> entries;
    for (uint32_t i = 0; i < count; ++i) {
        std::string id, translation;
        if (!reader.text(ids + 8 * size_t{i}, id) || !reader.text(translations + 8 * size_t{i}, translation))
            return false;
        // Plural forms beyond the first are not used; the header (empty id)
        // and an empty translation (also an empty first plural form) count as
        // none, so the Czech text shows.
        const size_t nul = id.find('\0');
        if (nul != std::string::npos)
            id.resize(nul);
        const size_t end = translation.find('\0');
        if (end != std::string::npos)
            translation.resize(end);
        if (id.empty() || translation.empty())
            continue;
        entries.emplace(std::move(id), std::move(translation));
    }
    entries_ = std::move(entries);
    return true;
}

const String* Catalogue::Find(const char* context, const String& id) const
{
    const auto found = entries_.find(context ? String(context) + '\x04' + id : id);
    return found == entries_.end() ? nullptr : &found->second;
}
