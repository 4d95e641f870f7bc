// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's one window, Form1 of class TForm1, with its 71 controls.
//
// All behaviour lives in the window's handlers. Their bodies are spread over the
// folders of the parts of the game that own them:
//   shell/   the window's design values, the start-up pass, saving, the return
//            to the menu, the layout pass, the menu panels, the game timers
//            and loading a picture with its error reported;
//   game/    game start, level clock and hits, the tick and the countdown,
//            shooting, pause and escape;
//   levels/  the six level scenes and the outcomes with the bonus screen;
//   scores/  the top-five table and the player's own pictures.
// The twelve hidden buttons are never shown: their click handlers are the game's
// shared procedures, called directly.
#pragma once

#include "Application.h"
#include "Form.h"
#include "IniFile.h"
#include "Language.h"
#include "Timers.h"

#include <optional>
#include <vector>

class TForm1 : public TForm {
public:
    TForm1();

    // Play field, in creation order where it matters (see the constructor).
    TImage* Pozadi;
    TGIFImage* Tuplak;
    TGIFImage* Pito1;
    TGIFImage* Pito2;
    TGIFImage* Pito3;
    TGIFImage* Pito4;
    TGIFImage* Pito5;
    TImage* Vodnak;
    TImage* Bumbal;

    // Menu and end pictures.
    TImage* imgMenu;
    TImage* ImgKonec1;
    TImage* ImgKonec2;
    TImage* ImgKonec3;
    TImage* ImgKonec4;
    TImage* ImgKonec5;

    // Menu.
    TButton* btnPrvni;
    TButton* btnVlastni;
    TButton* btnSkore;
    TButton* btnMlhovar;
    TButton* btnHelp;
    TButton* btnKonec;
    TLabel* LabelObtiznost;
    TRadioButton* rbtnNepic;
    TRadioButton* rbtnMalej;
    TRadioButton* rbtnStredni;
    TRadioButton* rbtnVelkej;
    TRadioButton* rbtnNorek;
    TCheckBox* CheckBoxRR;
    TCheckBox* CheckBoxZvuk;
    TButton* btnDalsi;

    // Memos.
    TMemo* Memo;
    TMemo* MemoHelp;
    TMemo* MlhovarMemo;

    // Score table.
    TLabel* LabelSkore;
    TLabel* LabelSObtiz1;
    TLabel* LabelSObtiz2;
    TLabel* LabelSObtiz3;
    TLabel* LabelSObtiz4;
    TLabel* LabelSObtiz5;
    TLabel* LabelSkore1;
    TLabel* LabelSkore2;
    TLabel* LabelSkore3;
    TLabel* LabelSkore4;
    TLabel* LabelSkore5;
    TLabel* LabelSName1;
    TLabel* LabelSName2;
    TLabel* LabelSName3;
    TLabel* LabelSName4;
    TLabel* LabelSName5;
    TEdit* SkoreEdit;

    // Custom paths.
    TLabel* LabelCesty;
    TEdit* TuplakEdit;
    TEdit* PitoEdit;
    TEdit* PozadiEdit;
    TEdit* VodnakEdit;
    TEdit* BumbalEdit;
    TButton* btnNahrat;

    // Hidden procedure buttons.
    TButton* Nerozhodne;
    TButton* Vyhra;
    TButton* KterejLevel;
    TButton* Prohra;
    TButton* btnZnovu;
    TButton* btnUloz;
    TButton* btnLevel1;
    TButton* btnLevel2;
    TButton* btnLevel3;
    TButton* btnLevel4;
    TButton* btnLevel5;
    TButton* btnLevel6;

    // The language chooser at the foot of the menu: every language the game
    // offers, each named in itself.
    TComboBox* ComboBoxJazyk;

    // The options panel, not in the original design: its button below
    // "Skore", and in the middle of the menu the volumes, the game's speed,
    // the larger hit area, aim assist, the motion and full screen.
    TButton* btnNastaveni;
    TLabel* LabelNastaveni;
    TLabel* LabelHudba;
    TComboBox* ComboBoxHudba;
    TLabel* LabelEfekty;
    TComboBox* ComboBoxEfekty;
    TLabel* LabelRychlost;
    TComboBox* ComboBoxRychlost;
    TCheckBox* CheckBoxVetsiZasah;
    TCheckBox* CheckBoxAsistence;
    TCheckBox* CheckBoxPlynule;
    TCheckBox* CheckBoxCelaObrazovka;
    TLabel* LabelMimoSkore;

    // Timers.
    TDXTimer* Timer1;
    TTimer* Casovac;

