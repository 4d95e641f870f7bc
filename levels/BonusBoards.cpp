// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bonus pictures are drawn with blank boards; the difficulty's name is
// written on them when they are shown, in the player's language, each in the
// manner of its picture: chalk on the pub's blackboard, brown paint on the
// garden's wooden sign, white letters on the blue ribbon, gold in the laurel
// wreath, and glowing gold capitals under the fireworks. The places and
// sizes are those of the boards in tools/assets/bonus.py.
#include "BonusBoards.h"

#include "Unit1.h"

namespace {

constexpr TColor Ink = 0x141414;
constexpr TColor Brown = 0x0C1E3A;     // #3a1e0c
constexpr TColor GoldLight = 0xB0F6FF; // #fff6b0
constexpr TColor Gold = 0x3AD2FF;      // #ffd23a
constexpr TColor GoldDark = 0x108AC8;  // #c88a10
constexpr TColor GoldGlow = 0x00B0FF;  // #ffb000

TWriting chalkboard()
{
    TWriting writing;
    writing.Lettering = TLettering::Chalk;
    writing.CenterX = 135;
    writing.Baseline = 118;
    writing.Width = 116;
    writing.Height = 64;
    writing.Size = 30;
    writing.Tilt = -2;
    return writing;
}

TWriting woodenSign()
{
    TWriting writing;
    writing.CenterX = 81;
    writing.Baseline = 185;
    writing.Width = 138;
    writing.Height = 44;
    writing.Size = 28;
    writing.Fill = {Brown};
    return writing;
}

TWriting ribbon()
{
    TWriting writing;
    writing.CenterX = 296;
    writing.Baseline = 354;
    writing.Width = 280;
    writing.Height = 46;
    writing.Size = 34;
    writing.Fill = {clWhite};
    writing.Outline = Ink;
    writing.OutlineWidth = 5;
    return writing;
}

TWriting laurel()
{
    TWriting writing;
    writing.CenterX = 176;
    writing.Baseline = 124;
    writing.Width = 210;
    writing.Height = 80;
    writing.Size = 36;
    writing.Fill = {GoldLight, Gold, GoldDark};
    writing.Outline = Ink;
    writing.OutlineWidth = 5;
    return writing;
}

TWriting fireworks()
{
    TWriting writing;
    writing.CenterX = 296;
    writing.Baseline = 385;
    writing.Width = 560;
    writing.Height = 70;
    writing.Size = 62;
    writing.Capitals = true;
    writing.LetterSpacing = 6;
    writing.Fill = {GoldLight, Gold, GoldDark};
    writing.Outline = Ink;
    writing.OutlineWidth = 7;
    writing.Glow = GoldGlow;
    writing.GlowWidth = 10;
    return writing;
}

} // namespace

void WriteBonusBoards(TForm1& form)
{
    const struct {
        TImage* picture;
        TRadioButton* difficulty;
        TWriting writing;
    } boards[] = {
        {form.ImgKonec1, form.rbtnNepic, chalkboard()},
        {form.ImgKonec2, form.rbtnMalej, woodenSign()},
        {form.ImgKonec3, form.rbtnStredni, ribbon()},
        {form.ImgKonec4, form.rbtnVelkej, laurel()},
        {form.ImgKonec5, form.rbtnNorek, fireworks()},
    };
    for (const auto& board : boards) {
        TWriting writing = board.writing;
        writing.Text = board.difficulty->Shown(board.difficulty->Caption());
        if (writing.Text != board.picture->Picture.WrittenText())
            board.picture->Picture.SetWriting(writing);
    }
}
