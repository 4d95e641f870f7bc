// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Small helpers for tests that play the game in a GameFixture: the field's
// corner, starting a game from the menu, a tick, and shooting a drink with a
// real mouse click.
#pragma once

#include "GameFixture.h"
#include "Peers.h"

#include <QTest>

#include <algorithm>

// The play field's top-left corner: the villain's picture.
inline int FieldV()
{
    return Form1->Vodnak->Left();
}

inline int FieldT()
{
    return Form1->Vodnak->Top();
}

// "Start" clicked on the menu, with the quick game ticked or not. The sounds
// and boxes of the start are forgotten afterwards.
inline void StartGame(GameFixture& game, bool quick)
{
    game.form().CheckBoxRR->SetChecked(quick);
    QTest::mouseClick(WidgetOf(game.form().btnPrvni), Qt::LeftButton);
    game.sounds.clear();
    game.dialogs.clear();
}

// One frame tick, run the way the frame timer runs it.
inline void Tick(GameFixture& game)
{
    Application->Dispatch(game.form().Timer1, [&] { game.form().Timer1Timer(game.form().Timer1, 1); });
}

// A client point on the part of the drink that the villain's and the hero's
// pictures leave uncovered, or false when none is.
inline bool ShootablePoint(const TGIFImage* drink, int& x, int& y)
{
    const int left = std::max(drink->Left(), FieldV() + 100);
    const int right = std::min(drink->Left() + drink->Width(), FieldV() + 580);
    if (left >= right)
        return false;
    x = (left + right) / 2;
    y = drink->Top() + drink->Height() / 2;
    return true;
}

// Clicks the drink where it can be seen; false when no part of it can.
inline bool Shoot(GameFixture& game, const TGIFImage* drink)
{
    int x = 0, y = 0;
    if (!ShootablePoint(drink, x, y))
        return false;
    game.clickAt(x, y);
    return true;
}

// Puts a drink at a place relative to the field's corner.
inline void Place(TControl* sprite, int dx, int dy)
{
    sprite->SetBounds(FieldV() + dx, FieldT() + dy, sprite->Width(), sprite->Height());
}

// The player's own picture set in use, with the villain's own picture loaded;
// returns that picture, to tell it from a level's.
inline QImage UseOwnPictures(TForm1& f)
{
    VlastniObrazky = true;
    CestaVodnak = "./img/vlastni/vodnak.jpg";
    f.Vodnak->Picture.LoadFromFile(CestaVodnak);
    return PlatformSide::data(f.Vodnak)->picture();
}

// The difficulty button with this caption ("Nepíč" ... "Norek").
inline TRadioButton* DifficultyNamed(TForm1& f, const QString& caption)
{
    for (TRadioButton* button : {f.rbtnNepic, f.rbtnMalej, f.rbtnStredni, f.rbtnVelkej, f.rbtnNorek})
        if (QString::fromStdString(button->Caption()) == caption)
            return button;
    return nullptr;
}
