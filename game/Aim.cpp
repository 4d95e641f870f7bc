// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The aim of the keyboard and the gamepads lives over the play field, from
// the villain's picture to the hero's, and aims at the five drinks. Aim assist
// is one of the options (shell/OptionsPanel.cpp).
#include "Aim.h"
#include "GameState.h"
#include "Unit1.h"

void TForm1::UseAim()
{
    SetAimField(this, {Vodnak, Bumbal});
    SetAimTargets(this, {Pito1, Pito2, Pito3, Pito4, Pito5});
    SetPadLostHandler(this, [this](TObject* Sender) { FormPadLost(Sender); });
}
