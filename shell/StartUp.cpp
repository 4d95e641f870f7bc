// The start-up pass that builds the menu (run at program start, on every return
// to the menu and after loading the player's own pictures), the save routine,
// and the return to the menu.
#include "Application.h"
#include "Exception.h"
#include "GameState.h"
#include "Layout.h"
#include "Random.h"
#include "Sound.h"
#include "Unit1.h"

namespace {

const char* const Rows[] = {"Prvni", "Druhy", "Treti", "Ctvrty", "Paty"};

// A picture that cannot be loaded is reported, and the pass goes on, so the
// menu is always whole.
void loadReporting(TImage* image, const String& path)
{
    try {
        image->Picture.LoadFromFile(path);
    } catch (const std::exception& error) {
        Application->ShowException(error.what());
    }
}

void prepareDrink(TGIFImage* drink)
{
    drink->Hide();
    drink->SetHeight(25);
    drink->SetWidth(50);
    drink->DoubleBuffered = true;
    drink->LoadFromFile(CestaPito);
}

} // namespace

void TForm1::FormCreate(TObject* Sender)
{
    if (CheckBoxZvuk->Checked())
        sndPlaySound(".\\snd\\music.wav", SND_ASYNC | SND_LOOP);

    LayoutPlacesSpritesAfresh = true;
    struct Restore {
        ~Restore() { LayoutPlacesSpritesAfresh = false; }
    } restore;
    FormResize(Sender);

    Screen->SetCursors(1, LoadCursor("crTerc"));
    Screen->SetCursor(crArrow);

    IniFile = std::make_unique<TIniFile>("Default.vd2");

    TLabel* scores[] = {LabelSkore1, LabelSkore2, LabelSkore3, LabelSkore4, LabelSkore5};
    TLabel* names[] = {LabelSName1, LabelSName2, LabelSName3, LabelSName4, LabelSName5};
    TLabel* difficulties[] = {LabelSObtiz1, LabelSObtiz2, LabelSObtiz3, LabelSObtiz4, LabelSObtiz5};
    for (int row = 0; row < 5; ++row)
        scores[row]->SetCaption(IniFile->ReadString("NejlepsiSkore", Rows[row], row == 0 ? "1" : "0"));
    for (int row = 0; row < 5; ++row)
        names[row]->SetCaption(IniFile->ReadString("JmenaHracu", Rows[row], row == 0 ? "Rybin a Kotel" : "prázdno"));
    for (int row = 0; row < 5; ++row)
        difficulties[row]->SetCaption(IniFile->ReadString("Obtiznost", Rows[row], row == 0 ? "Mlhovar" : "obtížnost"));

    VodnakEdit->SetText(IniFile->ReadString("CestyKObrazkum", "Vodnak", "./img/vlastni/vodnak.jpg"));
    BumbalEdit->SetText(IniFile->ReadString("CestyKObrazkum", "Bumbal", "./img/vlastni/bumbal.jpg"));
    PozadiEdit->SetText(IniFile->ReadString("CestyKObrazkum", "Pozadi", "./img/vlastni/pozadi.jpg"));
    TuplakEdit->SetText(IniFile->ReadString("CestyKObrazkum", "Tuplak", "./img/vlastni/tuplak.jpg"));
    PitoEdit->SetText(IniFile->ReadString("CestyKObrazkum", "Pito", "./img/vlastni/pito.jpg"));

    CheckBoxRR->SetChecked(IniFile->ReadBool("RychlaHra", "Hodnota", false));
    CheckBoxZvuk->SetChecked(IniFile->ReadBool("Zvuk", "Hodnota", true));

    rbtnNepic->SetChecked(IniFile->ReadBool("Obtiznosti", "Nepic", false));
    rbtnMalej->SetChecked(IniFile->ReadBool("Obtiznosti", "Malej", true));
    rbtnStredni->SetChecked(IniFile->ReadBool("Obtiznosti", "Stredni", false));
    rbtnVelkej->SetChecked(IniFile->ReadBool("Obtiznosti", "Velkej", false));
    rbtnNorek->SetChecked(IniFile->ReadBool("Obtiznosti", "Norek", false));

    if (!VlastniObrazky) {
        CestaVodnak = ".\\img\\level1\\vodnak.jpg";
        CestaBumbal = ".\\img\\level1\\Bumbal.jpg";
        CestaPito = ".\\img\\Pito.jpg";
        CestaPozadi = ".\\img\\level1\\Pozadi.jpg";
        CestaTuplak = ".\\img\\Tuplak.gif";
    }

    Randomize();

    const int V = ClientWidth() / 2 - Field::Width / 2;
    const int T = ClientHeight() / 2 - Field::Height / 2;
    Vodnak->Hide();
    Vodnak->SetBounds(V, T, 100, Field::Height);
    SetDoubleBuffered(true);
    loadReporting(Vodnak, CestaVodnak);

    Bumbal->Hide();
    Bumbal->SetBounds(Vodnak->Left() + Field::HeroOffset, Vodnak->Top(), 100, Field::Height);
    loadReporting(Bumbal, CestaBumbal);

    Pozadi->Hide();
    Pozadi->SetBounds(Vodnak->Left() + Field::BackgroundOffset, Vodnak->Top(), Field::Width, Field::Height);
    loadReporting(Pozadi, CestaPozadi);

    imgMenu->Show();
    imgMenu->SetBounds(Vodnak->Left(), Vodnak->Top(), Field::Width, Field::Height);
    loadReporting(imgMenu, ".\\img\\menu.jpg");

    Tuplak->Hide();
    Tuplak->SetBounds(Vodnak->Left() + Field::MugStart, Vodnak->Top() + Field::MugTop, 80, 100);
    Tuplak->DoubleBuffered = true;
    Tuplak->LoadFromFile(CestaTuplak);

    Pito1->SetLeft(Vodnak->Left() + Field::LaunchColumn);
    Pito1->SetTop(Vodnak->Top() + Random(100) + 200);
    prepareDrink(Pito1);
    const int offsets[] = {300, 100, 0, 320};
    TGIFImage* others[] = {Pito2, Pito3, Pito4, Pito5};
    for (int i = 0; i < 4; ++i) {
        others[i]->SetLeft(Pito1->Left());
        others[i]->SetTop(Vodnak->Top() + Random(100) + offsets[i]);
        prepareDrink(others[i]);
    }

    SetCaption("--- Vodnak 2 ---");

    for (TControl* control : std::initializer_list<TControl*>{
             btnVlastni, btnKonec, btnMlhovar, btnSkore, btnHelp, btnPrvni, rbtnNepic, rbtnMalej, rbtnStredni,
             rbtnVelkej, rbtnNorek, LabelObtiznost, CheckBoxRR, CheckBoxZvuk})
        control->Show();

    if (!btnNahrat->Visible())
        Memo->Show();

    PocetPauz = 0;
    for (TImage* end : {ImgKonec1, ImgKonec2, ImgKonec3, ImgKonec4, ImgKonec5})
        end->Hide();
    BonusZobrazen = false;
    Cas = 20;
}

