// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The level clock: scoring a hit (sound, mug cap, push, points), moving on to
// the next level when the time is up, revealing the next drink, and the verdict
// at the end of level 6.
#include "GameDriving.h"
#include "OutcomeTexts.h"
#include "SoundRecorder.h"

#include <QTest>

namespace {

// The one request a scoring hit should make. Tests compare it whole, so both the path and the
// flags must match.
const SoundRequest Bum{".\\snd\\bum.wav", SND_ASYNC};

// A quick game running in the given level with time left; the mug at its start.
void runningIn(GameFixture& game, int level)
{
    // Level and Cas are written after the start, so the values set here are the ones the test runs
    // with. A Cas of 10 keeps a call from moving on; tests of an expired clock overwrite it
    // afterwards.
    StartGame(game, true);
    Level = level;
    Cas = 10;
}

void hit(TForm1& f)
{
    // The handler scores only while this flag is up and lowers it again, so each simulated hit has
    // to raise it anew before the call.
    Zasah = true;
    f.KterejLevelClick(f.Pito1);
}

TGIFImage* drinkNamed(TForm1& f, const QString& name)
{
    // Lookup by name lets the data rows give the expected drink as text. Callers dereference the
    // result at once, so pass only names of existing TGIFImage controls.
    return dynamic_cast<TGIFImage*>(f.FindControl(name.toStdString()));
}

} // namespace

