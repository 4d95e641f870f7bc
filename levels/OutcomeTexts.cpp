// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the player is told when a game ends, and over the bonus screen.
#include "OutcomeTexts.h"

#include "MessageLines.h"

namespace {

const String Win = JoinedByCr({
    "            Bumbal: \"Vyhrál sem... ale to snad bylo jasné! ",
    "                            Vždyť ať je noc, či býlý den      ",
    "                              já jsem stále Mlhovar*.       ",
    "                            Mně víra v pivo nevyhasne!\"      ",
    "",
    " *(Mlhovar - nejlepší jsou v oboru, programátorských notorů!)",
});

const String Loss = JoinedByCr({
    " Vodnak: \"No tak vidíš Bumbale, ",
    "            chlastači maj namále! ",
    "          Pouze toho nechám být, ",
    "          kdo jen PITO bude pít!!! ",
    "",
    " Bumbal: \"Já mám pivas, vždyť to víš, ",
    "              no a to je piva skrýš! ",
    "              Z toho budu žíti jen, ",
    "          než ty kluci z Mlhovar, ",
    "                   neudělaj 3.díl. ",
    "           Pak nastane soudný den! ",
    "           Pak tě navždy pohřbí jíl... ",
});

} // namespace

const String& WinMessage()
{
    return Win;
}

const String& LossMessage()
{
    return Loss;
}

const String& DrawMessage()
{
    static const String text = "------------- Nerozhodně -------------";
    return text;
}

const String& BonusMessage()
{
    static const String text = "--- - ----- Bonus ----- - ---";
    return text;
}
