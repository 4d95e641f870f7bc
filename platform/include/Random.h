// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The run-time library's random numbers: a linear congruential generator seeded
// from the clock, to the millisecond.
#pragma once

#include <cstdint>

// Seeds the generator from the platform clock (milliseconds).
void Randomize();
// A whole number from 0 to range - 1 (0 when range is 0 or less).
int Random(int range);
// The current seed, for tests that need a repeatable sequence.
uint32_t RandSeed();
void SetRandSeed(uint32_t seed);
