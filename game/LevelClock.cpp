// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The level clock: scores a hit, moves the game on to the next level when the
// level's time is up, and gives the verdict at the end of level 6.
#include "GameState.h"
#include "Sound.h"
#include "Unit1.h"

namespace {

struct LevelRule {
    int push;        // pixels the mug moves towards the hero on a hit
    int norekPoints; // points for a hit on "Norek"
    int points;      // points for a hit on any other difficulty
    int nextTime;    // seconds of the next level
};

constexpr LevelRule LevelRules[6] = {
    {4, 2, 1, 30},
    {5, 3, 2, 30},
    {6, 3, 2, 30},
    {7, 4, 3, 20},
    {8, 4, 3, 20},
    {9, 5, 4, 0},
};

} // namespace

void TForm1::KterejLevelClick(TObject* Sender)
{
    if (Zasah && CheckBoxZvuk->Checked() && GameRunning(*this))
        sndPlaySound(".\\snd\\bum.wav", SND_ASYNC);

    const int mugCap = Bumbal->Left() - Field::MugCapFromHero;
    if (Tuplak->Left() > mugCap && Zasah) {
        Body = Body + 1;
        Tuplak->SetLeft(mugCap);
    }

    if (Level < 1 || Level > 6)
        return;
    const int level = Level;
    const LevelRule& rule = LevelRules[level - 1];

    if (Zasah) {
        Tuplak->SetLeft(Tuplak->Left() + rule.push);
        Body = Body + (rbtnNorek->Checked() ? rule.norekPoints : rule.points);
    }
    Zasah = false;

    if (Cas <= 0) {
        if (level == 6) {
            const int verdictLine = Vodnak->Left() + Field::MugStart;
            if (Tuplak->Left() == verdictLine)
                NerozhodneClick(Sender);
            if (Tuplak->Left() > verdictLine)
                VyhraClick(Sender);
            if (Tuplak->Left() < verdictLine)
                ProhraClick(Sender);
            return;
        }
        Level = level + 1;
        switch (Level) {
        case 2: btnLevel2Click(Sender); break;
        case 3: btnLevel3Click(Sender); break;
        case 4: btnLevel4Click(Sender); break;
        case 5: btnLevel5Click(Sender); break;
        case 6: btnLevel6Click(Sender); break;
        }
        Cas = rule.nextTime;
    }

    // The drink of the next level waits beside the villain from now on.
    TGIFImage* revealed[] = {Pito2, Pito3, Pito4, Pito5};
    if (level <= 4)
        revealed[level - 1]->Show();
}
