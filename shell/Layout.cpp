// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The layout pass: the 680 x 420 field in the middle of the client area, the
// menu controls at fixed offsets from the menu picture. Nothing is scaled.
#include "GameState.h"
#include "MenuPlaces.h"
#include "Random.h"
#include "ScoreTable.h"
#include "Unit1.h"
#include "WindowSize.h"
#include "Zoom.h"

#include <algorithm>
#include <utility>

namespace {

void moveTo(TControl* control, int left, int top)
{
    control->SetBounds(left, top, control->Width(), control->Height());
}

void moveBy(TControl* control, int dx, int dy)
{
    moveTo(control, control->Left() + dx, control->Top() + dy);
}

} // namespace

void TForm1::FormResize(TObject*)
{
    SetFormStyle(WindowState() == TWindowState::Maximized ? TFormStyle::Normal : TFormStyle::StayOnTop);

    // The minimum outer size is the window manager's to keep: a size hint,
    // never a resize from here (a resize would fight a smaller screen).
    SetConstraints({MinOuterWidth, MinOuterHeight});

    const int oldV = Vodnak->Left();
    const int oldT = Vodnak->Top();
    moveTo(Vodnak, ClientWidth() / 2 - Field::Width / 2, ClientHeight() / 2 - Field::Height / 2);
    const int V = Vodnak->Left();
    const int T = Vodnak->Top();
    Randomize();

    moveTo(Bumbal, V + Field::HeroOffset, T);
    moveTo(Pozadi, V + Field::BackgroundLeft, T);
    moveTo(imgMenu, V, T);
    // The mug and the drinks keep their places relative to the villain, so a
    // game in progress goes on exactly as it was (the start-up pass puts them
    // at their starting places itself).
    for (TControl* sprite : std::initializer_list<TControl*>{Tuplak, Pito1, Pito2, Pito3, Pito4, Pito5})
        moveBy(sprite, V - oldV, T - oldT);

    // In full screen the status is drawn centred in the band above the field,
    // or along the field's top edge where there is no room above.
    if (T >= StatusBandHeight)
        SetCaptionBand(0, (T - StatusBandHeight) / 2, ClientWidth(), StatusBandHeight);
    else
        SetCaptionBand(V, std::max(T, 0), Field::Width, StatusBandHeight);

    const int M = imgMenu->Left();
    const int N = imgMenu->Top();
    const auto place = [M, N](TControl* control, MenuPlace at) { moveTo(control, M + at.left, N + at.top); };
    place(Memo, MenuAt::Memo);
    place(MlhovarMemo, MenuAt::MlhovarMemo);
    place(MemoHelp, MenuAt::MemoHelp);
    place(btnPrvni, MenuAt::btnPrvni);
    place(btnVlastni, MenuAt::btnVlastni);
    place(btnSkore, MenuAt::btnSkore);
    place(CheckBoxRR, MenuAt::CheckBoxRR);
    place(SkoreEdit, MenuAt::SkoreEdit);
    place(LabelObtiznost, MenuAt::LabelObtiznost);
    place(rbtnNepic, MenuAt::rbtnNepic);
    place(rbtnMalej, MenuAt::rbtnMalej);
    place(rbtnStredni, MenuAt::rbtnStredni);
    place(rbtnVelkej, MenuAt::rbtnVelkej);
    place(rbtnNorek, MenuAt::rbtnNorek);
    place(btnDalsi, MenuAt::btnDalsi);
    place(CheckBoxZvuk, MenuAt::CheckBoxZvuk);
    place(btnMlhovar, MenuAt::btnMlhovar);
    place(btnHelp, MenuAt::btnHelp);
    place(btnKonec, MenuAt::btnKonec);
    place(LabelCesty, MenuAt::LabelCesty);
    place(VodnakEdit, MenuAt::VodnakEdit);
    place(BumbalEdit, MenuAt::BumbalEdit);
    place(PitoEdit, MenuAt::PitoEdit);
    place(PozadiEdit, MenuAt::PozadiEdit);
    place(TuplakEdit, MenuAt::TuplakEdit);
    place(btnNahrat, MenuAt::btnNahrat);
    place(ComboBoxJazyk, MenuAt::ComboBoxJazyk);
    place(btnNastaveni, MenuAt::btnNastaveni);
    place(LabelNastaveni, MenuAt::LabelNastaveni);
    const std::pair<TControl*, TControl*> optionRows[] = {
        {LabelHudba, ComboBoxHudba}, {LabelEfekty, ComboBoxEfekty}, {LabelRychlost, ComboBoxRychlost}};
    for (int row = 0; row < 3; ++row) {
        moveTo(optionRows[row].first, M + MenuAt::OptionLabel.left,
            N + MenuAt::OptionLabel.top + MenuAt::OptionRowStep * row);
        moveTo(optionRows[row].second, M + MenuAt::OptionBox.left,
            N + MenuAt::OptionBox.top + MenuAt::OptionRowStep * row);
    }
    TControl* const optionChecks[] = {CheckBoxVetsiZasah, CheckBoxAsistence, CheckBoxPlynule, CheckBoxCelaObrazovka};
    for (int row = 0; row < 4; ++row)
        moveTo(
            optionChecks[row], M + MenuAt::OptionCheck.left, N + MenuAt::OptionCheck.top + MenuAt::OptionRowStep * row);
    place(LabelMimoSkore, MenuAt::LabelMimoSkore);
    place(LabelSkore, MenuAt::LabelSkore);
    for (int row = 0; row < ScoreTableRows; ++row)
        moveTo(this->*ScoreLabels[row], M + MenuAt::ScoreCell.left,
            N + MenuAt::ScoreCell.top + MenuAt::ScoreRowStep * row);
    for (int row = 0; row < ScoreTableRows; ++row)
        moveTo(
            this->*NameLabels[row], M + MenuAt::NameCell.left, N + MenuAt::NameCell.top + MenuAt::ScoreRowStep * row);
    for (int row = 0; row < ScoreTableRows; ++row)
        moveTo(this->*DifficultyLabels[row], M + MenuAt::DifficultyCell.left,
            N + MenuAt::DifficultyCell.top + MenuAt::ScoreRowStep * row);
    for (TImage* end : {ImgKonec1, ImgKonec2, ImgKonec3, ImgKonec4, ImgKonec5})
        place(end, MenuAt::ImgKonec);
}
