// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A game source that reaches for Qt. The game is written against the platform's
// own headers; no Qt header is on its include path, so this file must not
// compile. The test "game_cannot_include_qt" builds it and passes only when the
// compiler stops at the Qt header below (after the game's own headers went
// through). Qt Core is the probe: every other Qt module brings it along.
#include "GameState.h"
#include "Unit1.h"

#include <QString>

QString gameCodeThatWantsQt()
{
    return QString();
}