    // shell/
    void FormCreate(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormClose();
    // FormClose for the saves that must not stop play (game start, a win): a
    // settings file that cannot be written is told (TellUnsaved) and the caller
    // goes on.
    void SaveOrTell();
    // Tells the player that the settings file could not be written (error is
    // its text), once in a run: later failures say nothing. During a game the
    // box waits for the return to the menu.
    void TellUnsaved(const String& error);
    // Remembers a display setting the player changed (zoom, full screen,
    // language) in [Zobrazeni]; a file that cannot be written is told as by
    // TellUnsaved.
    void RememberDisplay(const String& key, const String& value);
    void UseZoom(const String& commandLineChoice);
    void UseMotion(const String& commandLineChoice);
    void UseFullScreen(bool commandLine);
    void FormFullScreen(TObject* Sender);
    void FormZoom(TObject* Sender);
    void FormCanZoom(TObject* Sender, double NewZoom, bool& Allow);
    // Sets the zoom that the window's state asks for (full screen or not).
    void FitZoom();
    void btnZnovuClick(TObject* Sender);
    void btnHelpClick(TObject* Sender);
    void btnMlhovarClick(TObject* Sender);
    void btnKonecClick(TObject* Sender);
    void CheckBoxZvukClick(TObject* Sender);
    // The language at program start, after the start-up pass: the command
    // line's choice, else the saved one, else the desktop's.
    void UseLanguage(const String& commandLineChoice);
    // The chooser: speaks the language from now on and remembers it.
    void ChooseLanguageClick(const Language& language);
    void ComboBoxJazykChange(TObject* Sender);
    // The chooser offers the languages found and shows the one in use.
    void ShowLanguageChooser();
    // After a change of language: the chooser, and the name box's pre-filled
    // name in the new language while the player has not typed over it.
    void FormLanguageChange(TObject* Sender);
    // The options panel (shell/OptionsPanel.cpp): shown and hidden like the
    // help panel; every change takes effect at once and is remembered in
    // [Nastaveni] (or [Zobrazeni] for the motion and full screen).
    void btnNastaveniClick(TObject* Sender);
    void SetOptionsVisible(bool visible);
    bool OptionsShown() const;
    // The options from the settings file, at the first start-up pass of the
    // run; later passes keep what the panel holds.
    void UseOptions();
    void ComboBoxHudbaChange(TObject* Sender);
    void ComboBoxEfektyChange(TObject* Sender);
    void ComboBoxRychlostChange(TObject* Sender);
    void CheckBoxVetsiZasahClick(TObject* Sender);
    void CheckBoxAsistenceClick(TObject* Sender);
    void CheckBoxPlynuleClick(TObject* Sender);
    void CheckBoxCelaObrazovkaClick(TObject* Sender);
    // At the start of a game: its speed and hit area, and whether a win of it
    // may enter the top five (only at full speed without the larger hit area).
    void StartGameOptions();
    bool GameEntersTable() const { return gameEntersTable_; }
    // The frame timer and the countdown, switched on or off together.
    void SetGameTimers(bool on);
    // Loads a picture into image. One that cannot be loaded is reported in the
    // error box while the game timers stand still (afterwards they run as they
    // did), and the caller goes on, so the menu and every level are always whole.
    void LoadPictureReporting(TImage* image, const String& path);

    // game/
    void btnPrvniClick(TObject* Sender);
    void KterejLevelClick(TObject* Sender);
    void Timer1Timer(TObject* Sender, int LagCount);
    void CasovacTimer(TObject* Sender);
    void Pito1Click(TObject* Sender);
    void Pito2Click(TObject* Sender);
    void Pito3Click(TObject* Sender);
    void Pito4Click(TObject* Sender);
    void Pito5Click(TObject* Sender);
    void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void FormMinimize(TObject* Sender);
    void FormRestore(TObject* Sender);
    // The aim of the keyboard and the pads: its field and targets (once, when
    // the window is built), and the pause when a pad is pulled out during a
    // game. Aim assist is one of the options.
    void UseAim();
    void FormPadLost(TObject* Sender);

    // levels/
    void btnLevel1Click(TObject* Sender);
    void btnLevel2Click(TObject* Sender);
    void btnLevel3Click(TObject* Sender);
    void btnLevel4Click(TObject* Sender);
    void btnLevel5Click(TObject* Sender);
    void btnLevel6Click(TObject* Sender);
    void VyhraClick(TObject* Sender);
    void ProhraClick(TObject* Sender);
    void NerozhodneClick(TObject* Sender);
    void btnUlozClick(TObject* Sender);
    void btnDalsiClick(TObject* Sender);

    // scores/
    void btnSkoreClick(TObject* Sender);
    void SkoreEditKeyPress(TObject* Sender, char32_t& Key);
    void btnVlastniClick(TObject* Sender);
    void btnNahratClick(TObject* Sender);

private:
    void TellWaitingUnsaved(); // back in the menu: what TellUnsaved kept for it
    bool unsavedTold_ = false; // TellUnsaved has spoken in this run
    String unsavedWaiting_;    // its text while it waits for the menu

    // A save writes only what the run changed (shell/Saving.cpp): the keys of
    // a save as the last start-up pass read them (or the last save wrote
    // them), and a win put into the table and not yet saved.
    void RememberSettingsRead();
    std::vector<TIniFile::Entry> settingsRead_;
    struct WonEntry {
        int finalScore;
        String score;
        String name;
        String difficulty;
    };
    std::optional<WonEntry> wonEntry_;

    void RememberOption(const String& key, const String& value);
    void ShowOptions(); // the panel's controls show the options in force
    bool optionsRead_ = false;
    int musicVolume_ = 100;
    int effectsVolume_ = 100;
    int gameSpeed_ = 100;
    bool largerHitArea_ = false;
    bool gameEntersTable_ = true;
};

extern TForm1* Form1;
