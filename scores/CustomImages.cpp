// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
    if (Memo->Visible() || MlhovarMemo->Visible() || LabelSkore->Visible() || MemoHelp->Visible() || OptionsShown()) {
        SetOptionsVisible(false);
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
// The five paths are saved together in one write. A path the settings file
// cannot give back whole (characters Windows-1250 lacks, a line break, more
// than a read returns) would come back mangled or cut at the next start, fail,
// and be saved over the good one; so it is used for this run only: the file
// keeps the path it had, and the player is told.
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
        if (ReadsBackWhole(edit->Text()))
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
                    ? TrMark("Tuhle cestu si hra nezapamatuje, do nastavení se celá nevejde:%s\n"
                             "Obrázek odtud platí jen do konce hry. Příště se načte cesta, co tam byla předtím.")
                    // TRANSLATORS: message box; %s is the list of paths, one a line.
                    : TrMark("Tyhle cesty si hra nezapamatuje, do nastavení se celé nevejdou:%s\n"
                             "Obrázky odtud platí jen do konce hry. Příště se načtou cesty, co tam byly předtím.")),
            list));
    }

    FormCreate(Sender);
}
