// Vodnak 2: the program entry.
#include "Unit1.h"

int main()
{
    Application->Initialize();
    Application->SetTitle("--- Vodnak 2 ---");
    Application->CreateForm(Form1);
    return Application->Run();
}
