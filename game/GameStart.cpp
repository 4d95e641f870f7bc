// Not built yet.
#include "Unit1.h"

void TForm1::btnPrvniClick(TObject*) {}
