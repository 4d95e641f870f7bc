// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's design values: every control with its kind, place, size,
// caption, visibility, font and handler, created in stacking order.
#include "Unit1.h"

#include "Language.h"
#include "MemoTexts.h"
#include "MenuPlaces.h"
#include "ScoreTable.h"

TForm1* Form1 = nullptr;

namespace {

constexpr TColor MenuOrange = 2261965; // RGB(205, 131, 34)

TFont comic(int height, bool bold = false, TColor color = clWindowText)
{
    return TFont{"Comic Sans MS", height, bold, color};
}

template <class Control>
Control* make(TForm* form, const char* name, int left, int top, int width, int height, bool visible)
{
    auto* control = new Control(form, name);
    control->SetBounds(left, top, width, height);
    control->SetVisible(visible);
    return control;
}

template <class Control>
Control* captioned(
    TForm* form, const char* name, int left, int top, int width, int height, const char* caption, bool visible)
{
    Control* control = make<Control>(form, name, left, top, width, height, visible);
    control->SetCaption(caption);
    return control;
}

void fill(TMemo* memo, const std::vector<String>& lines)
{
    for (const String& line : lines)
        memo->Lines.Add(line);
}

} // namespace

TForm1::TForm1()
{
    SetCaption("--- Vodnak 2 ---");
    SetClientSize(680, 420);
    SetColor(clBlack);
    SetFont(comic(11));
    SetCursor(crCross);
    KeyPreview = true;
    SetWindowState(TWindowState::Maximized);

    // Graphic controls, painted in this order, each over the earlier ones.
    Pozadi = make<TImage>(this, "Pozadi", 560, 72, 105, 41, true);
    Pozadi->Center = true;
    Tuplak = make<TGIFImage>(this, "Tuplak", 575, 112, 105, 65, true);
    Pito2 = make<TGIFImage>(this, "Pito2", 575, 120, 105, 105, true);
    Pito3 = make<TGIFImage>(this, "Pito3", 560, 176, 105, 105, true);
    Pito4 = make<TGIFImage>(this, "Pito4", 560, 144, 105, 105, true);
    Pito5 = make<TGIFImage>(this, "Pito5", 568, 184, 105, 105, true);
    TImage** ends[] = {&ImgKonec1, &ImgKonec2, &ImgKonec3, &ImgKonec4, &ImgKonec5};
    for (int i = 0; i < 5; ++i) {
        const String name = "ImgKonec" + IntToStr(i + 1);
        TImage* end = make<TImage>(this, name.c_str(), MenuAt::ImgKonec.left, MenuAt::ImgKonec.top, 592, 400, i == 4);
        end->AutoSize = true;
        end->Center = true;
        end->Picture.LoadFromResource("bonus" + IntToStr(i + 1) + ".jpg");
        *ends[i] = end;
    }
    imgMenu = make<TImage>(this, "imgMenu", 512, 280, 105, 105, false);
    imgMenu->Center = true;
    LabelObtiznost = captioned<TLabel>(this, "LabelObtiznost", MenuAt::LabelObtiznost.left, MenuAt::LabelObtiznost.top,
        104, 29, TrMark("Obtížnost:"), true);
    LabelObtiznost->SetFont(comic(21));
    LabelSkore = captioned<TLabel>(
        this, "LabelSkore", MenuAt::LabelSkore.left, MenuAt::LabelSkore.top, 151, 29, TrMark("Nejlepší Skore:"), false);
    LabelSkore->SetFont(comic(21));
    for (int row = 0; row < ScoreTableRows; ++row) {
        const int top = MenuAt::DifficultyCell.top + MenuAt::ScoreRowStep * row;
        const String n = IntToStr(row + 1);
        TLabel* difficulty = captioned<TLabel>(
            this, ("LabelSObtiz" + n).c_str(), MenuAt::DifficultyCellDesignLeft, top, 40, 23, "Label", false);
        difficulty->Alignment = TAlignment::RightJustify;
        this->*DifficultyLabels[row] = difficulty;
    }
    for (int row = 0; row < ScoreTableRows; ++row)
        this->*NameLabels[row] = captioned<TLabel>(this, ("LabelSName" + IntToStr(row + 1)).c_str(),
            MenuAt::NameCell.left, MenuAt::NameCell.top + MenuAt::ScoreRowStep * row, 98, 23, "LabelSName1", false);
    for (int row = 0; row < ScoreTableRows; ++row)
        this->*ScoreLabels[row] = captioned<TLabel>(this, ("LabelSkore" + IntToStr(row + 1)).c_str(),
            MenuAt::ScoreCell.left, MenuAt::ScoreCell.top + MenuAt::ScoreRowStep * row, 10, 23, "0", false);
    for (int row = 0; row < ScoreTableRows; ++row) {
        (this->*DifficultyLabels[row])->SetFont(comic(16));
        (this->*NameLabels[row])->SetFont(comic(16));
        // Players' names are theirs; only the empty row's name is the game's.
        (this->*NameLabels[row])->SetTextContext("score table");
        (this->*ScoreLabels[row])->SetFont(comic(16));
    }
    Pito1 = make<TGIFImage>(this, "Pito1", 576, 200, 105, 105, false);
    LabelCesty = captioned<TLabel>(this, "LabelCesty", MenuAt::LabelCesty.left, MenuAt::LabelCesty.top, 91, 15,
        TrMark("Cesty k souborům:"), false);
    Vodnak = make<TImage>(this, "Vodnak", 560, 128, 105, 105, false);
    Bumbal = make<TImage>(this, "Bumbal", 584, 88, 105, 105, false);

    // Windowed controls, above every picture.
    Memo = make<TMemo>(this, "Memo", 144, 51, 409, 206, true);
    Memo->SetCursor(crArrow);
    Memo->SetFont(comic(21, true, clBlack));
    fill(Memo, IntroLines());
    btnPrvni = captioned<TButton>(
        this, "btnPrvni", MenuAt::btnPrvni.left, MenuAt::btnPrvni.top, 75, 25, TrMark("Start"), true);
    btnPrvni->SetCursor(crArrow);
    KterejLevel = captioned<TButton>(this, "KterejLevel", 272, 8, 75, 25, "KterejLevel", false);
    btnMlhovar = captioned<TButton>(
        this, "btnMlhovar", MenuAt::btnMlhovar.left, MenuAt::btnMlhovar.top, 75, 25, TrMark("Mlhovar"), true);
    btnVlastni = captioned<TButton>(
        this, "btnVlastni", MenuAt::btnVlastni.left, MenuAt::btnVlastni.top, 75, 25, TrMark("Vlastní Hra"), true);
    btnKonec = captioned<TButton>(
        this, "btnKonec", MenuAt::btnKonec.left, MenuAt::btnKonec.top, 75, 25, TrMark("Konec"), true);
    Vyhra = captioned<TButton>(this, "Vyhra", 200, 8, 49, 25, "Vyhra", false);
    Prohra = captioned<TButton>(this, "Prohra", 368, 8, 57, 25, "Prohra", false);
    Nerozhodne = captioned<TButton>(this, "Nerozhodne", 104, 8, 75, 25, "Nerozhodne", false);
    rbtnNepic = captioned<TRadioButton>(
        this, "rbtnNepic", MenuAt::rbtnNepic.left, MenuAt::rbtnNepic.top, 53, 17, TrMark("Nepíč"), true);
    rbtnMalej = captioned<TRadioButton>(
        this, "rbtnMalej", MenuAt::rbtnMalej.left, MenuAt::rbtnMalej.top, 70, 17, TrMark("Malej píč"), true);
    rbtnNorek = captioned<TRadioButton>(
        this, "rbtnNorek", MenuAt::rbtnNorek.left, MenuAt::rbtnNorek.top, 57, 17, TrMark("Norek"), true);
    rbtnVelkej = captioned<TRadioButton>(
        this, "rbtnVelkej", MenuAt::rbtnVelkej.left, MenuAt::rbtnVelkej.top, 73, 17, TrMark("Velkej píč"), true);
    btnZnovu = captioned<TButton>(this, "btnZnovu", 448, 8, 49, 25, "Znovu", false);
    MlhovarMemo = make<TMemo>(this, "MlhovarMemo", 128, 48, 425, 217, false);
    MlhovarMemo->SetTabStop(false);
    MlhovarMemo->SetFont(comic(13));
    fill(MlhovarMemo, CreditsLines());
    TuplakEdit = make<TEdit>(this, "TuplakEdit", MenuAt::TuplakEdit.left, MenuAt::TuplakEdit.top, 250, 23, false);
    TuplakEdit->SetText(".\\img\\vlastni\\tuplak.gif");
    PitoEdit = make<TEdit>(this, "PitoEdit", MenuAt::PitoEdit.left, MenuAt::PitoEdit.top, 250, 23, false);
    PitoEdit->SetText(".\\img\\vlastni\\pito.gif");
    PozadiEdit = make<TEdit>(this, "PozadiEdit", MenuAt::PozadiEdit.left, MenuAt::PozadiEdit.top, 250, 23, false);
    PozadiEdit->SetText(".\\img\\vlastni\\pozadi.jpg");
    VodnakEdit = make<TEdit>(this, "VodnakEdit", MenuAt::VodnakEdit.left, MenuAt::VodnakEdit.top, 250, 23, false);
    VodnakEdit->SetText(".\\img\\vlastni\\Vodnak.jpg");
    BumbalEdit = make<TEdit>(this, "BumbalEdit", MenuAt::BumbalEdit.left, MenuAt::BumbalEdit.top, 250, 23, false);
    BumbalEdit->SetText(".\\img\\vlastni\\Bumbal.jpg");
    btnNahrat = captioned<TButton>(
        this, "btnNahrat", MenuAt::btnNahrat.left, MenuAt::btnNahrat.top, 75, 25, TrMark("Nahrát"), false);
    btnSkore = captioned<TButton>(
        this, "btnSkore", MenuAt::btnSkore.left, MenuAt::btnSkore.top, 75, 25, TrMark("Skore"), true);
    SkoreEdit = make<TEdit>(this, "SkoreEdit", MenuAt::SkoreEdit.left, MenuAt::SkoreEdit.top, 121, 23, false);
    // TRANSLATORS: the name already typed into the name box of the top five, for the
    // player to type over: what is left there is stored as the name.
    SkoreEdit->SetText(TrMarkIn("name box", "jmeno"));
    SkoreEdit->SetColor(clBlack);
    SkoreEdit->SetFont(comic(11, false, clWhite));
    SkoreEdit->SetCursor(crCross);
    GuardNameBox(SkoreEdit); // the settings file keeps only Windows-1250
    btnUloz = captioned<TButton>(this, "btnUloz", 520, 8, 49, 25, "Uloz", false);
    btnLevel1 = captioned<TButton>(this, "btnLevel1", 120, 400, 49, 17, "Level1", false);
    btnLevel5 = captioned<TButton>(this, "btnLevel5", 480, 400, 49, 17, "Level5", false);
    btnLevel2 = captioned<TButton>(this, "btnLevel2", 168, 400, 49, 17, "Level2", false);
    btnLevel3 = captioned<TButton>(this, "btnLevel3", 216, 400, 49, 17, "Level3", false);
    btnLevel4 = captioned<TButton>(this, "btnLevel4", 432, 400, 49, 17, "Level4", false);
    btnLevel6 = captioned<TButton>(this, "btnLevel6", 528, 400, 49, 17, "Level6", false);
    rbtnStredni = captioned<TRadioButton>(
        this, "rbtnStredni", MenuAt::rbtnStredni.left, MenuAt::rbtnStredni.top, 81, 17, TrMark("Středni píč"), true);
    btnHelp = captioned<TButton>(
        this, "btnHelp", MenuAt::btnHelp.left, MenuAt::btnHelp.top, 75, 25, TrMark("Help"), true);
    MemoHelp = make<TMemo>(this, "MemoHelp", 136, 59, 377, 161, false);
    fill(MemoHelp, HelpLines());
    btnDalsi = captioned<TButton>(
        this, "btnDalsi", MenuAt::btnDalsi.left, MenuAt::btnDalsi.top, 75, 25, TrMark("Další hru"), false);
    CheckBoxRR = captioned<TCheckBox>(
        this, "CheckBoxRR", MenuAt::CheckBoxRR.left, MenuAt::CheckBoxRR.top, 73, 17, TrMark("Rychlá hra"), true);
    CheckBoxZvuk = captioned<TCheckBox>(
        this, "CheckBoxZvuk", MenuAt::CheckBoxZvuk.left, MenuAt::CheckBoxZvuk.top, 49, 17, TrMark("Zvuk"), true);
    // Not in the original design: the language chooser, on the parchment.
    ComboBoxJazyk = make<TComboBox>(
        this, "ComboBoxJazyk", MenuAt::ComboBoxJazyk.left, MenuAt::ComboBoxJazyk.top, 122, 20, true);
    ComboBoxJazyk->SetCursor(crArrow);
    ComboBoxJazyk->SetFlat(true);
    // Not in the original design: the options panel and its button.
    // TRANSLATORS: the menu button (75 px) that opens the options panel.
    const char* const optionsCaption = TrMark("Nastavení");
    btnNastaveni = captioned<TButton>(
        this, "btnNastaveni", MenuAt::btnNastaveni.left, MenuAt::btnNastaveni.top, 75, 25, optionsCaption, true);
    btnNastaveni->SetCursor(crArrow);
    // TRANSLATORS: the options panel's title (372 px, Comic Sans MS 21 px, centred).
    const char* const optionsTitle = TrMark("Nastavení:");
    LabelNastaveni = captioned<TLabel>(
        this, "LabelNastaveni", MenuAt::LabelNastaveni.left, MenuAt::LabelNastaveni.top, 372, 29, optionsTitle, false);
    LabelNastaveni->SetFont(comic(21));
    LabelNastaveni->Alignment = TAlignment::Center;
    struct OptionRow {
        const char* name;
        const char* label;  // beside the list box
        const char* spoken; // what screen readers call the list box
    };
    const OptionRow rows[] = {
        {"Hudba",
            // TRANSLATORS: the options panel: the label of the music's volume (100 px, Comic Sans MS 16 px).
            TrMark("Hudba:"),
            // TRANSLATORS: what screen readers call the options panel's list box of the music's volume.
            TrMark("Hlasitost hudby")},
        {"Efekty",
            // TRANSLATORS: the options panel: the label of the other sounds' volume (100 px, Comic Sans MS 16 px).
            TrMark("Zvuky:"),
            // TRANSLATORS: what screen readers call the options panel's list box of the other sounds' volume.
            TrMark("Hlasitost zvuků")},
        {"Rychlost",
            // TRANSLATORS: the options panel: the label of the game's speed (100 px, Comic Sans MS 16 px).
            TrMark("Rychlost:"),
            // TRANSLATORS: what screen readers call the options panel's list box of the game's speed.
            TrMark("Rychlost hry")},
    };
    TLabel** rowLabels[] = {&LabelHudba, &LabelEfekty, &LabelRychlost};
    TComboBox** rowBoxes[] = {&ComboBoxHudba, &ComboBoxEfekty, &ComboBoxRychlost};
    for (int row = 0; row < 3; ++row) {
        const String name = rows[row].name;
        TLabel* label = captioned<TLabel>(this, ("Label" + name).c_str(), MenuAt::OptionLabel.left,
            MenuAt::OptionLabel.top + MenuAt::OptionRowStep * row, 100, 23, rows[row].label, false);
        label->SetFont(comic(16));
        TComboBox* box = make<TComboBox>(this, ("ComboBox" + name).c_str(), MenuAt::OptionBox.left,
            MenuAt::OptionBox.top + MenuAt::OptionRowStep * row, 76, 20, false);
        box->SetCursor(crArrow);
        box->SetFlat(true);
        box->SetFont(comic(13));
        box->SetCaption(rows[row].spoken);
        *rowLabels[row] = label;
        *rowBoxes[row] = box;
    }
    TCheckBox** checks[] = {&CheckBoxVetsiZasah, &CheckBoxAsistence, &CheckBoxPlynule, &CheckBoxCelaObrazovka};
    const std::pair<const char*, const char*> checkTexts[] = {
        {"CheckBoxVetsiZasah",
            // TRANSLATORS: a check box of the options panel (160 px): a click near a drink hits it.
            TrMark("Větší zásah")},
        {"CheckBoxAsistence",
            // TRANSLATORS: a check box of the options panel (160 px): aim assist, a shot by keyboard
            // or gamepad takes the nearest drink.
            TrMark("Pomoc s mířením")},
        {"CheckBoxPlynule",
            // TRANSLATORS: a check box of the options panel (160 px): the drinks glide between their
            // steps (off: they jump a step at a time, as in the original game).
            TrMark("Plynulý pohyb")},
        {"CheckBoxCelaObrazovka",
            // TRANSLATORS: a check box of the options panel (160 px): full screen.
            TrMark("Celá obrazovka")},
    };
    for (int row = 0; row < 4; ++row) {
        TCheckBox* box = captioned<TCheckBox>(this, checkTexts[row].first, MenuAt::OptionCheck.left,
            MenuAt::OptionCheck.top + MenuAt::OptionRowStep * row, 160, 20, checkTexts[row].second, false);
        box->SetColor(MenuOrange);
        *checks[row] = box;
    }
    // TRANSLATORS: the options panel's last line (408 px, Comic Sans MS 13 px, centred): a game
    // played slower or with the larger hit area does not enter the top five.
    const char* const outOfTable = TrMark("Hra pomalejší nebo s větším zásahem se nezapíše mezi nejlepší.");
    LabelMimoSkore = captioned<TLabel>(
        this, "LabelMimoSkore", MenuAt::LabelMimoSkore.left, MenuAt::LabelMimoSkore.top, 408, 23, outOfTable, false);
    LabelMimoSkore->SetFont(comic(13));
    LabelMimoSkore->Alignment = TAlignment::Center;
    Timer1 = new TDXTimer(this);
    Casovac = new TTimer(this);

    for (TMemo* memo : {Memo, MemoHelp, MlhovarMemo}) {
        memo->SetBorder(false);
        memo->SetColor(MenuOrange);
        memo->SetReadOnly(true);
    }
    Memo->SetAlignment(TAlignment::Center);
    Memo->SetScrollBars(TScrollStyle::Vertical);
    Memo->SetWordWrap(false);
    MemoHelp->SetAlignment(TAlignment::Center);
    MemoHelp->SetScrollBars(TScrollStyle::Vertical);
    MlhovarMemo->SetAlignment(TAlignment::LeftJustify);
    MlhovarMemo->SetScrollBars(TScrollStyle::None);
    MlhovarMemo->SetWordWrap(false);
    for (TControl* control : std::initializer_list<TControl*>{
             rbtnNepic, rbtnMalej, rbtnStredni, rbtnVelkej, rbtnNorek, CheckBoxRR, CheckBoxZvuk})
        control->SetColor(MenuOrange);
    rbtnMalej->SetChecked(true);
    CheckBoxZvuk->SetChecked(true);

    // Handlers.
    btnPrvni->OnClick = [this](TObject* s) { btnPrvniClick(s); };
    btnVlastni->OnClick = [this](TObject* s) { btnVlastniClick(s); };
    btnNahrat->OnClick = [this](TObject* s) { btnNahratClick(s); };
    btnSkore->OnClick = [this](TObject* s) { btnSkoreClick(s); };
    btnMlhovar->OnClick = [this](TObject* s) { btnMlhovarClick(s); };
    btnHelp->OnClick = [this](TObject* s) { btnHelpClick(s); };
    btnKonec->OnClick = [this](TObject* s) { btnKonecClick(s); };
    btnDalsi->OnClick = [this](TObject* s) { btnDalsiClick(s); };
    CheckBoxZvuk->OnClick = [this](TObject* s) { CheckBoxZvukClick(s); };
    SkoreEdit->OnKeyPress = [this](TObject* s, char32_t& key) { SkoreEditKeyPress(s, key); };
    Pito1->OnClick = [this](TObject* s) { Pito1Click(s); };
    Pito2->OnClick = [this](TObject* s) { Pito2Click(s); };
    Pito3->OnClick = [this](TObject* s) { Pito3Click(s); };
    Pito4->OnClick = [this](TObject* s) { Pito4Click(s); };
    Pito5->OnClick = [this](TObject* s) { Pito5Click(s); };
    KterejLevel->OnClick = [this](TObject* s) { KterejLevelClick(s); };
    Vyhra->OnClick = [this](TObject* s) { VyhraClick(s); };
    Prohra->OnClick = [this](TObject* s) { ProhraClick(s); };
    Nerozhodne->OnClick = [this](TObject* s) { NerozhodneClick(s); };
    btnZnovu->OnClick = [this](TObject* s) { btnZnovuClick(s); };
    btnUloz->OnClick = [this](TObject* s) { btnUlozClick(s); };
    btnLevel1->OnClick = [this](TObject* s) { btnLevel1Click(s); };
    btnLevel2->OnClick = [this](TObject* s) { btnLevel2Click(s); };
    btnLevel3->OnClick = [this](TObject* s) { btnLevel3Click(s); };
    btnLevel4->OnClick = [this](TObject* s) { btnLevel4Click(s); };
    btnLevel5->OnClick = [this](TObject* s) { btnLevel5Click(s); };
    btnLevel6->OnClick = [this](TObject* s) { btnLevel6Click(s); };
    Timer1->OnTimer = [this](TObject* s, int lag) { Timer1Timer(s, lag); };
    Casovac->OnTimer = [this](TObject* s) { CasovacTimer(s); };
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnKeyDown = [this](TObject* s, uint16_t& key, TShiftState shift) { FormKeyDown(s, key, shift); };
    OnResize = [this](TObject* s) { FormResize(s); };
    OnZoom = [this](TObject* s) { FormZoom(s); };
    OnCanZoom = [this](TObject* s, double zoom, bool& allow) { FormCanZoom(s, zoom, allow); };
    OnFullScreen = [this](TObject* s) { FormFullScreen(s); };
    OnMinimize = [this](TObject* s) { FormMinimize(s); };
    OnRestore = [this](TObject* s) { FormRestore(s); };
    UseAim();
    ComboBoxJazyk->OnChange = [this](TObject* s) { ComboBoxJazykChange(s); };
    btnNastaveni->OnClick = [this](TObject* s) { btnNastaveniClick(s); };
    ComboBoxHudba->OnChange = [this](TObject* s) { ComboBoxHudbaChange(s); };
    ComboBoxEfekty->OnChange = [this](TObject* s) { ComboBoxEfektyChange(s); };
    ComboBoxRychlost->OnChange = [this](TObject* s) { ComboBoxRychlostChange(s); };
    CheckBoxVetsiZasah->OnClick = [this](TObject* s) { CheckBoxVetsiZasahClick(s); };
    CheckBoxAsistence->OnClick = [this](TObject* s) { CheckBoxAsistenceClick(s); };
    CheckBoxPlynule->OnClick = [this](TObject* s) { CheckBoxPlynuleClick(s); };
    CheckBoxCelaObrazovka->OnClick = [this](TObject* s) { CheckBoxCelaObrazovkaClick(s); };
    OnLanguageChange = [this](TObject* s) { FormLanguageChange(s); };
    ShowLanguageChooser();

    // Tab order: the creation order of the windowed controls, but "Start" first
    // and the intro text second.
    std::vector<TControl*> tabOrder = {btnPrvni, Memo};
    for (TControl* control : Controls())
        if (control->IsWindowed() && control != btnPrvni && control != Memo)
            tabOrder.push_back(control);
    SetTabOrder(tabOrder);
}
