// Not built yet.
#include "Unit1.h"

void TForm1::btnHelpClick(TObject*) {}
void TForm1::btnMlhovarClick(TObject*) {}
void TForm1::btnKonecClick(TObject*) {}
void TForm1::CheckBoxZvukClick(TObject*) {}
