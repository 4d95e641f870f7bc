// The top-five table as a menu panel, and what its name box accepts.
#pragma once

#include "Unit1.h"

// Shows or hides the table: the heading "Nejlepší Skore:" and its fifteen
// row labels together.
void SetScoreTableVisible(TForm1& form, bool visible);

// Whether the settings file can keep the character in a player's name: it is
// stored in Windows-1250, where anything else would turn into "?".
bool NameBoxAccepts(char32_t character);

// Makes the name box refuse, typed or pasted, every character the settings file
// cannot keep. Run once on the window's name box.
void GuardNameBox(TEdit* box);
