// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MemoTexts.h"

#include "Language.h"

namespace {

// The memo's lines: the text cut at each "\n". The memo shows them in the
// chosen language, looking up the whole text.
std::vector<String> linesOf(const char* text)
{
    std::vector<String> lines(1);
    for (const char* c = text; *c; ++c) {
        if (*c == '\n')
            lines.emplace_back();
        else
            lines.back() += *c;
    }
    return lines;
}

} // namespace

const std::vector<String>& IntroLines()
{
    static const std::vector<String> lines = linesOf(TrMark(
        // TRANSLATORS: the intro memo in the middle of the menu, 409 x 206 px, Comic Sans MS 21 px bold,
        // centred, not wrapped, scrolls vertically: each line of the text is a line of the memo.
        "Vodnak 2\n"
        "\n"
        "česká hra od mladých českých tvůrců,\n"
        "nesoucích název Mlhovar\n"
        "\n"
        "Hra je založená na pevných \n"
        "základech herního stylu shoot 'em up\n"
        "a inspirovaná prvním dílem. \n"
        "\n"
        "...........................................\n"
        "..............\n"
        "\n"
        "Rok 2085: Všichni lidé se dokázali\n"
        "už odprostiit od zbytečných přežitků\n"
        "jako je hygiena, sex a nealkoholické\n"
        "nápoje. Této době se říká doba Piva.\n"
        "Všichni jsou štastní a \n"
        "veselí .............\n"
        "\n"
        "Rok 2086: První kontakt s \n"
        "mimozemskoucivilizací\n"
        "...................\n"
        "Je to osamělý tvor který nepřiletěl\n"
        "na zemi s čistými úmysli. Chtěl zničit \n"
        "tu krásnou pohodu a začal Pyjem\n"
        "vypíjet všechny lidské pivní zásoby. \n"
        "Jen jediný se mu dokázal postavit,\n"
        "ten největší notor, norek a alkoholik.\n"
        "Ano byl to Bumbal a kliknutím na \n"
        "tlačítko Start se i vy můžete \n"
        "podílet osudu Země\n"
        ".........................."));
    return lines;
}

const std::vector<String>& HelpLines()
{
    static const std::vector<String> lines = linesOf(TrMark(
        // TRANSLATORS: the help memo, 377 x 161 px, Comic Sans MS 11 px, centred, wrapped at the
        // memo's width, scrolls vertically: each line of the text is a line of the memo.
        "Help file Vodnak 2\n"
        "\n"
        "Tlacitko start: Zapne hru, popripade \n"
        "zapne hru s novymy obrazky viz. nize\n"
        "\n"
        "Tlacitko vlastni hra: zobrazi kolonky \n"
        "do kterych napisete cestu k souborum\n"
        "(sestupne: tuplak, pito, pozadi, vodnak, bumbal)\n"
        "a po kliknuti na start budete hrat se svymi obrazky.\n"
        "Pozn. Pita a Tuplak musi byt v gifu!!!!!\n"
        "Naopak ostatni obrazky byt v gifu nesmeji!\n"
        "(mohou byt v bmp, jpg, dib, emf, wmf)\n"
        "\n"
        "Tlacitko skore: ukaze pet nejlepsich\n"
        "vysledku se jmenem, body a obtiznosti.\n"
        "\n"
        "Tlacitko mlhovar: ukaze neco o nas...\n"
        "funkce misto credits\n"
        "\n"
        "Tlacitko Help: zobrazi tuto napovedu.\n"
        "\n"
        "Tlacitko konec: ukonci hru\n"
        "\n"
        "Obtíznosti: je jich 5 :o)\n"
        "Nepíč je nejlehčí. Norek nejtezsi.\n"
        "\n"
        "Rychla Hra: jestli je zaskrtnuty tak hra\n"
        "bude bez pribehu (zpravy mezi levelama)\n"
        "\n"
        "Zvuk: se zvukem ci bez.\n"
        "\n"
        "Tlacitko nastaveni: hlasitost hudby\n"
        "a zvuku, rychlost hry, vetsi zasah,\n"
        "pomoc s mirenim, plynuly pohyb\n"
        "a cela obrazovka. Hra pomalejsi\n"
        "nebo s vetsim zasahem nejde do skore.\n"
        "\n"
        "Stisk klaves:\n"
        "Esc: návrat do menu\n"
        "F1: pauza (max 2x za jednu hru)\n"
        "Sipky: miridlo, se Shiftem pomaleji\n"
        "Mezernik, Enter: vystrel na miridlo\n"
        "Gamepad: packa a krizak miri, A strili,\n"
        "Start pauza, B navrat do menu\n"
        "Dotykovy displej: klepnuti strili\n"
        "\n"
        "Jak se hraje Vodnak???\n"
        "Hrajes za nejvetsiho norka na zemi.\n"
        "Za Bumbala. Musis vybojovat zpet\n"
        "povestny Tuplak.\n"
        "Zly Vodnak po tobe hazi\n"
        "Pita a ty je svym brutálním kanónem\n"
        "musís setrelovat. Kdyz se pito dostane \n"
        "az k tobe, povestny Tuplak se posune\n"
        "blize k nemu. Naopak kdyz ho sestrelis\n"
        "priblizi se k tobe (Bumbalovi). Vyhrava ten\n"
        "ke kteremu je Tuplak blize na konci hry.\n"
        "(pozn. pito jde sestrelit ikdyz je u Bumbala!)\n"
        "\n"
        "Hra ma 6 urovni a trva 2,5 minuty. "));
    return lines;
}

// Credits: title, team and year, programming, graphics, a rule, testers, thanks.
// The team has no public contact address, so the credits name none.
const std::vector<String>& CreditsLines()
{
    static const std::vector<String> lines = linesOf(TrMark(
        // TRANSLATORS: the credits memo, 425 x 217 px, Comic Sans MS 13 px, left-aligned, not
        // wrapped, no scroll bar: keep about as many lines, and each line within the width.
        "                                      VODNAK 2\n"
        "\n"
        "                       Mlhovar, vydání pro Linux 2026\n"
        "\n"
        "            Programování: tým Mlhovar (C++ a Qt)\n"
        "        Grafika a zvuky: tým Mlhovar (SVG a vlastní syntezátor)\n"
        " \n"
        "------------------------------------------------------------------------------------\n"
        "\n"
        "                          Betatesteři: kamarádi z hospody\n"
        "                    Za rady děkujeme všem štamgastům \n"
        "                                            Díky všem"));
    return lines;
}
