// The top-five table: showing it in the menu, and a new entry after a won game.
#include "ScoreTable.h"

#include "GameState.h"

namespace {

struct Rows {
    TLabel* scores[5];
    TLabel* names[5];
    TLabel* difficulties[5];
};

Rows rowsOf(TForm1& form)
{
    return {{form.LabelSkore1, form.LabelSkore2, form.LabelSkore3, form.LabelSkore4, form.LabelSkore5},
            {form.LabelSName1, form.LabelSName2, form.LabelSName3, form.LabelSName4, form.LabelSName5},
            {form.LabelSObtiz1, form.LabelSObtiz2, form.LabelSObtiz3, form.LabelSObtiz4, form.LabelSObtiz5}};
}

// Moves rows row..4 of one column one row down; the old row 5 is lost. The
// bottom row moves first, so every cell is copied before it is overwritten.
void shiftDown(TLabel* const (&column)[5], int row)
{
    for (int below = 4; below > row; --below)
        column[below]->SetCaption(column[below - 1]->Caption());
}

String utf8Of(char32_t c)
{
    String out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace

void SetScoreTableVisible(TForm1& form, bool visible)
{
    form.LabelSkore->SetVisible(visible);
    const Rows rows = rowsOf(form);
    for (int row = 0; row < 5; ++row) {
        rows.difficulties[row]->SetVisible(visible);
        rows.scores[row]->SetVisible(visible);
        rows.names[row]->SetVisible(visible);
    }
}

bool NameBoxAccepts(char32_t character)
{
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character == 0 || character > 0x10FFFF || surrogate)
        return false;
    return FitsWin1250(utf8Of(character));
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
    const Rows rows = rowsOf(*this);
    int row = 0;
    while (row < 5 && StrToInt(rows.scores[row]->Caption()) >= VysledneBody)
        ++row;
    if (row == 5)
        return;

    shiftDown(rows.scores, row);
    rows.scores[row]->SetCaption(IntToStr(Body));
    shiftDown(rows.names, row);
    rows.names[row]->SetCaption(SkoreEdit->Text());
    shiftDown(rows.difficulties, row);
    for (TRadioButton* difficulty : {rbtnNepic, rbtnMalej, rbtnStredni, rbtnVelkej, rbtnNorek})
        if (difficulty->Checked())
            rows.difficulties[row]->SetCaption(difficulty->Caption());

    SkoreEdit->Hide();
    btnUlozClick(Sender);
}
