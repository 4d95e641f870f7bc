// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The messages of the three ways a game ends, and the one over the bonus screen.
#pragma once

#include "Strings.h"

String WinMessage();
String LossMessage();
String DrawMessage();
String BonusMessage();
