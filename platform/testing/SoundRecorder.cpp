// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SoundRecorder.h"

bool SoundRecorder::request(const String& name, unsigned flags)
{
    requests.push_back({name, flags});
    return true;
}

void SoundRecorder::clear()
{
    requests.clear();
}
