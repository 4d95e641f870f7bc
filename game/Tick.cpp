// Not built yet.
#include "Unit1.h"

void TForm1::Timer1Timer(TObject*, int) {}
void TForm1::CasovacTimer(TObject*) {}
