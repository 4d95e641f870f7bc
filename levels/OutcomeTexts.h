// The messages of the three ways a game ends, and the one over the bonus screen.
#pragma once

#include "Strings.h"

String WinMessage();
String LossMessage();
String DrawMessage();
String BonusMessage();
