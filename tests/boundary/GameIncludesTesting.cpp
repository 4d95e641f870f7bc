// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A game source that reaches for a stand-in of the tests. The sound recorder
// and the virtual clock live outside the game's include path, so this file
// must not compile. The test "game_cannot_include_test_stand_ins" builds it and
// passes only when the compiler stops at the recorder's header below.
#include "Sound.h"
#include "Unit1.h"

#include "SoundRecorder.h"

int gameCodeThatWantsARecorder()
{
    SoundRecorder recorder;
    return static_cast<int>(recorder.requests.size());
}