// The save: every key collected first, then the file replaced once, so that a
// crash or a full disk never leaves scores without the names that go with them.
void TForm1::FormClose()
{
    TLabel* scores[] = {LabelSkore1, LabelSkore2, LabelSkore3, LabelSkore4, LabelSkore5};
    TLabel* names[] = {LabelSName1, LabelSName2, LabelSName3, LabelSName4, LabelSName5};
    TLabel* difficulties[] = {LabelSObtiz1, LabelSObtiz2, LabelSObtiz3, LabelSObtiz4, LabelSObtiz5};
    std::vector<TIniFile::Entry> entries;
    for (int row = 0; row < 5; ++row)
        entries.push_back({"NejlepsiSkore", Rows[row], scores[row]->Caption()});
    for (int row = 0; row < 5; ++row)
        entries.push_back({"JmenaHracu", Rows[row], names[row]->Caption()});
    for (int row = 0; row < 5; ++row)
        entries.push_back({"Obtiznost", Rows[row], difficulties[row]->Caption()});
    entries.push_back({"RychlaHra", "Hodnota", BoolText(CheckBoxRR->Checked())});
    entries.push_back({"Zvuk", "Hodnota", BoolText(CheckBoxZvuk->Checked())});
    entries.push_back({"Obtiznosti", "Nepic", BoolText(rbtnNepic->Checked())});
    entries.push_back({"Obtiznosti", "Malej", BoolText(rbtnMalej->Checked())});
    entries.push_back({"Obtiznosti", "Stredni", BoolText(rbtnStredni->Checked())});
    entries.push_back({"Obtiznosti", "Velkej", BoolText(rbtnVelkej->Checked())});
    entries.push_back({"Obtiznosti", "Norek", BoolText(rbtnNorek->Checked())});
    IniFile->WriteStrings(entries);
}

void TForm1::btnZnovuClick(TObject* Sender)
{
    Timer1->SetEnabled(false);
    Casovac->SetEnabled(false);
    Body = 0;
    VysledneBody = 0;
    Level = 1;
    Rychlost = 0;
    Cas = 0;
    // Neither the name box nor "Další hru" may stay over the menu or the next game.
    SkoreEdit->Hide();
    btnDalsi->Hide();
    FormCreate(Sender);
}
