// Not built yet.
#include "Unit1.h"

void TForm1::btnSkoreClick(TObject*) {}
void TForm1::SkoreEditKeyPress(TObject*, char32_t&) {}
