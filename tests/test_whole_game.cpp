// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole games of 150 seconds, played headless through the real event loop on
// the virtual clock: the player clicks the drinks where they can be seen, and
// the message boxes are answered as they come.
#include "GameDriving.h"
#include "OutcomeTexts.h"
#include "StoryTexts.h"
#include "SoundRecorder.h"

#include <QTest>

namespace {

const SoundRequest Stop{"null", SND_ASYNC | SND_LOOP};
const SoundRequest Music{".\\snd\\music.wav", SND_ASYNC | SND_LOOP};
const SoundRequest LevelSound{".\\snd\\level.wav", SND_ASYNC};
const SoundRequest Bum{".\\snd\\bum.wav", SND_ASYNC};

// Plays until the clock stops for good (an outcome) or limitMs have passed,
// and returns the time played. A shooting player clicks every drink in play
// once it has flown past the middle of the field.
long long play(GameFixture& game, bool shooting, long long limitMs = 200000)
{
    TForm1& f = game.form();
    long long played = 0;
    while (played < limitMs) {
        game.advance(50);
        played += 50;
        if (!f.Timer1->Enabled())
            break;
        if (!shooting)
            continue;
        for (TGIFImage* drink : {f.Pito1, f.Pito2, f.Pito3, f.Pito4, f.Pito5})
            if (drink->Visible() && drink->Left() >= FieldV() + 250)
                Shoot(game, drink);
    }
    return played;
}

std::vector<SoundRequest> withoutShots(const std::vector<SoundRequest>& requests)
{
    std::vector<SoundRequest> out;
    for (const SoundRequest& r : requests)
        if (!(r == Bum))
            out.push_back(r);
    return out;
}

} // namespace

class WholeGameTest : public QObject {
    Q_OBJECT

private slots:
    void aPlayerWhoShootsTheDrinksWinsTheStoryGameAndIsAskedForAName()
    {
        GameFixture game;
        TForm1& f = game.form();
        game.sounds.clear();
        QTest::mouseClick(WidgetOf(f.btnPrvni), Qt::LeftButton);

        const long long played = play(game, true);

        QVERIFY2(played >= 150000 && played <= 151000, qPrintable(QString::number(played)));
        std::vector<String> expectedMessages;
        for (int level = 1; level <= 6; ++level)
            expectedMessages.push_back(StoryMessage(level));
        expectedMessages.push_back(WinMessage());
        QCOMPARE(game.dialogs.messages(), expectedMessages);
        QVERIFY(game.dialogs.errors().empty());

        std::vector<SoundRequest> expectedSounds{Stop, LevelSound};
        for (int level = 2; level <= 6; ++level)
            expectedSounds.insert(expectedSounds.end(), {Music, Stop, LevelSound});
        expectedSounds.push_back({".\\snd\\vyhra.wav", SND_ASYNC});
        QCOMPARE(withoutShots(game.sounds.requests), expectedSounds);
        QVERIFY(game.sounds.requests.size() > expectedSounds.size() + 20);

        QVERIFY(Body > 20);
        QCOMPARE(VysledneBody, Body);
        QVERIFY(f.Tuplak->Left() > FieldV() + 300);
        QVERIFY(f.SkoreEdit->Visible()); // the fifth row holds 0
        QCOMPARE(f.Caption(),
            "--- Vodnak 2 ---  Obtížnost: Malej píč --- Body: " + IntToStr(Body) + " --- čas: 0 --- Level: 6");
        QVERIFY(f.Pito5->Visible() && f.Vodnak->Visible());

        game.pressKey(Qt::Key_Escape);
        QVERIFY(f.btnPrvni->Visible() && !f.SkoreEdit->Visible());
    }

    void aQuickGameWonBelowTheTableGoesThroughTheBonusScreenBackToTheMenu()
    {
        const String settings
            = "[NejlepsiSkore]\r\nPaty=100000\r\n[RychlaHra]\r\nHodnota=1\r\n"
              "[Obtiznosti]\r\nMalej=0\r\nNorek=1\r\n";
        GameFixture game(1024, 768, settings);
        TForm1& f = game.form();
        QVERIFY(f.CheckBoxRR->Checked() && f.rbtnNorek->Checked());
        QTest::mouseClick(WidgetOf(f.btnPrvni), Qt::LeftButton);

        play(game, true);

        QCOMPARE(game.dialogs.messages(), (std::vector<String>{WinMessage(), BonusMessage()}));
        QVERIFY(f.ImgKonec5->Visible() && f.btnDalsi->Visible());
        QVERIFY(!f.Vodnak->Visible() && !f.Pito1->Visible());

        QTest::mouseClick(WidgetOf(f.btnDalsi), Qt::LeftButton);

        QVERIFY(f.btnPrvni->Visible() && !f.ImgKonec5->Visible() && !f.btnDalsi->Visible());
        QCOMPARE(f.LabelSkore5->Caption(), String("100000"));
        QCOMPARE(Body, 0);

        // The next game starts afresh.
        QTest::mouseClick(WidgetOf(f.btnPrvni), Qt::LeftButton);
        game.advance(100);
        QCOMPARE(Level, 1);
        QVERIFY(f.Timer1->Enabled());
    }

    void aPlayerWhoNeverShootsLosesEarlyInTheSecondLevel()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);

        const long long played = play(game, false);

        // Level 1's drink flies 2 pixels a tick: 250 ticks (12.5 s) to the
        // arrival line. From tick 251 on it pulls the mug a pixel a tick, past
        // the level change at 20 s, until tick 451 leaves it at V + 99 and
        // tick 452 finds the loss. Level 2's drink is still on its way then.
        QCOMPARE(played, 452LL * 50);
        QCOMPARE(game.dialogs.messages(), std::vector<String>{LossMessage()});
        QCOMPARE(game.sounds.requests.front(), (SoundRequest{".\\snd\\prohra.wav", SND_ASYNC}));
        QVERIFY(f.btnPrvni->Visible() && !f.Vodnak->Visible());
        QCOMPARE(f.Caption(), String("--- Vodnak 2 ---"));
        QCOMPARE(Level, 1);
        QCOMPARE(Body, 0);
    }
};

QTEST_MAIN(WholeGameTest)
#include "test_whole_game.moc"
