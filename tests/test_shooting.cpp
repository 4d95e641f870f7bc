// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shooting drinks with real mouse clicks: what a hit does, where a drink can be
// hit, and the clicks that do nothing.
#include "GameDriving.h"
#include "Random.h"
#include "StoryTexts.h"
#include "SoundRecorder.h"

#include <QTest>

namespace {

const SoundRequest Bum{".\\snd\\bum.wav", SND_ASYNC};

} // namespace

// Each test builds its own GameFixture and starts a game before it sets globals such as Level or
// Cas. Place takes coordinates within the field, while clicks and Left() or Top() count from the
// form, hence the FieldV() and FieldT() added to them.
class ShootingTest : public QObject {
    Q_OBJECT

private slots:
    void aShotScoresAndThrowsTheDrinkAgainFromTheVillain()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);
        Place(f.Pito1, 300, 100);

        game.clickAt(FieldV() + 320, FieldT() + 110);

        QCOMPARE(Body, 1);
        QCOMPARE(f.Tuplak->Left(), FieldV() + 304);
        // The whole list is compared, so an extra sound, or one left over from starting the game,
        // fails here too.
        QCOMPARE(game.sounds.requests, std::vector<SoundRequest>{Bum});
        QCOMPARE(f.Pito1->Left(), FieldV() + 50);
        QVERIFY(f.Pito1->Visible());
        // The height is drawn from a generator seeded from the clock just now.
        Randomize();
        // Seeding again at an unchanged clock reading repeats the sequence the shot drew from.
        // This must stay the first draw after Randomize, with no game.advance since the click.
        QCOMPARE(f.Pito1->Top(), FieldT() + Random(395));
        QCOMPARE(Zasah, false);
    }

    void twoShotsAtTheSameClockReadingGetTheSameHeight()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);
        Level = 2;
        Place(f.Pito1, 300, 10);
        Place(f.Pito2, 300, 300);
        f.Pito2->Show();
        QVERIFY(Shoot(game, f.Pito1));
        QVERIFY(Shoot(game, f.Pito2));
        QCOMPARE(f.Pito1->Top(), f.Pito2->Top());
        // Random(395) yields 0 to 394, so both ends of the range are allowed.
        QVERIFY(f.Pito1->Top() >= FieldT() && f.Pito1->Top() <= FieldT() + 394);
        // One step of the clock is enough to change the seed, and with it the height.
        game.advance(1);
        // The first shot left the drink in the launch column, where the villain covers it, so it
        // must be moved out to be hit again.
        Place(f.Pito1, 300, 10);
        QVERIFY(Shoot(game, f.Pito1));
        QVERIFY(f.Pito1->Top() != f.Pito2->Top());
    }

    void theVillainAndTheHeroCoverTheDrinksBeneathThem()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);

        game.clickAt(FieldV() + 75, f.Pito1->Top() + 12); // launch column: under the villain
        QCOMPARE(Body, 0);

        // With its left edge at 555, the drink lies under both clicks below, 35 and 15 pixels in;
        // only what covers it differs.
        Place(f.Pito1, 555, 100);                     // held at the arrival line
        game.clickAt(FieldV() + 590, FieldT() + 110); // on the part under the hero
        QCOMPARE(Body, 0);
        game.clickAt(FieldV() + 570, FieldT() + 110); // on the part left of the hero
        QCOMPARE(Body, 1);
        QCOMPARE(f.Pito1->Left(), FieldV() + 50);
    }

    void aClickWhileTheClockIsStoppedDoesNothing()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);
        Place(f.Pito1, 300, 100);
        game.pressKey(Qt::Key_F1);
        game.sounds.clear();

        game.clickAt(FieldV() + 320, FieldT() + 110);
        QCOMPARE(Body, 0);
        QCOMPARE(f.Pito1->Left(), FieldV() + 300);
        QVERIFY(game.sounds.requests.empty());

        game.pressKey(Qt::Key_Escape);
        // Calling the handler directly tests its own check, whatever a real click would reach on
        // the menu.
        f.Pito1Click(f.Pito1); // on the menu
        QCOMPARE(Body, 0);
        QCOMPARE(Zasah, false);
        QCOMPARE(f.Pito1->Left(), FieldV() + 50);
    }

    void aShotAfterTheTimeRanOutScoresThenTheNextLevelBeginsBeforeTheDrinkIsThrown()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, false);
        Place(f.Pito1, 300, 100);
        Cas = 0;
        int leftDuringStory = 0;
        // Runs while the story box is open, recording where the drink stands between the scoring
        // and the throw.
        game.dialogs.whileOpen = [&](const RecordingDialogs::Box&) { leftDuringStory = f.Pito1->Left(); };

        game.clickAt(FieldV() + 320, FieldT() + 110);

        QCOMPARE(game.dialogs.messages(), std::vector<String>{StoryMessage(2)});
        QCOMPARE(leftDuringStory, FieldV() + 300);
        QCOMPARE(Body, 1);
        QCOMPARE(Level, 2);
        QCOMPARE(Cas, 30);
        QCOMPARE(f.Pito1->Left(), FieldV() + 50);
        QVERIFY(f.Pito2->Visible());
    }

    void aShotThatEndsTheGameStillThrowsTheDrink()
    {
        GameFixture game;
        TForm1& f = game.form();
        f.LabelSkore5->SetCaption("1000");
        StartGame(game, true);
        Level = 6;
        Cas = 0;
        Place(f.Pito3, 400, 100);
        f.Pito3->Show();

        game.clickAt(FieldV() + 420, FieldT() + 110);

        QVERIFY(f.btnDalsi->Visible()); // the win led to the bonus screen
        // The throw moves the drink from 400 to the launch column, yet must not show it again on
        // the bonus screen.
        QCOMPARE(f.Pito3->Left(), FieldV() + 50);
        QVERIFY(!f.Pito3->Visible());
    }
};

QTEST_MAIN(ShootingTest)
#include "test_shooting.moc"
