// Not built yet.
#include "Unit1.h"

void TForm1::Pito1Click(TObject*) {}
void TForm1::Pito2Click(TObject*) {}
void TForm1::Pito3Click(TObject*) {}
void TForm1::Pito4Click(TObject*) {}
void TForm1::Pito5Click(TObject*) {}
