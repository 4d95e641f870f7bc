// Vodnak 2: the program entry.
#include "Sound.h"
#include "Unit1.h"
#include "Zoom.h"

int main(int argc, char** argv)
{
    String zoom;
    if (!ReadZoomOption(argc, argv, zoom))
        return 2;
    Application->Initialize();
    StartSound(); // the device opens while the window is built
    Application->SetTitle("--- Vodnak 2 ---");
    Application->CreateForm(Form1);
    Form1->UseZoom(zoom);
    const int result = Application->Run();
    StopSound();
    return result;
}
