// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The aim of the keyboard and the gamepads lives over the play field, from
// the villain's picture to the hero's, and aims at the five drinks. Aim assist is on unless the
// settings file's [Nastaveni] AsistenceMireni says 0; any other value than 0
// or 1 counts as not set. The Windows copy of the game never reads that
// section.
#include "Aim.h"
#include "GameState.h"
#include "Unit1.h"

namespace {

const char* const Section = "Nastaveni";
const char* const AssistKey = "AsistenceMireni";

} // namespace

void TForm1::UseAim()
{
    SetAimField(this, {Vodnak, Bumbal});
    SetAimTargets(this, {Pito1, Pito2, Pito3, Pito4, Pito5});
    SetPadLostHandler(this, [this](TObject* Sender) { FormPadLost(Sender); });
}

void TForm1::ReadAimAssist()
{
    const String value = IniFile->ReadString(Section, AssistKey, "1");
    SetAimAssist(this, value != "0");
}
