// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The six stories told between the levels, one message box each.
#include "StoryTexts.h"

#include "MessageLines.h"

namespace {

// Level 1.
const char* const Story1 = TrMark(
    // TRANSLATORS: the story before level 1, in a message box: verse that rhymes
    // and scans, about as many lines as the Czech; leading spaces centre the lines.
    " Bumbal v poušti krutě pil, \n"
    " tam hospoda je poslední   \n"
    " -avšak, když se rozední,  \n"
    "   on Vodnaka zahlédl!   \n"
    "Tuplák patnáctky oklopil  \n"
    "   a svého osla vyvedl,     \n"
    "    pak nastal lítý boj... ");

// Level 2.
const char* const Story2 = TrMark(
    // TRANSLATORS: the story before level 2, in a message box: verse that rhymes
    // and scans, about as many lines as the Czech; leading spaces centre the lines.
    "    A po prvním vítězství   \n"
    "     Vodnaka honil dál.   \n"
    "    Strašnými sodomismy     \n"
    "     nepřítele častoval!    \n"
    "(např. Staneš se udušeným,  \n"
    "   po orálu s oslem mým!)    ");

// Level 3.
const char* const Story3 = TrMark(
    // TRANSLATORS: the story before level 3, in a message box: verse that rhymes
    // and scans, about as many lines as the Czech; leading spaces centre the lines.
    "           Druhý boj byl také hladký.   \n"
    " Bumbal: \"Cos tu čekal, nějaký spratky? \n"
    "              Bojuj trochu jako muž!\"   \n"
    " Vodnak: \"Neboj přituhovat bude už...\"\n"
    " Bumbal: \"Doprdele to je zima!           \n"
    "          Když né ty, sklátí mě rýma.\"   ");

// Level 4.
const char* const Story4 = TrMark(
    // TRANSLATORS: the story before level 4, in a message box: verse that rhymes
    // and scans, about as many lines as the Czech; leading spaces centre the lines.
    " Bumbal: \"Všeobecně směrem tvým, \n"
    "              já převelice bzdím! \n"
    "      Teď zas mlha před tím mráz, \n"
    "        zřím jen stěží svůj ocas...\"");

// Level 5.
const char* const Story5 = TrMark(
    // TRANSLATORS: the story before level 5, in a message box: verse that rhymes
    // and scans, about as many lines as the Czech; leading spaces centre the lines.
    "       Bumbal: \"Kam vedeš mě to zas?     \n"
    "            Zář hvězd a Slunce jas!?\"     \n"
    " Vodnak: \"Jen ty seš na té kráse kaz! \n"
    "           Držíš se mě jak slizský plaz.  \n"
    "           Ale teď už VEM TĚ ĎAS!\"       ");

// Level 6.
const char* const Story6 = TrMark(
    // TRANSLATORS: the story before level 6, in a message box: verse that rhymes
    // and scans, about as many lines as the Czech; leading spaces centre the lines.
    "      Vodnak: \"Dobrá!  \n"
    " Nyní poznáš co znamená, \n"
    "   zloba Pyje a zloba má!\n"
    " Tu smrtelníček nepřežije!\"\n"
    "   Bumbal: \"Smrtelníček? \n"
    "       Vždyť co vypiju já, \n"
    "   to celé lidstvo nevypije!\"");

} // namespace

String StoryMessage(int level)
{
    const char* const stories[] = {Story1, Story2, Story3, Story4, Story5, Story6};
    if (level < 1 || level > 6)
        return "";
    return BoxText(stories[level - 1]);
}
