// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame tick and the countdown: loss check, status caption, time-out, speed
// and difficulty name, the drinks' movement and the arrival line.
#include "GameDriving.h"
#include "OutcomeTexts.h"

#include <QTest>

namespace {

const String Title = "--- Vodnak 2 ---";

// Rebuilds the caption a frame tick should write, character for character, two spaces and
// lower-case "čas" included. statusCaption("Norek", 40, 0, 6) gives "--- Vodnak 2 ---  Obtížnost:
// Norek --- Body: 40 --- čas: 0 --- Level: 6".
String statusCaption(const String& difficulty, int body, int cas, int level)
{
    return "--- Vodnak 2 ---  Obtížnost: " + difficulty + " --- Body: " + IntToStr(body) + " --- čas: " + IntToStr(cas)
        + " --- Level: " + IntToStr(level);
}

// The order is that of the "steps" column below, so index i means the same drink in both.
std::vector<int> lefts(TForm1& f)
{
    return {f.Pito1->Left(), f.Pito2->Left(), f.Pito3->Left(), f.Pito4->Left(), f.Pito5->Left()};
}

} // namespace

// Each test builds its own GameFixture, and many then write the game's globals (Level, Cas, Body,
// Rychlost) directly to reach a state without playing up to it. The expected values depend on the
// order in which a tick does its work, so reordering the tick breaks them.
class TickTest : public QObject {
    Q_OBJECT

private slots:
    // The tick writes the caption before it works out the difficulty name, so a new name shows one
    // tick late. The name also outlives a game: after the change from Malej to Norek, the next
    // game's first caption still says Malej.
    void theFirstTickOfAGameShowsTheDifficultyOfTheGameBefore()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);

        game.advance(50);
        QCOMPARE(f.Caption(), statusCaption("", 0, 20, 1)); // nothing known at program start
        game.advance(50);
        QCOMPARE(f.Caption(), statusCaption("Malej píč", 0, 20, 1));

        game.pressKey(Qt::Key_Escape);
        f.rbtnNorek->SetChecked(true);
        StartGame(game, true);
        game.advance(50);
        QCOMPARE(f.Caption(), statusCaption("Malej píč", 0, 20, 1));
        game.advance(50);
        QCOMPARE(f.Caption(), statusCaption("Norek", 0, 20, 1));
    }

    void theCountdownTakesOneSecondAtATime()
    {
        GameFixture game;
        StartGame(game, true);
        game.advance(999);
        QCOMPARE(Cas, 20);
        game.advance(1);
        QCOMPARE(Cas, 19);
        game.advance(5000);
        QCOMPARE(Cas, 14);
        // At 6000 ms a frame tick and a countdown tick fall due together. One frame later the
        // caption must hold 14, whichever of the two ran first.
        game.advance(50);
        QCOMPARE(game.form().Caption(), statusCaption("Malej píč", 0, 14, 1));
    }

    void theLastCaptionOfALevelShowsItsTimeThenTheLevelMovesOn_data()
    {
        QTest::addColumn<int>("timeLeft");
        QTest::newRow("zero") << 0;
        // A time below zero has to end the level just as zero does, so a time-out check for
        // exactly 0 would not be enough.
        QTest::newRow("below zero") << -3;
    }

    void theLastCaptionOfALevelShowsItsTimeThenTheLevelMovesOn()
    {
        QFETCH(int, timeLeft);
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);
        Tick(game);
        Cas = timeLeft;

        // The caption is written before the time-out is handled, so it keeps the old time and
        // level 1, although Level and Cas are already 2 and 30 when the tick returns.
        Tick(game);
        QCOMPARE(f.Caption(), statusCaption("Malej píč", 0, timeLeft, 1));
        QCOMPARE(Level, 2);
        QCOMPARE(Cas, 30);
        Tick(game);
        QCOMPARE(f.Caption(), statusCaption("Malej píč", 0, 30, 2));
    }

    // The speed S is the level plus 0 for Nepíč, 1 for Malej, 2 for Středni, 3 for Velkej and 5
    // for Norek. Each flying drink adds an offset of its own that depends on the level: level 3
    // uses S - 1, S + 1 and S, so Středni with S = 5 gives 4, 6 and 5.
    void theDrinksOfTheLevelMoveByTheirSteps_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("difficulty");
        QTest::addColumn<int>("speed");
        QTest::addColumn<std::vector<int>>("steps"); // -99: not moved
        const int no = -99;
        // Malej adds 1 to the level.
        QTest::newRow("1") << 1 << "Malej píč" << 2 << std::vector<int>{2, no, no, no, no};
        QTest::newRow("2") << 2 << "Malej píč" << 3 << std::vector<int>{4, 3, no, no, no};
        QTest::newRow("3") << 3 << "Malej píč" << 4 << std::vector<int>{3, 5, 4, no, no};
        QTest::newRow("4") << 4 << "Malej píč" << 5 << std::vector<int>{4, 6, 5, 6, no};
        QTest::newRow("5") << 5 << "Malej píč" << 6 << std::vector<int>{5, 6, 7, 7, 6};
        QTest::newRow("6") << 6 << "Malej píč" << 7 << std::vector<int>{8, 8, 7, 9, 8};
        QTest::newRow("Nepíč, level 1") << 1 << "Nepíč" << 1 << std::vector<int>{1, no, no, no, no};
        QTest::newRow("Středni, level 3") << 3 << "Středni píč" << 5 << std::vector<int>{4, 6, 5, no, no};
        QTest::newRow("Velkej, level 4") << 4 << "Velkej píč" << 7 << std::vector<int>{6, 8, 7, 8, no};
        QTest::newRow("Norek, level 6") << 6 << "Norek" << 11 << std::vector<int>{12, 12, 11, 13, 12};
    }

    void theDrinksOfTheLevelMoveByTheirSteps()
    {
        QFETCH(int, level);
        QFETCH(QString, difficulty);
        QFETCH(int, speed);
        QFETCH(std::vector<int>, steps);
        GameFixture game;
        TForm1& f = game.form();
        DifficultyNamed(f, difficulty)->SetChecked(true);
        StartGame(game, true);
        Level = level;
        Cas = 10;
        TGIFImage* drinks[] = {f.Pito1, f.Pito2, f.Pito3, f.Pito4, f.Pito5};
        // From 200 even the longest step, 13, ends far short of the arrival line at 550, so no
        // drink pulls and the mug must still be at 300 afterwards.
        for (int i = 0; i < 5; ++i)
            Place(drinks[i], 200, 40 + 70 * i);
        const std::vector<int> before = lefts(f);
        const std::vector<int> tops = {f.Pito1->Top(), f.Pito2->Top(), f.Pito3->Top(), f.Pito4->Top(), f.Pito5->Top()};

        Tick(game);

        for (int i = 0; i < 5; ++i) {
            const int moved = lefts(f)[size_t(i)] - before[size_t(i)];
            QCOMPARE(moved, steps[size_t(i)] == -99 ? 0 : steps[size_t(i)]);
            QCOMPARE(drinks[i]->Top(), tops[size_t(i)]);
        }
        QCOMPARE(Rychlost, speed);
        QCOMPARE(QString::fromStdString(NazevObtiznosti), difficulty);
        QCOMPARE(f.Tuplak->Left(), FieldV() + 300);
    }

    // With no button checked the tick sets neither Rychlost nor the name, but the offsets of the
    // level still apply: 0 + 0 on level 1, 0 - 1 on level 3.
    void withNoDifficultyCheckedTheSpeedStaysAsItWas()
    {
        GameFixture game;
        TForm1& f = game.form();
        f.rbtnMalej->SetChecked(false);
        StartGame(game, true);
        Place(f.Pito1, 200, 100);
        Tick(game);
        QCOMPARE(f.Pito1->Left(), FieldV() + 200); // S is 0 after the return to the menu
        Level = 3;
        Tick(game);
        QCOMPARE(f.Pito1->Left(), FieldV() + 199); // S - 1 flies backwards
        QCOMPARE(NazevObtiznosti, String(""));
    }

    void aDrinkAtTheArrivalLineStopsAndPullsTheMug()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);
        Level = 2; // S = 3: Pito1 flies 4, Pito2 flies 3
        Cas = 10;
        Place(f.Pito1, 548, 100);
        Place(f.Pito2, 550, 200);

        // In one tick a drink either flies or is held, depending on where it stood before. Pito1
        // at 548 is short of 550, so it flies to 552 and does not pull yet; Pito2 at 550 stays and
        // pulls the mug by one pixel.
        Tick(game);
        QCOMPARE(f.Pito1->Left(), FieldV() + 552);
        QCOMPARE(f.Pito2->Left(), FieldV() + 550);
        QCOMPARE(f.Tuplak->Left(), FieldV() + 299);

        Tick(game); // now both are held at the line
        QCOMPARE(f.Pito1->Left(), FieldV() + 552);
        QCOMPARE(f.Tuplak->Left(), FieldV() + 297);
    }

    void aFlyingDrinkStopsWithinOneStepPastTheLine()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);
        game.advance(50);
        int ticks = 1;
        // The cap of 1000 ends the loop if the mug is never pulled. The expected 251 ticks take
        // 12.55 s, less than the 20 s of level 1, so the step stays 2 throughout.
        while (f.Tuplak->Left() == FieldV() + 300 && ticks < 1000) {
            game.advance(50);
            ++ticks;
        }
        QCOMPARE(ticks, 251); // 250 steps of 2 from the launch column, then the first pull
        QVERIFY(f.Pito1->Left() >= FieldV() + 550 && f.Pito1->Left() < FieldV() + 552);
    }

    // The loss check comes before the pull and needs a position below 100. The first tick checks
    // 100 and then pulls the mug to 99, so the loss comes one tick later.
    void theMugLosesOnlyWhenItPassesTheLossLine()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);
        Place(f.Tuplak, 100, 170);
        Place(f.Pito1, 560, 100); // held at the line: pulls one pixel a tick

        game.advance(50);
        QVERIFY(game.dialogs.boxes.empty()); // exactly on the line: no loss
        QCOMPARE(f.Tuplak->Left(), FieldV() + 99);
        QVERIFY(f.Caption() != Title);

        game.advance(50);
        QCOMPARE(game.dialogs.messages(), std::vector<String>{LossMessage()});
        QVERIFY(f.btnPrvni->Visible());
        QVERIFY(!f.Timer1->Enabled() && !f.Casovac->Enabled());
    }

    // The loss brings back the menu from inside the tick. If the tick went on, it would write a
    // game caption over the title and move Pito1 away from 50.
    void aTickThatLosesDoesNothingMore()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);
        Place(f.Tuplak, 99, 170);

        Tick(game);

        QCOMPARE(f.Caption(), Title);             // the menu's title, not a game caption
        QCOMPARE(f.Pito1->Left(), FieldV() + 50); // where the menu put it
        QVERIFY(!f.Pito1->Visible());
        QCOMPARE(Cas, 20);
    }

    // When the last level's time is up, the mug's place decides: 250, left of its start at 300,
    // loses and 350 wins. Both lie right of the loss line at 100, so it is the time-out, not the
    // loss check, that ends the game.
    void aTickWhoseTimeOutEndsTheGameDoesNothingMore_data()
    {
        QTest::addColumn<int>("mug");
        QTest::addColumn<bool>("won");
        QTest::newRow("loss") << 250 << false;
        QTest::newRow("win") << 350 << true;
    }

    void aTickWhoseTimeOutEndsTheGameDoesNothingMore()
    {
        QFETCH(int, mug);
        QFETCH(bool, won);
        GameFixture game;
        TForm1& f = game.form();
        f.LabelSkore5->SetCaption("1000");
        f.rbtnNorek->SetChecked(true);
        StartGame(game, true);
        Tick(game); // the name of the difficulty is known from now on
        Level = 6;
        Body = 40;
        Cas = 0;
        Place(f.Tuplak, mug, 170);
        Place(f.Pito1, 300, 100);
        // Zero serves as a marker: a tick that went on would set Rychlost to 11 and move Pito1 by
        // 12.
        Rychlost = 0;

        Tick(game);

        QCOMPARE(game.dialogs.messages().front(), won ? WinMessage() : LossMessage());
        if (won) {
            QCOMPARE(f.Caption(), statusCaption("Norek", 40, 0, 6)); // the final caption stays
            QCOMPARE(f.Pito1->Left(), FieldV() + 300);
            QCOMPARE(Rychlost, 0);
        } else {
            QCOMPARE(f.Caption(), Title);
            QCOMPARE(f.Pito1->Left(), FieldV() + 50);
        }
    }

    // Unlike a time-out that ends the game, one that leads to the next level lets the rest of the
    // tick run once the story box is closed, already with the new level's speed.
    void aStoryBetweenLevelsLetsTheTickGoOn()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, false);
        Place(f.Pito1, 200, 100);
        Cas = 0;

        game.advance(50);

        QCOMPARE(game.dialogs.messages().size(), size_t(1)); // story 2
        QCOMPARE(Level, 2);
        QCOMPARE(f.Pito1->Left(), FieldV() + 204); // moved at level 2's speed: S + 1 = 4
        QVERIFY(f.Timer1->Enabled() && f.Casovac->Enabled());
    }
};

QTEST_MAIN(TickTest)
#include "test_tick.moc"
