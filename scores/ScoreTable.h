// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The top-five table as a menu panel, and what its name box accepts.
#pragma once

#include "Unit1.h"

// The table's fifteen labels, one column each, the best row first. They are
// members of the window: the design creates them through these, the start-up
// pass, saving, the layout pass and the table itself reach them the same way.
constexpr int ScoreTableRows = 5;
using LabelOfForm = TLabel* TForm1::*;
inline constexpr LabelOfForm ScoreLabels[ScoreTableRows] = {
    &TForm1::LabelSkore1, &TForm1::LabelSkore2, &TForm1::LabelSkore3, &TForm1::LabelSkore4, &TForm1::LabelSkore5};
inline constexpr LabelOfForm NameLabels[ScoreTableRows] = {
    &TForm1::LabelSName1, &TForm1::LabelSName2, &TForm1::LabelSName3, &TForm1::LabelSName4, &TForm1::LabelSName5};
inline constexpr LabelOfForm DifficultyLabels[ScoreTableRows] = {
    &TForm1::LabelSObtiz1, &TForm1::LabelSObtiz2, &TForm1::LabelSObtiz3, &TForm1::LabelSObtiz4, &TForm1::LabelSObtiz5};
// The key of each row in the table's three sections of the settings file.
inline constexpr const char* ScoreTableKeys[ScoreTableRows] = {"Prvni", "Druhy", "Treti", "Ctvrty", "Paty"};

// Shows or hides the table: the heading "Nejlepší Skore:" and its fifteen
// row labels together.
void SetScoreTableVisible(TForm1& form, bool visible);

// Whether the settings file can keep the character in a player's name: it is
// stored in Windows-1250, where anything else would turn into "?".
bool NameBoxAccepts(char32_t character);

// Makes the name box refuse, typed or pasted, every character the settings file
// cannot keep. Run once on the window's name box.
void GuardNameBox(TEdit* box);
