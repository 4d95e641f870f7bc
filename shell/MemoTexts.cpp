// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MemoTexts.h"

const std::vector<String>& IntroLines()
{
    static const std::vector<String> lines = {
        "Vodnak 2",
        "",
        "česká hra od mladých českých tvůrců,",
        "nesoucích název Mlhovar",
        "",
        "Hra je založená na pevných ",
        "základech herního stylu shoot 'em up",
        "a inspirovaná prvním dílem. ",
        "",
        "...........................................",
        "..............",
        "",
        "Rok 2085: Všichni lidé se dokázali",
        "už odprostiit od zbytečných přežitků",
        "jako je hygiena, sex a nealkoholické",
        "nápoje. Této době se říká doba Piva.",
        "Všichni jsou štastní a ",
        "veselí .............",
        "",
        "Rok 2086: První kontakt s ",
        "mimozemskoucivilizací",
        "...................",
        "Je to osamělý tvor který nepřiletěl",
        "na zemi s čistými úmysli. Chtěl zničit ",
        "tu krásnou pohodu a začal Pyjem",
        "vypíjet všechny lidské pivní zásoby. ",
        "Jen jediný se mu dokázal postavit,",
        "ten největší notor, norek a alkoholik.",
        "Ano byl to Bumbal a kliknutím na ",
        "tlačítko Start se i vy můžete ",
        "podílet osudu Země",
        "..........................",
    };
    return lines;
}

const std::vector<String>& HelpLines()
{
    static const std::vector<String> lines = {
        "Help file Vodnak 2",
        "",
        "Tlacitko start: Zapne hru, popripade ",
        "zapne hru s novymy obrazky viz. nize",
        "",
        "Tlacitko vlastni hra: zobrazi kolonky ",
        "do kterych napisete cestu k souborum",
        "(sestupne: tuplak, pito, pozadi, vodnak, bumbal)",
        "a po kliknuti na start budete hrat se svymi obrazky.",
        "Pozn. Pita a Tuplak musi byt v gifu!!!!!",
        "Naopak ostatni obrazky byt v gifu nesmeji!",
        "(mohou byt v bmp, jpg, dib, emf, wmf)",
        "",
        "Tlacitko skore: ukaze pet nejlepsich",
        "vysledku se jmenem, body a obtiznosti.",
        "",
        "Tlacitko mlhovar: ukaze neco o nas...",
        "funkce misto credits",
        "",
        "Tlacitko Help: zobrazi tuto napovedu.",
        "",
        "Tlacitko konec: ukonci hru",
        "",
        "Obtíznosti: je jich 5 :o)",
        "Nepíč je nejlehčí. Norek nejtezsi.",
        "",
        "Rychla Hra: jestli je zaskrtnuty tak hra",
        "bude bez pribehu (zpravy mezi levelama)",
        "",
        "Zvuk: se zvukem ci bez.",
        "",
        "Stisk klaves:",
        "Esc: návrat do menu",
        "F1: pauza (max 2x za jednu hru)",
        "",
        "Jak se hraje Vodnak???",
        "Hrajes za nejvetsiho norka na zemi.",
        "Za Bumbala. Musis vybojovat zpet",
        "povestny Tuplak.",
        "Zly Vodnak po tobe hazi",
        "Pita a ty je svym brutálním kanónem",
        "musís setrelovat. Kdyz se pito dostane ",
        "az k tobe, povestny Tuplak se posune",
        "blize k nemu. Naopak kdyz ho sestrelis",
        "priblizi se k tobe (Bumbalovi). Vyhrava ten",
        "ke kteremu je Tuplak blize na konci hry.",
        "(pozn. pito jde sestrelit ikdyz je u Bumbala!)",
        "",
        "Hra ma 6 urovni a trva 2,5 minuty. ",
    };
    return lines;
}

// Credits: title, team and year, programming, graphics, a rule, testers, thanks.
// The team has no public contact address, so the credits name none.
const std::vector<String>& CreditsLines()
{
    static const std::vector<String> lines = {
        "                                      VODNAK 2",
        "",
        "                          Mlhovar, Linux vydání 2026",
        "",
        "            Programování: tým Mlhovar (C++ a Qt)",
        "        Grafika a zvuky: tým Mlhovar (SVG a vlastní syntezátor)",
        " ",
        "------------------------------------------------------------------------------------",
        "",
        "                           Betatestři: kamarádi z hospody",
        "                    Za rady děkujeme všem štamgastům ",
        "                                            Díky všem",
    };
    return lines;
}
