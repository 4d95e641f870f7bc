// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shooting a drink: the level clock scores the hit, and the drink is thrown
// again from the villain at a new height.
#include "GameState.h"
#include "Random.h"
#include "Unit1.h"

namespace {

// A new height from 0 to 394: a 25-pixel drink always lies inside the field.
constexpr int HeightChoices = 395;

void shoot(TForm1& form, TGIFImage* drink, TObject* Sender)
{
    if (!GameRunning(form))
        return; // no game running, or paused
    Zasah = true;
    form.KterejLevelClick(Sender);
    drink->SetLeft(form.Vodnak->Left() + Field::LaunchColumn);
    Randomize();
    drink->SetTop(form.Vodnak->Top() + Random(HeightChoices));
}

} // namespace

void TForm1::Pito1Click(TObject* Sender)
{
    shoot(*this, Pito1, Sender);
}

void TForm1::Pito2Click(TObject* Sender)
{
    shoot(*this, Pito2, Sender);
}

void TForm1::Pito3Click(TObject* Sender)
{
    shoot(*this, Pito3, Sender);
}

void TForm1::Pito4Click(TObject* Sender)
{
    shoot(*this, Pito4, Sender);
}

void TForm1::Pito5Click(TObject* Sender)
{
    shoot(*this, Pito5, Sender);
}
