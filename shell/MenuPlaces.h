// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the menu's controls sit, measured from the top left corner of the menu
// picture. The window's design puts them there (the picture then stands at the
// corner of the client area), and the layout pass puts them there again, next
// to the picture, whenever the window changes size. Nothing is scaled.
#pragma once

struct MenuPlace {
    int left;
    int top;
};

namespace MenuAt {

constexpr MenuPlace btnPrvni{176, 288};
constexpr MenuPlace btnVlastni{176, 320};
constexpr MenuPlace btnSkore{176, 352};
constexpr MenuPlace CheckBoxRR{176, 265};
constexpr MenuPlace SkoreEdit{272, 216};
constexpr MenuPlace LabelObtiznost{280, 248};
constexpr MenuPlace rbtnNepic{296, 280};
constexpr MenuPlace rbtnMalej{296, 304};
constexpr MenuPlace rbtnStredni{296, 328};
constexpr MenuPlace rbtnVelkej{296, 352};
constexpr MenuPlace rbtnNorek{296, 376};
constexpr MenuPlace btnDalsi{296, 392};
constexpr MenuPlace CheckBoxZvuk{428, 265};
constexpr MenuPlace btnMlhovar{416, 288};
constexpr MenuPlace btnHelp{416, 320};
constexpr MenuPlace btnKonec{416, 352};
constexpr MenuPlace LabelCesty{288, 16};
constexpr MenuPlace TuplakEdit{208, 48};
constexpr MenuPlace PitoEdit{208, 80};
constexpr MenuPlace PozadiEdit{208, 112};
constexpr MenuPlace VodnakEdit{208, 144};
constexpr MenuPlace BumbalEdit{208, 176};
constexpr MenuPlace btnNahrat{296, 216};
constexpr MenuPlace LabelSkore{256, 32};
constexpr MenuPlace ImgKonec{42, 8}; // every end picture
// The language chooser, on the parchment below "Konec".
constexpr MenuPlace ComboBoxJazyk{422, 388};

// The top-five table: the first row's cells; each further row lies lower.
constexpr MenuPlace ScoreCell{328, 80};
constexpr MenuPlace NameCell{376, 80};
constexpr int ScoreRowStep = 32;
// The difficulty cells are designed 30 px further right than the layout pass
// puts them; only the layout's place is ever seen.
constexpr MenuPlace DifficultyCell{228, 80};
constexpr int DifficultyCellDesignLeft = 258;

// The options panel's button, on the parchment below "Skore"; its panel in
// the middle: the title, three rows of a label and its list box on the left,
// four check boxes on the right in the same rows (a little lower, so that
// a screen reader reads each row from the left), and the note below them.
constexpr MenuPlace btnNastaveni{176, 384};
constexpr MenuPlace LabelNastaveni{152, 28}; // centred over the rows
constexpr MenuPlace OptionLabel{152, 72};    // the first row's label
constexpr MenuPlace OptionBox{256, 74};      // the first row's list box
constexpr MenuPlace OptionCheck{364, 75};    // the first check box
constexpr int OptionRowStep = 32;
constexpr MenuPlace LabelMimoSkore{136, 200};

// The three text panels sit a little off their design places once laid out.
constexpr MenuPlace Memo{128, 27};
constexpr MenuPlace MlhovarMemo{120, 24};
constexpr MenuPlace MemoHelp{144, 43};

} // namespace MenuAt
