// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Random.h"

#include "Clock.h"

namespace {
uint32_t seed = 0;
}

void Randomize()
{
    seed = static_cast<uint32_t>(TheClock().wallMs());
}

int Random(int range)
{
    seed = seed * 134775813u + 1u; // the classic generator of the Windows run-time library
    if (range <= 0)
        return 0;
    return static_cast<int>((static_cast<uint64_t>(seed) * static_cast<uint32_t>(range)) >> 32);
}

uint32_t RandSeed()
{
    return seed;
}
void SetRandSeed(uint32_t s)
{
    seed = s;
}
