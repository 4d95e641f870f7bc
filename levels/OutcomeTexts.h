// The messages of the three ways a game ends, and the one over the bonus screen.
#pragma once

#include "Strings.h"

const String& WinMessage();
const String& LossMessage();
const String& DrawMessage();
const String& BonusMessage();
