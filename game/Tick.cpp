// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame tick (every 50 ms) and the countdown (every second) of a running
// game.
#include "GameState.h"
#include "Unit1.h"

#include <optional>

namespace {

// Each drink's step per tick, as an offset from the speed S; no value: the
// drink neither moves nor is tested in that level.
using Steps = std::optional<int>[5];
constexpr std::nullopt_t Still = std::nullopt;
const Steps Movement[6] = {
    {0, Still, Still, Still, Still}, // level 1
    {1, 0, Still, Still, Still},     // level 2
    {-1, 1, 0, Still, Still},        // level 3
    {-1, 1, 0, 1, Still},            // level 4
    {-1, 0, 1, 1, 0},                // level 5
    {1, 1, 0, 2, 1},                 // level 6
};

} // namespace

void TForm1::Timer1Timer(TObject* Sender, int)
{
    // 1. Loss check. A loss ends the game, and with it this tick.
    if (Tuplak->Left() < Vodnak->Left() + Field::LossLine) {
        ProhraClick(Sender);
        if (!GameRunning(*this))
            return;
    }

    // 2. Status caption, with the difficulty name of the previous tick.
    SetCaption(StatusCaption());

    // 3. Time-out: the level clock moves on to the next level or gives the
    //    verdict. A verdict ends the game, and with it this tick.
    if (Cas <= 0) {
        Cas = 0;
        Zasah = false;
        KterejLevelClick(Sender);
        if (!GameRunning(*this))
            return;
    }

    // 4. Speed and difficulty name, for the level as it is now.
    const std::pair<TRadioButton*, int> difficulties[] = {
        {rbtnNepic, 0}, {rbtnMalej, 1}, {rbtnStredni, 2}, {rbtnVelkej, 3}, {rbtnNorek, 5}};
    for (const auto& [button, increment] : difficulties) {
        if (button->Checked()) {
            Rychlost = Level + increment;
            NazevObtiznosti = button->Caption();
        }
    }

    // 5. The level's drinks fly towards the hero; each one that has arrived
    //    pulls the mug one pixel towards the villain instead.
    if (Level < 1 || Level > 6)
        return;
    const int arrivalLine = Vodnak->Left() + Field::ArrivalLine;
    TGIFImage* drinks[] = {Pito1, Pito2, Pito3, Pito4, Pito5};
    for (int i = 0; i < 5; ++i) {
        const std::optional<int>& step = Movement[Level - 1][i];
        if (!step)
            continue;
        if (drinks[i]->Left() < arrivalLine)
            drinks[i]->SetLeft(drinks[i]->Left() + Rychlost + *step);
        else
            Tuplak->SetLeft(Tuplak->Left() - 1);
    }
}

void TForm1::CasovacTimer(TObject*)
{
    Cas = Cas - 1;
}
