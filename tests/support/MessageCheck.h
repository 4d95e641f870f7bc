// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks a message box text against the lines it must have, each written out
// together with the number of blanks at its two ends.
#pragma once

#include "Strings.h"

#include <QTest>

#include <vector>

struct ExpectedLine {
    const char* text;
    int leading;  // blanks before the first other character
    int trailing; // blanks after the last other character
};

inline int leadingBlanks(const String& line)
{
    const size_t first = line.find_first_not_of(' ');
    return int(first == String::npos ? line.size() : first);
}

inline int trailingBlanks(const String& line)
{
    const size_t last = line.find_last_not_of(' ');
    return int(last == String::npos ? line.size() : line.size() - 1 - last);
}

// The text must be the lines joined by single CRs, with nothing after the last.
inline void CheckMessage(const String& actual, const std::vector<ExpectedLine>& lines)
{
    String expected;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            expected += '\r';
        expected += lines[i].text;
        const String line = lines[i].text;
        if (line.empty())
            continue;
        QCOMPARE(leadingBlanks(line), lines[i].leading);
        QCOMPARE(trailingBlanks(line), lines[i].trailing);
    }
    QCOMPARE(actual, expected);
    QVERIFY(actual.find('\n') == String::npos);
    QVERIFY(FitsWin1250(actual));
}
