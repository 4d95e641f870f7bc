// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The top-five table: showing it in the menu, and a new entry after a won game.
#include "ScoreTable.h"

#include "GameState.h"

namespace {

// Moves rows row..4 of one column one row down; the old row 5 is lost. The
// bottom row moves first, so every cell is copied before it is overwritten.
void shiftDown(TForm1& form, const LabelOfForm (&column)[ScoreTableRows], int row)
{
    for (int below = ScoreTableRows - 1; below > row; --below)
        (form.*column[below])->SetCaption((form.*column[below - 1])->Caption());
}

} // namespace

void SetScoreTableVisible(TForm1& form, bool visible)
{
    form.LabelSkore->SetVisible(visible);
    for (int row = 0; row < ScoreTableRows; ++row) {
        (form.*DifficultyLabels[row])->SetVisible(visible);
        (form.*ScoreLabels[row])->SetVisible(visible);
        (form.*NameLabels[row])->SetVisible(visible);
    }
}

bool NameBoxAccepts(char32_t character)
{
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character == 0 || character > 0x10FFFF || surrogate)
        return false;
    return FitsWin1250(CharToUtf8(character));
}

void GuardNameBox(TEdit* box)
{
    box->AcceptsChar = NameBoxAccepts;
}

void TForm1::btnSkoreClick(TObject*)
{
    if (btnNahrat->Visible())
        return;
    if (LabelSkore->Visible()) {
        SetScoreTableVisible(*this, false);
        Memo->Show();
    } else {
        Memo->Hide();
        MlhovarMemo->Hide();
        MemoHelp->Hide();
        SetScoreTableVisible(*this, true);
    }
}

// Enter puts the final score in at the first row, from the top, whose score is
// lower; rows with the same score stay above the new entry. A score cell that is
// not a number stops the entry with an error before anything changes.
void TForm1::SkoreEditKeyPress(TObject* Sender, char32_t& Key)
{
    if (Key != 13)
        return;
    int row = 0;
    while (row < ScoreTableRows && StrToInt((this->*ScoreLabels[row])->Caption()) >= VysledneBody)
        ++row;
    if (row == ScoreTableRows)
        return;

    shiftDown(*this, ScoreLabels, row);
    (this->*ScoreLabels[row])->SetCaption(IntToStr(Body));
    shiftDown(*this, NameLabels, row);
    (this->*NameLabels[row])->SetCaption(SkoreEdit->Text());
    shiftDown(*this, DifficultyLabels, row);
    for (TRadioButton* difficulty : {rbtnNepic, rbtnMalej, rbtnStredni, rbtnVelkej, rbtnNorek})
        if (difficulty->Checked())
            (this->*DifficultyLabels[row])->SetCaption(difficulty->Caption());

    SkoreEdit->Hide();
    btnUlozClick(Sender);
}
