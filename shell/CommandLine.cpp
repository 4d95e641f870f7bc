// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"
#include "Language.h"
#include "Display.h"
#include "Zoom.h"

#include <ostream>

namespace {
// The equals sign belongs to each prefix, so a bare "--zoom" matches none of the three and is
// refused as an unknown option. It also lets substr(ZoomOption.size()) give the value with nothing
// left to strip.
const String ZoomOption = "--zoom=";
const String LanguageOption = "--lang=";
const String MotionOption = "--motion=";

bool IsZoomOption(const String& argument)
{
    // rfind with position 0 can match only at the very start, so it is a prefix test: "--zoom=2"
    // gives 0, and "x--zoom=2" gives npos without a scan of the rest.
    return argument.rfind(ZoomOption, 0) == 0;
}

bool IsLanguageOption(const String& argument)
{
    return argument.rfind(LanguageOption, 0) == 0;
}

// Tells whether LanguageOfCode finds the value among the languages on offer now. The language it
// writes is dropped here; ReadCommandLine looks it up again to store it.
bool IsLanguageChoice(const String& choice)
{
    Language language;
    return LanguageOfCode(choice, Languages(), language);
}

// "cs, de or en"
String languageChoices()
{
    const std::vector<Language> offered = Languages();
    String text;
    for (const Language& language : offered) {
        // The separator goes in before an item, so the first gets none and " or " stands before
        // the last. A single language comes out alone.
        if (!text.empty())
            text += language == offered.back() ? " or " : ", ";
        text += language;
    }
    return text;
}

// "cs (Čeština), de (Deutsch) or en (English)", wrapped to the help's column.
String languageList()
{
    const std::vector<Language> offered = Languages();
    // The indent of 17 is the width of the blank start that HelpText puts before this list, and of
    // its option column. Change them together, or wrapped lines no longer line up with the first.
    const size_t width = 80, indent = 17;
    String text;
    size_t column = indent; // the list starts on a line of its own
    for (const Language& language : offered) {
        String item = language + " (" + LanguageName(language) + ")";
        // The comma or " or" is joined to the item before its length is measured, so it can't be
        // pushed past the width or onto the next line. The index size() - 2 is read only for an
        // item that differs from the last, so there are at least two languages by then.
        if (language != offered.back())
            item += language == offered[offered.size() - 2] ? " or" : ",";
        if (!text.empty()) {
            // The 1 counts the space that would join the item to the line. From column 70 an item
            // of 9 ends at exactly 80 and stays; one of 10 moves to a new line. The first item
            // skips this test, as the list already starts at the indent.
            if (column + 1 + item.size() > width) {
                text += "\n" + String(indent, ' ');
                column = indent;
            } else {
                text += ' ';
                ++column;
            }
        }
        text += item;
        column += item.size();
    }
    return text;
}

bool IsMotionOption(const String& argument)
{
    return argument.rfind(MotionOption, 0) == 0;
}
} // namespace

// Each value is checked in the same condition as its prefix, so an option with a bad value, such
// as "--zoom=7", falls through the whole chain to the refusal at its end. A valid option given
// twice keeps the later value: "--zoom=2 --zoom=3" leaves "3".
CommandLine ReadCommandLine(const std::vector<String>& arguments)
{
    CommandLine line;
    for (const String& argument : arguments) {
        if (IsZoomOption(argument) && IsZoomChoice(argument.substr(ZoomOption.size())))
            line.zoom = argument.substr(ZoomOption.size());
        else if (IsLanguageOption(argument) && IsLanguageChoice(argument.substr(LanguageOption.size())))
            LanguageOfCode(argument.substr(LanguageOption.size()), Languages(), line.language);
        else if (IsMotionOption(argument) && IsMotionChoice(argument.substr(MotionOption.size())))
            line.motion = argument.substr(MotionOption.size());
        else if (argument == "--fullscreen")
            line.fullScreen = true;
        else if (argument == "--help" || argument == "-h")
            line.action = CommandLine::Action::ShowHelp;
        else if (argument == "--version")
            line.action = CommandLine::Action::ShowVersion;
        else {
            // The whole argument is kept, prefix included, because AnswerCommandLine tests the
            // prefix again to choose its message.
            line.action = CommandLine::Action::Refuse;
            line.refused = argument;
        }
        // Stops at the first argument that settles the action, so a later one can't replace it:
        // "--help --bogus" shows the help, while "--bogus --help" is refused. Choices read before
        // that point stay in the result.
        if (line.action != CommandLine::Action::Play)
            break;
    }
    return line;
}

