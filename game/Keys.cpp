// Not built yet.
#include "Unit1.h"

void TForm1::FormKeyDown(TObject*, uint16_t&, TShiftState) {}
