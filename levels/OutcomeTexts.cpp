// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the player is told when a game ends, and over the bonus screen.
#include "OutcomeTexts.h"

#include "MessageLines.h"

namespace {

const char* const Win = TrMark(
    // TRANSLATORS: message box after a won game: verse, as the stories.
    "            Bumbal: \"Vyhrál sem... ale to snad bylo jasné! \n"
    "                            Vždyť ať je noc, či býlý den      \n"
    "                              já jsem stále Mlhovar*.       \n"
    "                            Mně víra v pivo nevyhasne!\"      \n"
    "\n"
    " *(Mlhovar - nejlepší jsou v oboru, programátorských notorů!)");

const char* const Loss = TrMark(
    // TRANSLATORS: message box after a lost game: verse, as the stories.
    " Vodnak: \"No tak vidíš Bumbale, \n"
    "            chlastači maj namále! \n"
    "          Pouze toho nechám být, \n"
    "          kdo jen PITO bude pít!!! \n"
    "\n"
    " Bumbal: \"Já mám pivas, vždyť to víš, \n"
    "              no a to je piva skrýš! \n"
    "              Z toho budu žíti jen, \n"
    "          než ty kluci z Mlhovar, \n"
    "                   neudělaj 3.díl. \n"
    "           Pak nastane soudný den! \n"
    "           Pak tě navždy pohřbí jíl... ");

} // namespace

String WinMessage()
{
    return BoxText(Win);
}

String LossMessage()
{
    return BoxText(Loss);
}

String DrawMessage()
{
    // TRANSLATORS: message box after a drawn game.
    return BoxText(TrMark("------------- Nerozhodně -------------"));
}

String BonusMessage()
{
    // TRANSLATORS: message box before the bonus picture shown after a win.
    return BoxText(TrMark("--- - ----- Bonus ----- - ---"));
}
