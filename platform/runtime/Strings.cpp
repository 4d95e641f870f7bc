// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Strings.h"

#include "Exception.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <iconv.h>
#include <algorithm>
#include <string_view>
#include <vector>

// Converts between numbers and text and between UTF-8 and Windows-1250, with small helpers for
// lower case and for filling in a pattern. The encoding functions share convert, which drives
// iconv; its substitute flag decides whether a character without a place in the target becomes "?"
// or ends the conversion. StrToInt is TryStrToInt with an exception in place of false.
String IntToStr(long long value)
{
    return std::to_string(value);
}

// Accepts an optional sign, then an optional "$" for hexadecimal, then digits up to the end;
// spaces are refused. On false, value is left untouched.
bool TryStrToInt(const String& text, int& value)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    // Refuses text without digits: "", "-" and "$".
    if (i >= text.size())
        return false;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        magnitude = magnitude * base + digit;
        // Checked after each digit, so the next multiplication cannot overflow long long however
        // long the text is.
        if (magnitude > 0x100000000LL)
            return false;
    }
    long long result = negative ? -magnitude : magnitude;
    // Only unsigned hexadecimal wraps: "$80000000" gives INT_MIN, while the decimal "2147483648"
    // fails the range check below.
    if (base == 16 && !negative && magnitude <= 0xFFFFFFFFLL && magnitude > INT_MAX)
        result = static_cast<int>(static_cast<unsigned>(magnitude)); // "$FFFFFFFF" is -1
    if (result < INT_MIN || result > INT_MAX)
        return false;
    value = static_cast<int>(result);
    return true;
}

int StrToInt(const String& text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throw Exception("'" + text + "' is not a valid integer value");
    return value;
}

namespace {

// The five bytes that Windows-1250 leaves undefined. Windows reads each as the
// C1 control of the same number and writes that control back as the byte, so a
// name holding one survives a load and a save.
bool isUndefinedInWin1250(unsigned char byte)
{
    return byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98;
}

// Converts with iconv; returns false when a character has no place in the target.
bool convert(const char* to, const char* from, const std::string& in, std::string& out, bool substitute)
{
    out.clear();
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    bool exact = true;
    std::vector<char> buffer(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    while (srcLeft > 0) {
        char* dst = buffer.data();
        size_t dstLeft = buffer.size();
        const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        // Taken before the result is looked at: iconv may have converted a good stretch before it
        // stopped, and src now points at the character it stopped on.
        out.append(buffer.data(), buffer.size() - dstLeft);
        if (rc != static_cast<size_t>(-1))
            continue;
        // The buffer was merely full; the next round starts with it empty.
        if (errno == E2BIG)
            continue;
        // U+0081 is C2 81 in UTF-8 and is written as the byte 81. It does not clear exact, so
        // FitsWin1250 accepts such text.
        if (std::string_view(to) == "CP1250" && srcLeft >= 2 && static_cast<unsigned char>(src[0]) == 0xC2
            && isUndefinedInWin1250(static_cast<unsigned char>(src[1]))) {
            out += src[1];
            src += 2;
            srcLeft -= 2;
            continue;
        }
        exact = false;
        if (!substitute)
            break;
        // Skip one whole UTF-8 sequence (or one stray byte) and put "?" in its place.
        size_t skip = 1;
        const unsigned char lead = static_cast<unsigned char>(*src);
        if (lead >= 0xF0)
            skip = 4;
        else if (lead >= 0xE0)
            skip = 3;
        else if (lead >= 0xC0)
            skip = 2;
        // Keeps a sequence cut short at the end of the text from running past it. A Greek alpha,
        // CE B1, skips two bytes and leaves one "?".
        skip = std::min(skip, srcLeft);
        src += skip;
        srcLeft -= skip;
        out += '?';
    }
    iconv_close(cd);
    return exact;
}

} // namespace

std::string Utf8ToWin1250(const String& text)
{
    std::string out;
    convert("CP1250", "UTF-8", text, out, true);
    return out;
}

String Win1250ToUtf8(const std::string& bytes)
{
    // One table of 256 entries, built once. The five undefined bytes map to the
    // C1 controls of the same number.
    static const std::vector<std::string> table = [] {
        std::vector<std::string> t(256);
        for (int b = 0; b < 256; ++b) {
            if (b < 0x80) {
                t[b] = std::string(1, static_cast<char>(b));
            } else if (!convert("UTF-8", "CP1250", std::string(1, static_cast<char>(b)), t[b], false)) {
                // C1 controls are C2 and the same byte in UTF-8, so 81 becomes C2 81, which
                // convert turns back into 81.
                t[b] = {static_cast<char>(0xC2), static_cast<char>(b)};
            }
        }
        return t;
    }();
    String result;
    result.reserve(bytes.size());
    for (const char c : bytes)
        result += table[static_cast<unsigned char>(c)];
    return result;
}

bool FitsWin1250(const String& text)
{
    std::string out;
    return convert("CP1250", "UTF-8", text, out, false);
}

String CharToUtf8(char32_t character)
{
    // Split by shifts, so the order is little-endian on any machine: U+010D gives 0D 01 00 00, and
    // from that C4 8D in UTF-8. A value iconv refuses gives an empty string.
    const unsigned char bytes[4] = {static_cast<unsigned char>(character & 0xFF),
        static_cast<unsigned char>((character >> 8) & 0xFF), static_cast<unsigned char>((character >> 16) & 0xFF),
        static_cast<unsigned char>((character >> 24) & 0xFF)};
    String out;
    if (!convert("UTF-8", "UTF-32LE", std::string(reinterpret_cast<const char*>(bytes), 4), out, false))
        return {};
    return out;
}

String LowerAscii(String text)
{
    // The unsigned char parameter matters: tolower is undefined for negative values, which the
    // bytes of UTF-8 letters would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

String Format(const String& pattern, const String& a)
{
    String out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
            // Every "%s" gets the same text. It goes straight to the output, so a "%s" inside it
            // is not replaced again; any other "%" stays as it is.
            out += a;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}
