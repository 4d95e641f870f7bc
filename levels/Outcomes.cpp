// Not built yet.
#include "Unit1.h"

void TForm1::VyhraClick(TObject*) {}
void TForm1::ProhraClick(TObject*) {}
void TForm1::NerozhodneClick(TObject*) {}
void TForm1::btnUlozClick(TObject*) {}
void TForm1::btnDalsiClick(TObject*) {}
