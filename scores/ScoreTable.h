// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The top-five table as a menu panel, and what its name box accepts.
#pragma once

#include "Unit1.h"

#include <array>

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
// The table's three sections of the settings file, scores, names and
// difficulties, and the key of each row in them.
inline constexpr const char* ScoreTableSections[3] = {"NejlepsiSkore", "JmenaHracu", "Obtiznost"};
inline constexpr const char* ScoreTableKeys[ScoreTableRows] = {"Prvni", "Druhy", "Treti", "Ctvrty", "Paty"};

// One row of the table: its three cells, as the labels show them.
struct ScoreRow {
    String score;
    String name;
    String difficulty;
};
using ScoreRows = std::array<ScoreRow, ScoreTableRows>;

// The table as the settings file holds it, with the cells a first start shows
// for those it lacks.
ScoreRows TableInFile(const TIniFile& file);
// The table in the labels, and into them.
ScoreRows TableShown(const TForm1& form);
void ShowTable(TForm1& form, const ScoreRows& rows);
// A win saved into the table as the file holds it when the win is saved (a
// second copy of the game may have put its own wins in meanwhile): the row
// goes in at the first row, from the top, whose score is lower than
// finalScore, and the fifth row drops out, as the name box puts a win in. A
// score cell that is no number is passed over. False, and the table as it
// was, when no row is lower.
bool PutInTable(ScoreRows& rows, const ScoreRow& row, int finalScore);

// Shows or hides the table: the heading "Nejlepší Skore:" and its fifteen
// row labels together.
void SetScoreTableVisible(TForm1& form, bool visible);

// Whether the settings file can keep the character in a player's name: it is
// stored in Windows-1250, where anything else would turn into "?".
bool NameBoxAccepts(char32_t character);

// Makes the name box refuse, typed or pasted, every character the settings file
// cannot keep. Run once on the window's name box.
void GuardNameBox(TEdit* box);
