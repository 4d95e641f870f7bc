// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// F1 pauses a running game twice per game and resumes only a game it paused;
// Esc goes back to the menu from anywhere. A minimised window and a pad pulled
// out hold the game still without using up a pause; the game stands still for
// one reason at a time, and only that reason's end lets it go on, from where
// the clock stood.
#include "GameDriving.h"
#include "OutcomeTexts.h"
#include "SoundRecorder.h"

#include <QApplication>
#include <QTest>

namespace {

const String Paused = " --- PAUSED ---";

bool running(TForm1& f)
{
    return f.Timer1->Enabled() && f.Casovac->Enabled();
}

bool stopped(TForm1& f)
{
    return !f.Timer1->Enabled() && !f.Casovac->Enabled();
}

int count(const String& text, const String& part)
{
    int found = 0;
    for (size_t at = text.find(part); at != String::npos; at = text.find(part, at + part.size()))
        ++found;
    return found;
}

bool endsWith(const String& text, const String& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A won game in level 6, ended by the tick. fifthBest decides whether the name
// box or the bonus screen follows.
void winGame(GameFixture& game, const char* fifthBest)
{
    TForm1& f = game.form();
    f.LabelSkore5->SetCaption(fifthBest);
    StartGame(game, true);
    Level = 6;
    Body = 12;
    Cas = 0;
    Place(f.Tuplak, 350, 170);
    game.advance(50);
    QCOMPARE(game.dialogs.messages().front(), WinMessage());
}

void setWindowState(TForm1& f, TWindowState state)
{
    f.SetWindowState(state);
    QApplication::processEvents();
}

// One of the things that pause a game or let it go on.
void act(GameFixture& game, const QString& event)
{
    TForm1& f = game.form();
    if (event == "F1")
        game.pressKey(Qt::Key_F1);
    else if (event == "Esc")
        game.pressKey(Qt::Key_Escape);
    else if (event == "minimise")
        setWindowState(f, TWindowState::Minimized);
    else if (event == "restore")
        setWindowState(f, TWindowState::Normal);
    else if (event == "pad out")
        f.FormPadLost(&f); // as the platform calls it when a pad goes
    else
        QFAIL(qPrintable("no such event: " + event));
}

} // namespace

Q_DECLARE_METATYPE(PauseReason)

class PauseEscapeTest : public QObject {
    Q_OBJECT

private slots:
    void twoPausesPerGameThenF1OnlyCounts()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);
        game.advance(1050);
        const String status = f.Caption();

        game.pressKey(Qt::Key_F1);
        QCOMPARE(PocetPauz, 1);
        QCOMPARE(f.Caption(), status + Paused);
        QVERIFY(stopped(f));
        const int pito = f.Pito1->Left();
        game.advance(5000);
        QCOMPARE(Cas, 19);
        QCOMPARE(f.Pito1->Left(), pito);
        QCOMPARE(f.Caption(), status + Paused);

        game.pressKey(Qt::Key_F1); // resume: not counted
        QCOMPARE(PocetPauz, 1);
        QVERIFY(running(f));
        game.advance(50);
        QVERIFY(!endsWith(f.Caption(), Paused));

        game.pressKey(Qt::Key_F1);
        QCOMPARE(PocetPauz, 2);
        QVERIFY(stopped(f));
        game.pressKey(Qt::Key_F1); // resuming is never refused
        QVERIFY(running(f));

