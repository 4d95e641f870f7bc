// Not built yet.
#include "Unit1.h"

void TForm1::btnLevel1Click(TObject*) {}
void TForm1::btnLevel2Click(TObject*) {}
void TForm1::btnLevel3Click(TObject*) {}
void TForm1::btnLevel4Click(TObject*) {}
void TForm1::btnLevel5Click(TObject*) {}
void TForm1::btnLevel6Click(TObject*) {}
