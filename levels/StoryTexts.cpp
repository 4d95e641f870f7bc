// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The six stories told between the levels, one message box each.
#include "StoryTexts.h"

#include "MessageLines.h"

namespace {

// Level 1.
const String Story1 = JoinedByCr({
    " Bumbal v poušti krutě pil, ",
    " tam hospoda je poslední   ",
    " -avšak, když se rozední,  ",
    "   on Vodnaka zahlédl!   ",
    "Tuplák patnáctky oklopil  ",
    "   a svého osla vyvedl,     ",
    "    pak nastal lítý boj... ",
});

// Level 2.
const String Story2 = JoinedByCr({
    "    A po prvním vítězství   ",
    "     Vodnaka honil dál.   ",
    "    Strašnými sodomismy     ",
    "     nepřítele častoval!    ",
    "(např. Staneš se udušeným,  ",
    "   po orálu s oslem mým!)    ",
});

// Level 3.
const String Story3 = JoinedByCr({
    "           Druhý boj byl také hladký.   ",
    " Bumbal: \"Cos tu čekal, nějaký spratky? ",
    "              Bojuj trochu jako muž!\"   ",
    " Vodnak: \"Neboj přituhovat bude už...\"",
    " Bumbal: \"Doprdele to je zima!           ",
    "          Když né ty, sklátí mě rýma.\"   ",
});

// Level 4.
const String Story4 = JoinedByCr({
    " Bumbal: \"Všeobecně směrem tvým, ",
    "              já převelice bzdím! ",
    "      Teď zas mlha před tím mráz, ",
    "        zřím jen stěží svůj ocas...\"",
});

// Level 5.
const String Story5 = JoinedByCr({
    "       Bumbal: \"Kam vedeš mě to zas?     ",
    "            Zář hvězd a Slunce jas!?\"     ",
    " Vodnak: \"Jen ty seš na té kráse kaz! ",
    "           Držíš se mě jak slizský plaz.  ",
    "           Ale teď už VEM TĚ ĎAS!\"       ",
});

// Level 6.
const String Story6 = JoinedByCr({
    "      Vodnak: \"Dobrá!  ",
    " Nyní poznáš co znamená, ",
    "   zloba Pyje a zloba má!",
    " Tu smrtelníček nepřežije!\"",
    "   Bumbal: \"Smrtelníček? ",
    "       Vždyť co vypiju já, ",
    "   to celé lidstvo nevypije!\"",
});

} // namespace

const String& StoryMessage(int level)
{
    static const String none;
    switch (level) {
    case 1: return Story1;
    case 2: return Story2;
    case 3: return Story3;
    case 4: return Story4;
    case 5: return Story5;
    case 6: return Story6;
    default: return none;
    }
}
