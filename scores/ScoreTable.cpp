// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The top-five table: showing it in the menu, and a new entry after a won game.
#include "ScoreTable.h"

#include "GameState.h"
#include "Language.h"

namespace {

// Moves rows row..4 of one column one row down; the old row 5 is lost. The
// bottom row moves first, so every cell is copied before it is overwritten.
void shiftDown(TForm1& form, const LabelOfForm (&column)[ScoreTableRows], int row)
{
    for (int below = ScoreTableRows - 1; below > row; --below)
        (form.*column[below])->SetCaption((form.*column[below - 1])->Caption());
}

} // namespace

ScoreRows TableInFile(const TIniFile& file)
{
    ScoreRows rows;
    for (int row = 0; row < ScoreTableRows; ++row) {
        const bool first = row == 0;
        rows[row].score = file.ReadString(ScoreTableSections[0], ScoreTableKeys[row], first ? "1" : "0");
        rows[row].name = file.ReadString(ScoreTableSections[1], ScoreTableKeys[row],
            first ? "Rybin a Kotel"
                  // TRANSLATORS: "prázdno": the name in an empty row of the top-five table, a label of
                  // 98 px, Comic Sans MS 16 px. "obtížnost": the difficulty of an empty row, 40 px,
                  // right-aligned, same font. Both stay Czech in the settings file.
                  : TrMarkIn("score table", "prázdno"));
    }
    for (int row = 0; row < ScoreTableRows; ++row)
        rows[row].difficulty = file.ReadString(
            ScoreTableSections[2], ScoreTableKeys[row], row == 0 ? "Mlhovar" : TrMark("obtížnost"));
    return rows;
}

ScoreRows TableShown(const TForm1& form)
{
    ScoreRows rows;
    for (int row = 0; row < ScoreTableRows; ++row)
        rows[row] = {(form.*ScoreLabels[row])->Caption(), (form.*NameLabels[row])->Caption(),
            (form.*DifficultyLabels[row])->Caption()};
    return rows;
}

void ShowTable(TForm1& form, const ScoreRows& rows)
{
    for (int row = 0; row < ScoreTableRows; ++row)
        (form.*ScoreLabels[row])->SetCaption(rows[row].score);
    for (int row = 0; row < ScoreTableRows; ++row)
        (form.*NameLabels[row])->SetCaption(rows[row].name);
    for (int row = 0; row < ScoreTableRows; ++row)
        (form.*DifficultyLabels[row])->SetCaption(rows[row].difficulty);
}

bool PutInTable(ScoreRows& rows, const ScoreRow& row, int finalScore)
{
    for (int at = 0; at < ScoreTableRows; ++at) {
        int score = 0;
        if (!TryStrToInt(rows[at].score, score) || score >= finalScore)
            continue;
        for (int below = ScoreTableRows - 1; below > at; --below)
            rows[below] = rows[below - 1];
        rows[at] = row;
        return true;
    }
    return false;
}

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
        SetOptionsVisible(false);
        SetScoreTableVisible(*this, true);
    }
}

// Enter puts the final score in at the first row, from the top, whose score is
// lower; rows with the same score stay above the new entry. A score cell that is
// not a number stops the entry with an error before anything changes. The save
// that follows puts the new row into the table as the file then holds it.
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

    wonEntry_ = WonEntry{VysledneBody, (this->*ScoreLabels[row])->Caption(), (this->*NameLabels[row])->Caption(),
        (this->*DifficultyLabels[row])->Caption()};

    SkoreEdit->Hide();
    btnUlozClick(Sender);
}
