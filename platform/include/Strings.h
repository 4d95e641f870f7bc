// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text and number helpers of the run-time library.
//
// The game keeps its texts as UTF-8 in memory. Windows-1250 is the code page of
// everything it stores (the settings file); the conversions below are the only
// place where the two meet.
#pragma once

#include <string>

using String = std::string;

// Decimal text, a minus sign for negative numbers.
String IntToStr(long long value);

// Decimal text (optional sign, or hexadecimal with a leading "$") to a signed
// 32-bit integer. Raises Exception "'%s' is not a valid integer value" for
// anything else, including numbers outside the 32-bit range.
int StrToInt(const String& text);

// Like StrToInt, but reports failure instead of raising.
bool TryStrToInt(const String& text, int& value);

// UTF-8 to Windows-1250; a character the code page cannot hold becomes "?".
// The C1 controls U+0081, U+0083, U+0088, U+0090 and U+0098 become the five
// bytes that Windows-1250 leaves undefined (and Win1250ToUtf8 reads them back).
std::string Utf8ToWin1250(const String& text);
// Windows-1250 to UTF-8 (every byte has a meaning, so this never fails).
String Win1250ToUtf8(const std::string& bytes);
// True when every character of the UTF-8 text exists in Windows-1250.
bool FitsWin1250(const String& text);
// One character as UTF-8; empty for a surrogate or a number beyond U+10FFFF.
String CharToUtf8(char32_t character);
// The text with the letters A to Z made small; every other byte stays.
String LowerAscii(String text);

// The text with every %s replaced, in order, by the arguments.
String Format(const String& pattern, const String& a);
