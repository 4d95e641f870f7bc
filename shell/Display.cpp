// The sprites' motion and its settings-file entry [Zobrazeni] Pohyb.
#include "Display.h"

#include "GameState.h"
#include "Unit1.h"

namespace {
const char* const Section = "Zobrazeni";
} // namespace

bool IsMotionChoice(const String& choice)
{
    return choice == "classic" || choice == "smooth";
}

// At program start, after the start-up pass: the command line's choice, else
// the saved one; anything but "classic" glides.
void TForm1::UseMotion(const String& commandLineChoice)
{
    const String choice = commandLineChoice.empty() ? IniFile->ReadString(Section, "Pohyb", "smooth")
                                                    : commandLineChoice;
    SetSmoothMotion(choice != "classic");
}
