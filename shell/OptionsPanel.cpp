// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The options panel: opened by its button below "Skore" and shown like the
// help panel, in place of whichever panel was open; the button again, or
// Esc, goes back to the intro. Every change takes effect at once and is
// written at once, that key alone, so that another copy of the game keeps
// its own changes; a settings file that cannot be written is told once in
// the run (as for the zoom), and the panel keeps the change for this run.
//
// A game at less than full speed or with the larger hit area is the same
// game in slow motion or with bigger drinks: it is played to its end as
// ever, but a win of it does not enter the top five.
#include "Aim.h"
#include "Display.h"
#include "Exception.h"
#include "GameState.h"
#include "Options.h"
#include "ScoreTable.h"
#include "Sound.h"
#include "Unit1.h"

#include <algorithm>

namespace {

std::vector<String> percentItems(const std::vector<int>& values)
{
    std::vector<String> items;
    for (int value : values)
        items.push_back(IntToStr(value) + " %");
    return items;
}

void showPercent(TComboBox* box, const std::vector<int>& values, int value)
{
    box->SetItems(percentItems(values));
    const auto at = std::find(values.begin(), values.end(), value);
    box->SetItemIndex(at == values.end() ? -1 : static_cast<int>(at - values.begin()));
}

// The value the player picked in box ("30 %": 30), or -1.
int pickedPercent(const TComboBox* box)
{
    const int index = box->ItemIndex();
    if (index < 0 || index >= static_cast<int>(box->Items().size()))
        return -1;
    const String& item = box->Items()[static_cast<size_t>(index)];
    return std::stoi(item.substr(0, item.find(' ')));
}

} // namespace

bool TForm1::OptionsShown() const
{
    return LabelNastaveni->Visible();
}

void TForm1::SetOptionsVisible(bool visible)
{
    if (visible)
        ShowOptions();
    for (TControl* control : std::initializer_list<TControl*>{LabelNastaveni, LabelHudba, ComboBoxHudba, LabelEfekty,
             ComboBoxEfekty, LabelRychlost, ComboBoxRychlost, CheckBoxVetsiZasah, CheckBoxAsistence, CheckBoxPlynule,
             CheckBoxCelaObrazovka, LabelMimoSkore})
        control->SetVisible(visible);
}

void TForm1::btnNastaveniClick(TObject*)
{
    if (btnNahrat->Visible())
        return;
    if (OptionsShown()) {
        SetOptionsVisible(false);
        Memo->Show();
    } else {
        SetScoreTableVisible(*this, false);
        Memo->Hide();
        MlhovarMemo->Hide();
        MemoHelp->Hide();
        SetOptionsVisible(true);
    }
}

void TForm1::UseOptions()
{
    if (optionsRead_)
        return;
    optionsRead_ = true;
    const GameOptions options = ReadOptions(*IniFile);
    musicVolume_ = options.musicVolume;
    effectsVolume_ = options.effectsVolume;
    gameSpeed_ = options.speed;
    largerHitArea_ = options.largerHitArea;
    SetAimAssist(this, options.aimAssist);
    SetSoundVolumes(musicVolume_, effectsVolume_);
    ShowOptions();
}

void TForm1::ShowOptions()
{
    showPercent(ComboBoxHudba, VolumeSteps(musicVolume_), musicVolume_);
    showPercent(ComboBoxEfekty, VolumeSteps(effectsVolume_), effectsVolume_);
    showPercent(ComboBoxRychlost, std::vector<int>(std::begin(GameSpeeds), std::end(GameSpeeds)), gameSpeed_);
    // Setting a box to what is in force changes nothing (see the handlers).
    CheckBoxVetsiZasah->SetChecked(largerHitArea_);
    CheckBoxAsistence->SetChecked(AimAssist(this));
    CheckBoxPlynule->SetChecked(SmoothMotion());
    CheckBoxCelaObrazovka->SetChecked(FullScreen());
}

void TForm1::RememberOption(const String& key, const String& value)
{
    try {
        IniFile->WriteString(OptionsSection, key, value);
    } catch (const Exception& error) {
        TellUnsaved(error.Message());
    }
}

void TForm1::ComboBoxHudbaChange(TObject*)
{
    const int picked = pickedPercent(ComboBoxHudba);
    if (picked < 0 || picked == musicVolume_)
        return;
    musicVolume_ = picked;
    SetSoundVolumes(musicVolume_, effectsVolume_);
    RememberOption("HlasitostHudby", IntToStr(picked));
}

void TForm1::ComboBoxEfektyChange(TObject*)
{
    const int picked = pickedPercent(ComboBoxEfekty);
    if (picked < 0 || picked == effectsVolume_)
        return;
    effectsVolume_ = picked;
    SetSoundVolumes(musicVolume_, effectsVolume_);
    RememberOption("HlasitostEfektu", IntToStr(picked));
}

void TForm1::ComboBoxRychlostChange(TObject*)
{
    const int picked = pickedPercent(ComboBoxRychlost);
    if (picked < 0 || picked == gameSpeed_)
        return;
    gameSpeed_ = picked;
    RememberOption("RychlostHry", IntToStr(picked));
}

void TForm1::CheckBoxVetsiZasahClick(TObject*)
{
    if (CheckBoxVetsiZasah->Checked() == largerHitArea_)
        return;
    largerHitArea_ = CheckBoxVetsiZasah->Checked();
    RememberOption("VetsiZasah", BoolText(largerHitArea_));
}

void TForm1::CheckBoxAsistenceClick(TObject*)
{
    if (CheckBoxAsistence->Checked() == AimAssist(this))
        return;
    SetAimAssist(this, CheckBoxAsistence->Checked());
    RememberOption("AsistenceMireni", BoolText(CheckBoxAsistence->Checked()));
}

void TForm1::CheckBoxPlynuleClick(TObject*)
{
    if (CheckBoxPlynule->Checked() == SmoothMotion())
        return;
    SetSmoothMotion(CheckBoxPlynule->Checked());
    RememberDisplay("Pohyb", SmoothMotion() ? "smooth" : "classic");
}

void TForm1::CheckBoxCelaObrazovkaClick(TObject* Sender)
{
    if (CheckBoxCelaObrazovka->Checked() == FullScreen())
        return;
    SetFullScreen(CheckBoxCelaObrazovka->Checked());
    FormFullScreen(Sender); // as F11 does: the zoom that fits, remembered
}

void TForm1::StartGameOptions()
{
    // The game's time runs slower in one place, its two timers: every step
    // of the drinks and the mug, every second of the level clock (and with
    // them every throw) comes later by the same factor. The countdown keeps
    // its twenty ticks a second, so the game is the same in slow motion (at
    // 75 % a tick of 67 ms: 74.6 %).
    const int frameMs = (FrameTickMs * 100 + gameSpeed_ / 2) / gameSpeed_;
    Timer1->SetInterval(frameMs);
    Casovac->SetInterval(frameMs * (CountdownMs / FrameTickMs));
    for (TGIFImage* drink : {Pito1, Pito2, Pito3, Pito4, Pito5})
        drink->HitMargin = largerHitArea_ ? LargerHitMargin : 0;
    gameEntersTable_ = gameSpeed_ == 100 && !largerHitArea_;
}