        const String before = f.Caption();
        game.pressKey(Qt::Key_F1);
        QCOMPARE(PocetPauz, 3);
        QVERIFY(running(f));
        QCOMPARE(f.Caption(), before);
        game.pressKey(Qt::Key_F1);
        QCOMPARE(PocetPauz, 4);
        QVERIFY(running(f));
    }

    void f1WorksWithAModifierHeld()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);
        uint16_t key = VK_F1;
        f.FormKeyDown(&f, key, ssShift | ssCtrl);
        QVERIFY(stopped(f));
        QCOMPARE(key, VK_F1); // the key is not swallowed
    }

    void everyNewGameAllowsTwoPausesAgain()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);
        for (int i = 0; i < 4; ++i)
            game.pressKey(Qt::Key_F1);
        QCOMPARE(PocetPauz, 2);
        game.pressKey(Qt::Key_Escape);
        QCOMPARE(PocetPauz, 0);
        StartGame(game, true);
        game.pressKey(Qt::Key_F1);
        QVERIFY(stopped(f));
    }

    void f1StartsNothingOnAScreenWithoutAPausedGame_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("menu") << "menu";
        QTest::newRow("menu after a paused game was left with Esc") << "menu after pause";
        QTest::newRow("name entry") << "name entry";
        QTest::newRow("bonus screen") << "bonus screen";
    }

    void f1StartsNothingOnAScreenWithoutAPausedGame()
    {
        QFETCH(QString, screen);
        GameFixture game;
        TForm1& f = game.form();
        if (screen == "menu after pause") {
            StartGame(game, true);
            game.pressKey(Qt::Key_F1);
            game.pressKey(Qt::Key_Escape);
        } else if (screen == "name entry") {
            winGame(game, "0");
            QVERIFY(f.SkoreEdit->Visible());
        } else if (screen == "bonus screen") {
            winGame(game, "1000");
            QVERIFY(f.btnDalsi->Visible());
        }
        const String caption = f.Caption();
        const size_t boxes = game.dialogs.boxes.size();
        const int level = Level;

        game.pressKey(Qt::Key_F1);
        QVERIFY(stopped(f));
        game.advance(25000);
        QCOMPARE(f.Caption(), caption);
        QCOMPARE(game.dialogs.boxes.size(), boxes); // no ghost game: no scene, no second verdict
        QCOMPARE(Level, level);
        QVERIFY(!f.Pito2->Visible());
    }

    void escReturnsToTheMenuFromAnywhere_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char* screen : {"running", "paused", "name entry", "bonus screen", "menu"})
            QTest::newRow(screen) << screen;
    }

    void escReturnsToTheMenuFromAnywhere()
    {
        QFETCH(QString, screen);
        GameFixture game;
        TForm1& f = game.form();
        if (screen == "running" || screen == "paused") {
            StartGame(game, true);
            game.advance(3000);
            Body = 7;
            if (screen == "paused")
                game.pressKey(Qt::Key_F1);
        } else if (screen == "name entry") {
            winGame(game, "0");
        } else if (screen == "bonus screen") {
            winGame(game, "1000");
        }
        game.sounds.clear();

        game.pressKey(Qt::Key_Escape);

        QVERIFY(stopped(f));
        QCOMPARE(f.Caption(), String("--- Vodnak 2 ---"));
        QVERIFY(f.btnPrvni->Visible() && f.imgMenu->Visible());
        QVERIFY(!f.Vodnak->Visible() && !f.SkoreEdit->Visible() && !f.btnDalsi->Visible());
        QVERIFY(!f.ImgKonec2->Visible());
        QCOMPARE(Body, 0);
        QCOMPARE(Level, 1);
        QCOMPARE(Cas, 20);
        QCOMPARE(game.sounds.requests, (std::vector<SoundRequest>{{".\\snd\\music.wav", SND_ASYNC | SND_LOOP}}));
    }

    void aMinimisedWindowHoldsTheGameStillWithoutUsingAPause()
    {
        GameFixture game;
        TForm1& f = game.form();
        const auto setState = [&](TWindowState state) { setWindowState(f, state); };
        setState(TWindowState::Minimized); // on the menu nothing starts or stops
        setState(TWindowState::Normal);
        QVERIFY(stopped(f));
        QVERIFY(!game.sounds.paused);

        StartGame(game, true);
        game.advance(1050);
        const int cas = Cas;
        const int pito = f.Pito1->Left();
        setState(TWindowState::Minimized);
        QVERIFY(stopped(f));
        QVERIFY(game.sounds.paused);
        game.advance(5000);
        QCOMPARE(Cas, cas);
        QCOMPARE(f.Pito1->Left(), pito);
        QCOMPARE(PocetPauz, 0);

        setState(TWindowState::Normal);
        QVERIFY(running(f));
        QVERIFY(!game.sounds.paused);
        game.advance(1000);
        QCOMPARE(Cas, cas - 1);
        QVERIFY(f.Pito1->Left() > pito);

        // Each time the window shows again the countdown goes on with the part
        // of its second already gone: ten times minimised for a while after
        // half a second of play, five seconds have gone, not none.
        const int before = Cas;
        for (int time = 0; time < 10; ++time) {
            game.advance(500);
            setState(TWindowState::Minimized);
            game.advance(3000);
            setState(TWindowState::Normal);
        }
        QCOMPARE(Cas, before - 5);

        // Another window taking the focus is no pause.
        QWidget other;
        other.show();
        other.activateWindow();
        QApplication::processEvents();
        game.advance(100);
        QVERIFY(running(f));

        // Both F1 pauses are still there; a game the player paused stays
        // paused through minimising.
        for (int pause = 1; pause <= 2; ++pause) {
            game.pressKey(Qt::Key_F1);
            QCOMPARE(PocetPauz, pause);
            QVERIFY(stopped(f));
            setState(TWindowState::Minimized);
            setState(TWindowState::Normal);
            QVERIFY(stopped(f));
            game.pressKey(Qt::Key_F1);
            QVERIFY(running(f));
        }
    }

    // Events in a running game, 300 ms apart, and where the game stands
    // after the last: paused for which reason, the F1 pauses counted, the
    // pause markers in the caption and the sound paused.
    void aGameStandsStillForOneReasonAtATime_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<PauseReason>("reason");
        QTest::addColumn<int>("pauses");
        QTest::addColumn<int>("markers");
        QTest::addColumn<bool>("soundPaused");
        using R = PauseReason;
        const auto row = [](const char* events, R reason, int pauses, int markers, bool soundPaused) {
            QTest::newRow(events) << QString(events) << reason << pauses << markers << soundPaused;
        };
        row("F1", R::F1, 1, 1, false);
        row("F1, F1", R::None, 1, 0, false);
        row("F1, F1, F1, F1, F1", R::None, 3, 0, false); // the third is counted, and pauses nothing
        row("minimise", R::Away, 0, 0, true);
        row("minimise, restore", R::None, 0, 0, false);
        row("pad out", R::PadLost, 0, 1, false);
        row("pad out, F1", R::None, 0, 0, false); // not one of the two
        // Minimising in an F1 pause: the player's pause outlasts the window's.
        row("F1, minimise", R::F1, 1, 1, false);
        row("F1, minimise, restore", R::F1, 1, 1, false);
        row("F1, minimise, restore, F1", R::None, 1, 0, false);
        // A pad pulled out in an F1 pause: still the player's, resumed by F1.
        row("F1, pad out", R::F1, 1, 1, false);
        row("F1, pad out, F1", R::None, 1, 0, false);
        // Minimising in a pad's pause: the pad's pause stays until F1.
        row("pad out, minimise", R::PadLost, 0, 1, false);
        row("pad out, minimise, restore", R::PadLost, 0, 1, false);
        row("pad out, minimise, restore, F1", R::None, 0, 0, false);
        // F1 while the window is away (a pad's Start) does nothing; showing
        // the window goes on.
        row("minimise, F1", R::Away, 0, 0, true);
        row("minimise, F1, restore", R::None, 0, 0, false);
        // A pad pulled out while the window is away: showing it goes on.
        row("minimise, pad out, restore", R::None, 0, 0, false);
        // Esc ends every pause: the menu, with the sound going on.
        row("F1, Esc", R::None, 0, 0, false);
        row("pad out, Esc", R::None, 0, 0, false);
        row("minimise, Esc", R::None, 0, 0, false);
        row("minimise, Esc, restore", R::None, 0, 0, false);
    }

    void aGameStandsStillForOneReasonAtATime()
    {
        QFETCH(QString, events);
        QFETCH(PauseReason, reason);
        QFETCH(int, pauses);
        QFETCH(int, markers);
        QFETCH(bool, soundPaused);
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);
        game.advance(1050);
        for (const QString& event : events.split(", ")) {
            act(game, event);
            game.advance(300);
        }

        QCOMPARE(GamePause(), reason);
        QCOMPARE(PocetPauz, pauses);
        QCOMPARE(count(f.Caption(), Paused), markers);
        QCOMPARE(game.sounds.paused, soundPaused);
        const bool inMenu = events.contains("Esc");
        QCOMPARE(f.btnPrvni->Visible(), inMenu);
        QCOMPARE(running(f), reason == PauseReason::None && !inMenu);
        if (reason != PauseReason::None)
            QVERIFY(stopped(f));
        // Still or moving, as it says.
        const int pito = f.Pito1->Left();
        game.advance(200);
        QCOMPARE(f.Pito1->Left() != pito, running(f));
    }

    // Every pause keeps what is gone of the countdown's second: 600 ms into
    // a second, a pause of five seconds, and the second ends 400 ms of play
    // later, not a whole second later.
    void everyPauseGoesOnWhereTheClockStood_data()
    {
        QTest::addColumn<QString>("pause");
        QTest::addColumn<QString>("resume");
        QTest::newRow("F1") << QString("F1") << QString("F1");
        QTest::newRow("minimised") << QString("minimise") << QString("restore");
        QTest::newRow("pad pulled out") << QString("pad out") << QString("F1");
    }

    void everyPauseGoesOnWhereTheClockStood()
    {
        QFETCH(QString, pause);
        QFETCH(QString, resume);
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);
        game.advance(1600);
        QCOMPARE(Cas, 19);
        act(game, pause);
        QVERIFY(stopped(f));
        game.advance(5000);
        act(game, resume);
        QVERIFY(running(f));
        game.advance(390);
        QCOMPARE(Cas, 19);
        game.advance(20);
        QCOMPARE(Cas, 18);
    }
};

QTEST_MAIN(PauseEscapeTest)
#include "test_pause_escape.moc"
