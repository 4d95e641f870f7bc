// Not built yet.
#include "Unit1.h"

void TForm1::btnVlastniClick(TObject*) {}
void TForm1::btnNahratClick(TObject*) {}