// Each test builds its own GameFixture, puts the game into a level with runningIn, adjusts the
// clock, mug or options, and then calls KterejLevelClick directly instead of waiting for a timer.
// The results are read from the form, from the recorded sounds and dialogs, and from game state
// such as Level, Cas and Body that is reached without the form. Qt Test feeds each slot from the
// slot of the same name ending in _data.
class LevelClockTest : public QObject {
    Q_OBJECT

private slots:
    void aHitIsScoredByTheRowOfItsLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("norek");
        QTest::addColumn<int>("push");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("revealed");
        // Indexed by level - 1. The push is level + 3 pixels, and Norek earns one point more than
        // the other choice in each row: level 4 pushes by 7 and gives 4 points on Norek, otherwise
        // 3.
        const struct {
            int push, norekPoints, points;
            const char* revealed;
        } rows[] = {{4, 2, 1, "Pito2"}, {5, 3, 2, "Pito3"}, {6, 3, 2, "Pito4"}, {7, 4, 3, "Pito5"}, {8, 4, 3, ""},
            {9, 5, 4, ""}};
        for (int level = 1; level <= 6; ++level) {
            const auto& row = rows[level - 1];
            QTest::addRow("level %d", level) << level << false << row.push << row.points << row.revealed;
            QTest::addRow("level %d on Norek", level) << level << true << row.push << row.norekPoints << row.revealed;
        }
    }

    void aHitIsScoredByTheRowOfItsLevel()
    {
        QFETCH(int, level);
        QFETCH(bool, norek);
        QFETCH(int, push);
        QFETCH(int, points);
        QFETCH(QString, revealed);
        GameFixture game;
        TForm1& f = game.form();
        f.rbtnNorek->SetChecked(norek);
        runningIn(game, level);

        hit(f);

        QCOMPARE(f.Tuplak->Left(), FieldV() + 300 + push);
        QCOMPARE(Body, points);
        QCOMPARE(Zasah, false);
        QCOMPARE(Level, level);
        // With time left, the call neither changes the level nor touches the clock.
        QCOMPARE(Cas, 10);
        QCOMPARE(game.sounds.requests, std::vector<SoundRequest>{Bum});
        // All four drinks are checked, so revealing a wrong one fails as surely as not revealing
        // the right one.
        for (const char* name : {"Pito2", "Pito3", "Pito4", "Pito5"})
            QCOMPARE(drinkNamed(f, name)->Visible(), revealed == name);
        QVERIFY(game.dialogs.boxes.empty());
    }

    void aLevelWhoseTimeIsUpMovesOnWithoutScoring_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("newTime");
        QTest::addColumn<QString>("revealed");
        // Levels 2 to 4 start with 30, levels 5 and 6 with 20. Level 6 has no row because its end
        // brings the verdict, tested further down.
        QTest::newRow("1 to 2") << 1 << 30 << "Pito2";
        QTest::newRow("2 to 3") << 2 << 30 << "Pito3";
        QTest::newRow("3 to 4") << 3 << 30 << "Pito4";
        QTest::newRow("4 to 5") << 4 << 20 << "Pito5";
        QTest::newRow("5 to 6") << 5 << 20 << "";
    }

    void aLevelWhoseTimeIsUpMovesOnWithoutScoring()
    {
        QFETCH(int, level);
        QFETCH(int, newTime);
        QFETCH(QString, revealed);
        GameFixture game;
        TForm1& f = game.form();
        runningIn(game, level);
        // Has to follow runningIn, which sets Cas to 10.
        Cas = 0;

        f.KterejLevelClick(f.Timer1);

        QCOMPARE(Level, level + 1);
        QCOMPARE(Cas, newTime);
        QCOMPARE(Body, 0);
        QCOMPARE(f.Tuplak->Left(), FieldV() + 300);
        QVERIFY(game.sounds.requests.empty()); // quick game: no level sound either
        // The new level's scene ran: its pictures are in use.
        QCOMPARE(CestaVodnak, ".\\img\\level" + IntToStr(level + 1) + "\\Vodnak.jpg");
        for (const char* name : {"Pito2", "Pito3", "Pito4", "Pito5"})
            QCOMPARE(drinkNamed(f, name)->Visible(), revealed == name);
    }

    void theTimeRunsOutBelowZeroAsWell()
    {
        GameFixture game;
        runningIn(game, 3);
        // Expiry must not depend on hitting exactly 0. The new time replaces the old value: 30,
        // not 30 - 4 = 26.
        Cas = -4;
        game.form().KterejLevelClick(game.form().Timer1);
        QCOMPARE(Level, 4);
        QCOMPARE(Cas, 30);
    }

    void aHitNeverStartsBeyondTheCap_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("pastCap");
        QTest::addColumn<int>("rowPoints");
        QTest::addColumn<int>("push");
        QTest::newRow("level 1, at the cap") << 1 << 0 << 1 << 4;
        QTest::newRow("level 1, one past it") << 1 << 1 << 1 << 4;
        QTest::newRow("level 6, nine past it") << 6 << 9 << 4 << 9;
        QTest::newRow("level 3, far past it") << 3 << 60 << 2 << 6;
    }

    void aHitNeverStartsBeyondTheCap()
    {
        QFETCH(int, level);
        QFETCH(int, pastCap);
        QFETCH(int, rowPoints);
        QFETCH(int, push);
        GameFixture game;
        TForm1& f = game.form();
        runningIn(game, level);
        // The cap lies 80 pixels left of Bumbal, which is 200 pixels right of the mug's start.
        const int cap = f.Bumbal->Left() - 80;
        QCOMPARE(cap, FieldV() + 500);
        f.Tuplak->SetLeft(cap + pastCap);

        hit(f);
        // Being past the cap earns a single point however far it is; standing exactly on it earns
        // none.
        const int capPoint = pastCap > 0 ? 1 : 0;
        QCOMPARE(Body, capPoint + rowPoints);
        // The mug is set back to the cap before the push, so on level 3 a mug 60 past it ends at
        // cap + 6, not cap + 66.
        QCOMPARE(f.Tuplak->Left(), cap + push);

        // Every further hit starts from the cap again: one point for the cap,
        // and the mug never gets past cap + push.
        hit(f);
        // The first hit left the mug past the cap, so now even the "at the cap" row gets the cap
        // point: on level 1 Body goes from 1 to 1 + 1 + 1 = 3.
        QCOMPARE(Body, capPoint + rowPoints + 1 + rowPoints);
        QCOMPARE(f.Tuplak->Left(), cap + push);
    }

    void aHitAfterTheTimeRanOutCountsForTheOldLevelThenMovesOn()
    {
        GameFixture game;
        TForm1& f = game.form();
        runningIn(game, 2);
        Cas = 0;

        hit(f);

        // The push proves the order: level 2 gives 5 pixels, level 3 would give 6. The points
        // alone could not tell, as both levels give 2.
        QCOMPARE(f.Tuplak->Left(), FieldV() + 300 + 5);
        QCOMPARE(Body, 2);
        QCOMPARE(Level, 3);
        QCOMPARE(Cas, 30);
        QVERIFY(f.Pito3->Visible());
        QCOMPARE(game.sounds.requests, std::vector<SoundRequest>{Bum});
    }

    void theHitSoundNeedsTheSoundBoxAndARunningClock_data()
    {
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<bool>("clockRunning");
        QTest::addColumn<bool>("heard");
        QTest::newRow("sound on, running") << true << true << true;
        QTest::newRow("sound off") << false << true << false;
        QTest::newRow("clock stopped") << true << false << false;
    }

    void theHitSoundNeedsTheSoundBoxAndARunningClock()
    {
        QFETCH(bool, soundOn);
        QFETCH(bool, clockRunning);
        QFETCH(bool, heard);
        GameFixture game;
        TForm1& f = game.form();
        runningIn(game, 1);
        f.CheckBoxZvuk->SetChecked(soundOn);
        f.Timer1->SetEnabled(clockRunning);
        // Drops whatever the start and the switches above recorded, leaving only the hit's own
        // request to compare.
        game.sounds.clear();

        hit(f);

        QCOMPARE(game.sounds.requests, heard ? std::vector<SoundRequest>{Bum} : std::vector<SoundRequest>{});
        QCOMPARE(Body, 1); // scored all the same
    }

    void theVerdictComparesTheMugWithItsStart_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("message");
        QTest::newRow("at the start: draw") << 0 << QString::fromStdString(DrawMessage());
        QTest::newRow("one right: win") << 1 << QString::fromStdString(WinMessage());
        QTest::newRow("one left: loss") << -1 << QString::fromStdString(LossMessage());
    }

    void theVerdictComparesTheMugWithItsStart()
    {
        QFETCH(int, offset);
        QFETCH(QString, message);
        GameFixture game;
        TForm1& f = game.form();
        runningIn(game, 6);
        f.LabelSkore5->SetCaption("1000"); // a win goes straight to the bonus screen
        // 300 is the mug's starting position, so the offset alone decides the verdict.
        Place(f.Tuplak, 300 + offset, 170);
        Cas = 0;

        f.KterejLevelClick(f.Timer1);

        QVERIFY(!game.dialogs.messages().empty());
        QCOMPARE(QString::fromStdString(game.dialogs.messages().front()), message);
        QVERIFY(!f.Timer1->Enabled() && !f.Casovac->Enabled());
        // Only a win goes on to a second message and btnDalsi; a draw or a loss ends after one
        // message with the level back at 1.
        if (offset == 1) {
            QCOMPARE(game.dialogs.messages().size(), size_t(2)); // then the bonus message, nothing else
            QVERIFY(f.btnDalsi->Visible());
        } else {
            QCOMPARE(game.dialogs.messages().size(), size_t(1));
            QVERIFY(f.btnPrvni->Visible()); // back on the menu
            QCOMPARE(Level, 1);
        }
    }

    void aHitInTheLastCallCountsBeforeTheVerdict()
    {
        GameFixture game;
        TForm1& f = game.form();
        runningIn(game, 6);
        f.LabelSkore5->SetCaption("1000");
        // 300 - 8 + 9 = 301, one pixel right of the start and so a win. A verdict taken before the
        // push would see 292.
        Place(f.Tuplak, 300 - 8, 170); // a loss, unless the hit's 9 pixels come first
        Cas = 0;

        hit(f);

        QCOMPARE(game.dialogs.messages().front(), WinMessage());
        // The final score includes this last hit: 4 points, the level 6 row without Norek.
        QCOMPARE(VysledneBody, 4);
    }
};

QTEST_MAIN(LevelClockTest)
#include "test_level_clock.moc"
