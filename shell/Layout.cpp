// The layout pass: the 680 x 420 field in the middle of the client area, the
// menu controls at fixed offsets from the menu picture. Nothing is scaled.
#include "GameState.h"
#include "Layout.h"
#include "Random.h"
#include "Unit1.h"

bool LayoutPlacesSpritesAfresh = false;

namespace {

constexpr int MinOuterHeight = 447;
constexpr int MinOuterWidth = 688;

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
    moveTo(Pozadi, V + Field::BackgroundOffset, T);
    moveTo(imgMenu, V, T);
    if (LayoutPlacesSpritesAfresh) {
        moveTo(Tuplak, V + Field::MugStart, T + Field::MugTop);
        moveTo(Pito1, V + Field::LaunchColumn, T + 200 + Random(100));
        moveTo(Pito2, Pito1->Left(), T + 300 + Random(100));
        moveTo(Pito3, Pito1->Left(), T + 100 + Random(100));
        moveTo(Pito4, Pito1->Left(), T + Random(100));
        moveTo(Pito5, Pito1->Left(), T + 150 + Random(100));
    } else {
        for (TControl* sprite : std::initializer_list<TControl*>{Tuplak, Pito1, Pito2, Pito3, Pito4, Pito5})
            moveBy(sprite, V - oldV, T - oldT);
    }

    const int M = imgMenu->Left();
    const int N = imgMenu->Top();
    moveTo(Memo, M + 128, N + 27);
    moveTo(MlhovarMemo, M + 120, N + 24);
    moveTo(MemoHelp, M + 144, N + 43);
    moveTo(btnPrvni, M + 176, N + 288);
    moveTo(btnVlastni, M + 176, N + 320);
    moveTo(btnSkore, M + 176, N + 352);
    moveTo(CheckBoxRR, M + 176, N + 265);
    moveTo(SkoreEdit, M + 272, N + 216);
    moveTo(LabelObtiznost, M + 280, N + 248);
    moveTo(rbtnNepic, M + 296, N + 280);
    moveTo(rbtnMalej, M + 296, N + 304);
    moveTo(rbtnStredni, M + 296, N + 328);
    moveTo(rbtnVelkej, M + 296, N + 352);
    moveTo(rbtnNorek, M + 296, N + 376);
    moveTo(btnDalsi, M + 296, N + 392);
    moveTo(CheckBoxZvuk, M + 428, N + 265);
    moveTo(btnMlhovar, M + 416, N + 288);
    moveTo(btnHelp, M + 416, N + 320);
    moveTo(btnKonec, M + 416, N + 352);
    moveTo(LabelCesty, M + 288, N + 16);
    moveTo(VodnakEdit, M + 208, N + 144);
    moveTo(BumbalEdit, M + 208, N + 176);
    moveTo(PitoEdit, M + 208, N + 80);
    moveTo(PozadiEdit, M + 208, N + 112);
    moveTo(TuplakEdit, M + 208, N + 48);
    moveTo(btnNahrat, M + 296, N + 216);
    moveTo(LabelSkore, M + 256, N + 32);
    TLabel* scores[] = {LabelSkore1, LabelSkore2, LabelSkore3, LabelSkore4, LabelSkore5};
    TLabel* names[] = {LabelSName1, LabelSName2, LabelSName3, LabelSName4, LabelSName5};
    TLabel* difficulties[] = {LabelSObtiz1, LabelSObtiz2, LabelSObtiz3, LabelSObtiz4, LabelSObtiz5};
    for (int row = 0; row < 5; ++row)
        moveTo(scores[row], M + 328, N + 80 + 32 * row);
    for (int row = 0; row < 5; ++row)
        moveTo(names[row], M + 376, N + 80 + 32 * row);
    for (int row = 0; row < 5; ++row)
        moveTo(difficulties[row], M + 228, N + 80 + 32 * row);
    for (TImage* end : {ImgKonec1, ImgKonec2, ImgKonec3, ImgKonec4, ImgKonec5})
        moveTo(end, M + 42, N + 8);
}
