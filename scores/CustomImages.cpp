// The player's own pictures: the path panel and "Nahrát", which puts the five
// typed paths into force for the rest of the run and saves them.
#include "Application.h"
#include "GameState.h"
#include "Language.h"
#include "MessageLines.h"
#include "ScoreTable.h"
#include "Unit1.h"

void TForm1::btnVlastniClick(TObject*)
{
    if (Memo->Visible() || MlhovarMemo->Visible() || LabelSkore->Visible() || MemoHelp->Visible()) {
        MemoHelp->Hide();
        Memo->Hide();
        MlhovarMemo->Hide();
        SetScoreTableVisible(*this, false);
    } else {
        Memo->Show();
    }
    const bool open = !LabelCesty->Visible();
    for (TControl* control : std::initializer_list<TControl*>{
             LabelCesty, btnNahrat, VodnakEdit, BumbalEdit, PitoEdit, PozadiEdit, TuplakEdit})
        control->SetVisible(open);
}

// The paths are taken exactly as typed; the loaders decide what works. A
// picture that fails is reported by the rebuild of the menu, which goes on.
// The five paths are saved together in one write. A path with characters the
// settings file (Windows-1250) cannot hold would come back mangled at the next
// start, so it is used for this run only: the file keeps the path it had, and
// the player is told.
void TForm1::btnNahratClick(TObject* Sender)
{
    VlastniObrazky = true;
    CestaVodnak = VodnakEdit->Text();
    CestaBumbal = BumbalEdit->Text();
    CestaPito = PitoEdit->Text();
    CestaPozadi = PozadiEdit->Text();
    CestaTuplak = TuplakEdit->Text();

    const std::pair<const char*, TEdit*> paths[] = {{"Vodnak", VodnakEdit}, {"Bumbal", BumbalEdit}, {"Pito", PitoEdit},
        {"Pozadi", PozadiEdit}, {"Tuplak", TuplakEdit}};
    std::vector<TIniFile::Entry> entries;
    std::vector<String> unkept;
    for (const auto& [key, edit] : paths) {
        if (FitsWin1250(edit->Text()))
            entries.push_back({"CestyKObrazkum", key, edit->Text()});
        else
            unkept.push_back(edit->Text());
    }
    IniFile->WriteStrings(entries);
    if (!unkept.empty()) {
        String list;
        for (const String& path : unkept)
            list += "\r" + path;
        ShowMessage(Format(
            BoxText(unkept.size() == 1
                    // TRANSLATORS: message box; %s is the path, on a line of its own.
                    ? TrMark("Tuhle cestu si hra nezapamatuje, má v sobě znaky, které se do nastavení nevejdou:%s\n"
                             "Obrázek odtud platí jen do konce hry. Příště se načte cesta, co tam byla předtím.")
                    // TRANSLATORS: message box; %s is the list of paths, one a line.
                    : TrMark("Tyhle cesty si hra nezapamatuje, mají v sobě znaky, které se do nastavení nevejdou:%s\n"
                             "Obrázky odtud platí jen do konce hry. Příště se načtou cesty, co tam byly předtím.")),
            list));
    }

    FormCreate(Sender);
}