int AnswerCommandLine(const CommandLine& line, std::ostream& out, std::ostream& err)
{
    switch (line.action) {
    case CommandLine::Action::ShowHelp: out << HelpText(); return 0;
    case CommandLine::Action::ShowVersion: out << VersionText(); return 0;
    case CommandLine::Action::Refuse:
        // ReadCommandLine takes a known prefix with a good value, so a refused argument that still
        // has the prefix can only have a bad value. The message then names that value and the ones
        // to use; anything else is reported whole.
        if (IsZoomOption(line.refused))
            err << "vodnak2: unknown zoom '" << line.refused.substr(ZoomOption.size())
                << "' (use 1, 1.5, 2, 3 or fit)\n"
                << UsageLine();
        else if (IsLanguageOption(line.refused))
            err << "vodnak2: unknown language '" << line.refused.substr(LanguageOption.size()) << "' (use "
                << languageChoices() << ")\n"
                << UsageLine();
        else if (IsMotionOption(line.refused))
            err << "vodnak2: unknown motion '" << line.refused.substr(MotionOption.size())
                << "' (use classic or smooth)\n"
                << UsageLine();
        else
            err << "vodnak2: unknown option '" << line.refused << "'\n" << UsageLine();
        return 2;
    // Play writes nothing and gives 0, the same code as the help and the version. The result alone
    // therefore doesn't tell a caller whether to start the game; line.action does.
    case CommandLine::Action::Play: break;
    }
    return 0;
}

String VersionText()
{
    // The parts are joined as adjacent literals at compile time, so VODNAK2_VERSION must be
    // defined as a quoted string.
    return "vodnak2 " VODNAK2_VERSION "\n";
}

String UsageLine()
{
    return "Usage: vodnak2 [--help] [--version] [--zoom=FACTOR] [--lang=CODE] [--motion=classic|smooth]\n"
           "              [--fullscreen]\n";
}

String HelpText()
{
    // UsageLine() comes first so that every + has a String on its left; two bare literals can't be
    // added. The text is built anew on each call, with languageList() set in after a line of 17
    // blanks that serves as its first indent.
    return UsageLine()
        + "\n"
          "Vodnak 2, a small Czech arcade game. Shoot the drinks the water goblin\n"
          "throws by clicking them, and win the famous mug in a tug of war.\n"
          "\n"
          "Options:\n"
          "  -h, --help     show this help and end\n"
          "  --version      show the version and end\n"
          "  --zoom=FACTOR  start with the window's content zoomed: 1, 1.5, 2, 3, or fit\n"
          "                 (the largest at which the window fits the screen)\n"
          "  --lang=CODE    play in the language of that code:\n"
          "                 "
        + languageList()
        + "\n"
          "                 (cs, Czech, is the game's own language); without it the choice\n"
          "                 made in the menu holds, else the desktop's language as GNU\n"
          "                 programs read it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): the\n"
          "                 first the game has, Czech for sk and the C locale, English\n"
          "                 for any other language\n"
          "  --motion=classic|smooth\n"
          "                 draw the drinks and the mug a step per tick, as the original\n"
          "                 game did (classic), or gliding at the screen's rate (smooth,\n"
          "                 the default)\n"
          "  --fullscreen   start in full screen\n"
          "\n"
          "Keys: F1 pauses a game and goes on with it (twice a game), Esc returns\n"
          "to the menu. Ctrl+Plus and Ctrl+Minus zoom in and out, Ctrl+0 goes back to 1.\n"
          "F11 switches full screen on and off.\n"
          "\n"
          "Shooting: click a drink, or tap it on a touch screen; or move the aim with\n"
          "the arrow keys (slower with Shift held) and shoot with Space or Enter.\n"
          "A gamepad: the stick or the d-pad aims (slower with a shoulder button held),\n"
          "A shoots, Start pauses, B or Back returns to the menu; in the menu the d-pad\n"
          "moves between the controls and A presses, and A and B answer a box.\n"
          "Aim assist: a shot by key or pad takes the nearest drink within 40 pixels\n"
          "of the aim; the options panel in the menu turns it off and on.\n"
          "\n"
          "Settings and the top five: $XDG_CONFIG_HOME/vodnak2/Default.vd2\n"
          "(~/.config/vodnak2/Default.vd2 when XDG_CONFIG_HOME is not set).\n"
          "Besides what the Windows copy keeps there, the section [Zobrazeni] holds:\n"
          "  Zvetseni       the zoom last chosen by key\n"
          "  Jazyk          the language chosen in the menu (cs or en)\n"
          "  Pohyb          classic or smooth, as --motion and the options panel set it\n"
          "  CelaObrazovka  full screen, as F11 or the options panel left it (1 or 0)\n"
          "and the section [Nastaveni] what the options panel in the menu sets:\n"
          "  HlasitostHudby   the music's volume in per cent, 0 to 100 (100 when not set)\n"
          "  HlasitostEfektu  the other sounds' volume in per cent, 0 to 100 (100)\n"
          "  RychlostHry      the game's speed in per cent: 100 (the default), 75 or 50\n"
          "  VetsiZasah       1: a click 10 pixels beside a drink hits it (0, the default)\n"
          "  AsistenceMireni  aim assist for keys and pads: 1 (the default) or 0\n"
          "A game slower than 100 % or with the larger hit area stays out of the top five.\n"
          "Relative picture paths typed in the game are read from the game's data folder.\n";
}
