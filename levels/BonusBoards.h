// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The difficulty's name on each bonus picture's board, sign or banner.
#pragma once

class TForm1;

// Writes on each of the five bonus pictures the name of its difficulty as
// that difficulty's radio button shows it, in the language chosen now.
void WriteBonusBoards(TForm1& form);
