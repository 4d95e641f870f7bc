// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving: the top five, the quick-game and sound boxes and the chosen
// difficulty go to the settings file, in this order. Every key is collected
// first and the file replaced once, so that a crash or a full disk never leaves
// scores without the names that go with them.
//
// A second copy of the game may save into the same file while this one runs,
// and the player may edit it: a save writes only what this run changed since
// the start-up pass read the file (the five difficulty keys together, as one
// choice), and the keys the file lacks. A win goes into the table as the file
// holds it at the save, and the table is shown as saved; a save without a win
// leaves the table in the file as it is.
//
// A settings file that cannot be written (read-only, a full disk, a folder in
// its place) never costs the player a game: the game start and a win go on, the
// player is told once in the run, and never in the middle of a game.
#include "Exception.h"
#include "GameState.h"
#include "ScoreTable.h"
#include "Unit1.h"

#include <vector>

namespace {

std::vector<TIniFile::Entry> tableEntries(const ScoreRows& rows)
{
    std::vector<TIniFile::Entry> entries;
    for (int row = 0; row < ScoreTableRows; ++row)
        entries.push_back({ScoreTableSections[0], ScoreTableKeys[row], rows[row].score});
    for (int row = 0; row < ScoreTableRows; ++row)
        entries.push_back({ScoreTableSections[1], ScoreTableKeys[row], rows[row].name});
    for (int row = 0; row < ScoreTableRows; ++row)
        entries.push_back({ScoreTableSections[2], ScoreTableKeys[row], rows[row].difficulty});
    return entries;
}

// Every key a save writes, with what the window shows now, in the order of a
// new file.
std::vector<TIniFile::Entry> settingsShown(const TForm1& f)
{
    std::vector<TIniFile::Entry> entries = tableEntries(TableShown(f));
    entries.push_back({"RychlaHra", "Hodnota", BoolText(f.CheckBoxRR->Checked())});
    entries.push_back({"Zvuk", "Hodnota", BoolText(f.CheckBoxZvuk->Checked())});
    entries.push_back({"Obtiznosti", "Nepic", BoolText(f.rbtnNepic->Checked())});
    entries.push_back({"Obtiznosti", "Malej", BoolText(f.rbtnMalej->Checked())});
    entries.push_back({"Obtiznosti", "Stredni", BoolText(f.rbtnStredni->Checked())});
    entries.push_back({"Obtiznosti", "Velkej", BoolText(f.rbtnVelkej->Checked())});
    entries.push_back({"Obtiznosti", "Norek", BoolText(f.rbtnNorek->Checked())});
    return entries;
}

bool isTableKey(const TIniFile::Entry& entry)
{
    for (const char* section : ScoreTableSections)
        if (entry.section == section)
            return true;
    return false;
}

} // namespace

void TForm1::RememberSettingsRead()
{
    settingsRead_ = settingsShown(*this);
    wonEntry_.reset();
}

void TForm1::FormClose()
{
    const std::vector<TIniFile::Entry> shown = settingsShown(*this);
    const auto changed = [&](size_t at) {
        return settingsRead_.size() != shown.size() || shown[at].value != settingsRead_[at].value;
    };
    bool difficultyChanged = false;
    for (size_t at = 0; at < shown.size(); ++at)
        difficultyChanged = difficultyChanged || (shown[at].section == "Obtiznosti" && changed(at));

    std::optional<ScoreRows> table; // the table as saved, after a win
    IniFile->Update([&](const TIniFile& file) {
        std::vector<TIniFile::Entry> entries;
        if (wonEntry_) {
            ScoreRows rows = TableInFile(file);
            if (PutInTable(rows, {wonEntry_->score, wonEntry_->name, wonEntry_->difficulty}, wonEntry_->finalScore))
                entries = tableEntries(rows);
            table = rows;
        }
        for (size_t at = 0; at < shown.size(); ++at) {
            const TIniFile::Entry& entry = shown[at];
            if (wonEntry_ && isTableKey(entry))
                continue;
            const bool mine = entry.section == "Obtiznosti" ? difficultyChanged : changed(at);
            if (mine || !file.ValueExists(entry.section, entry.key))
                entries.push_back(entry);
        }
        return entries;
    });
    if (table)
        ShowTable(*this, *table);
    RememberSettingsRead();
}

void TForm1::SaveOrTell()
{
    try {
        FormClose();
    } catch (const Exception& error) {
        TellUnsaved(error.Message());
    }
}

void TForm1::TellUnsaved(const String& error)
{
    if (unsavedTold_)
        return;
    unsavedTold_ = true;
    if (!GameOn(*this))
        Application->ShowException(error);
    else
        unsavedWaiting_ = error; // a game is on: the return to the menu says it
}

// The return to the menu, after the start-up pass: a failed save of the game
// just ended is told now.
void TForm1::TellWaitingUnsaved()
{
    if (unsavedWaiting_.empty())
        return;
    const String error = std::move(unsavedWaiting_);
    unsavedWaiting_.clear();
    Application->ShowException(error);
}
