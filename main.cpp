// Vodnak 2: the program entry.
#include "Sound.h"
#include "Unit1.h"

int main()
{
    Application->Initialize();
    StartSound(); // the device opens while the window is built
    Application->SetTitle("--- Vodnak 2 ---");
    Application->CreateForm(Form1);
    const int result = Application->Run();
    StopSound();
    return result;
}
