// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up pass that builds the menu: run at program start, on every return
// to the menu and after loading the player's own pictures. A picture that cannot
// be loaded is reported and the pass goes on, so the menu is always whole.
#include "GameState.h"
#include "Language.h"
#include "Random.h"
#include "ScoreTable.h"
#include "Sound.h"
#include "Unit1.h"

namespace {

// Readies one drink for a new game: hidden, 50 wide and 25 high. The position stays the caller's
// job, and CestaPito must be settled before the call.
void prepareDrink(TGIFImage* drink)
{
    drink->Hide();
    drink->SetHeight(25);
    drink->SetWidth(50);
    drink->DoubleBuffered = true;
    drink->LoadFromFile(CestaPito);
}

} // namespace

// Works in a fixed order: the settings file is opened and read into the controls, the picture
// paths are settled, then the field is placed and its pictures loaded, and last the menu is shown
// and the game's counters are reset.
void TForm1::FormCreate(TObject* Sender)
{
    if (CheckBoxZvuk->Checked())
        sndPlaySound(".\\snd\\music.wav", SND_ASYNC | SND_LOOP);

    FormResize(Sender);

    Screen->SetCursors(1, LoadCursor("crTerc"));
    Screen->SetCursor(crArrow);

    // Has to come before the table, the paths and UseOptions, which all read through IniFile.
    IniFile = std::make_unique<TIniFile>("Default.vd2");

    ShowTable(*this, TableInFile(*IniFile));

    VodnakEdit->SetText(IniFile->ReadString("CestyKObrazkum", "Vodnak", "./img/vlastni/vodnak.jpg"));
    BumbalEdit->SetText(IniFile->ReadString("CestyKObrazkum", "Bumbal", "./img/vlastni/bumbal.jpg"));
    PozadiEdit->SetText(IniFile->ReadString("CestyKObrazkum", "Pozadi", "./img/vlastni/pozadi.jpg"));
    TuplakEdit->SetText(IniFile->ReadString("CestyKObrazkum", "Tuplak", "./img/vlastni/tuplak.jpg"));
    PitoEdit->SetText(IniFile->ReadString("CestyKObrazkum", "Pito", "./img/vlastni/pito.jpg"));

    CheckBoxRR->SetChecked(IniFile->ReadBool("RychlaHra", "Hodnota", false));
    CheckBoxZvuk->SetChecked(IniFile->ReadBool("Zvuk", "Hodnota", true));
    UseOptions();

    // With no saved keys the defaults select rbtnMalej alone.
    rbtnNepic->SetChecked(IniFile->ReadBool("Obtiznosti", "Nepic", false));
    rbtnMalej->SetChecked(IniFile->ReadBool("Obtiznosti", "Malej", true));
    rbtnStredni->SetChecked(IniFile->ReadBool("Obtiznosti", "Stredni", false));
    rbtnVelkej->SetChecked(IniFile->ReadBool("Obtiznosti", "Velkej", false));
    rbtnNorek->SetChecked(IniFile->ReadBool("Obtiznosti", "Norek", false));
    // Takes the snapshot FormClose compares with, so it must follow the table, the check boxes and
    // the difficulty; taken earlier, values just loaded would count as changes of this run.
    RememberSettingsRead();

    // With VlastniObrazky set, the five paths keep what they hold.
    if (!VlastniObrazky) {
        CestaVodnak = ".\\img\\level1\\vodnak.jpg";
        CestaBumbal = ".\\img\\level1\\Bumbal.jpg";
        CestaPito = ".\\img\\Pito.jpg";
        CestaPozadi = ".\\img\\level1\\Pozadi.jpg";
        CestaTuplak = ".\\img\\Tuplak.gif";
    }

    Randomize();

    // Centres the field in the client area; an area smaller than the field gives a negative
    // offset.
    const int V = ClientWidth() / 2 - Field::Width / 2;
    const int T = ClientHeight() / 2 - Field::Height / 2;
    Vodnak->Hide();
    // Placed first, because the other pictures take their positions from Vodnak's corner.
    Vodnak->SetBounds(V, T, 100, Field::Height);
    SetDoubleBuffered(true);
    LoadPictureReporting(Vodnak, CestaVodnak);

    Bumbal->Hide();
    Bumbal->SetBounds(Vodnak->Left() + Field::HeroOffset, Vodnak->Top(), 100, Field::Height);
    LoadPictureReporting(Bumbal, CestaBumbal);

    Pozadi->Hide();
    Pozadi->SetBounds(Vodnak->Left() + Field::BackgroundLeft, Vodnak->Top(), Field::BackgroundWidth, Field::Height);
    LoadPictureReporting(Pozadi, CestaPozadi);

    imgMenu->Show();
    imgMenu->SetBounds(Vodnak->Left(), Vodnak->Top(), Field::Width, Field::Height);
    LoadPictureReporting(imgMenu, ".\\img\\menu.jpg");

    Tuplak->Hide();
    Tuplak->SetBounds(Vodnak->Left() + Field::MugStart, Vodnak->Top() + Field::MugTop, 80, 100);
    Tuplak->DoubleBuffered = true;
    Tuplak->LoadFromFile(CestaTuplak);

    Pito1->SetLeft(Vodnak->Left() + Field::LaunchColumn);
    Pito1->SetTop(Vodnak->Top() + Random(100) + 200);
    prepareDrink(Pito1);
    // Heights pair by index with the drinks below, each with its own random draw: a draw of 40
    // gives 340, 140, 40 and 360 under the field's top.
    const int offsets[] = {300, 100, 0, 320};
    TGIFImage* others[] = {Pito2, Pito3, Pito4, Pito5};
    for (int i = 0; i < 4; ++i) {
        others[i]->SetLeft(Pito1->Left());
        others[i]->SetTop(Vodnak->Top() + Random(100) + offsets[i]);
        prepareDrink(others[i]);
    }

    SetCaption("--- Vodnak 2 ---");

    for (TControl* control : std::initializer_list<TControl*>{btnVlastni, btnKonec, btnMlhovar, btnSkore, btnHelp,
             btnPrvni, rbtnNepic, rbtnMalej, rbtnStredni, rbtnVelkej, rbtnNorek, LabelObtiznost, CheckBoxRR,
             CheckBoxZvuk, ComboBoxJazyk, btnNastaveni})
        control->Show();
    SetOptionsVisible(false); // Esc in the options panel goes back to the intro

    // A visible btnNahrat means the path panel is open, and the intro would lie over it.
    if (!btnNahrat->Visible())
        Memo->Show();

    PocetPauz = 0;
    ForgetPause();
    for (TImage* end : {ImgKonec1, ImgKonec2, ImgKonec3, ImgKonec4, ImgKonec5})
        end->Hide();
    BonusZobrazen = false;
    // btnZnovuClick zeroes Cas before calling this pass, so 20 is what remains.
    Cas = 20;
}
