// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The aim of the keyboard and of a gamepad (SDL's virtual controller): the
// arrows, the stick and the d-pad move it at their speeds in the game's
// pixels, Shift or a shoulder button slows it, Space, Enter and the pad's A
// shoot where a click would, aim assist takes the nearest drink within 40
// pixels and no farther, and the setting in the settings file. The pad's
// other buttons: Start pauses, B goes back to the menu, the d-pad walks the
// menu's focus and A presses; a pad pulled out during a game pauses it.
#include "Aim.h"
#include "GameDriving.h"
#include "Gamepads.h"
#include "VirtualPad.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

QWidget* Window()
{
    return WidgetOf(Form1);
}

// The pointer moved to a client point (the game's pixels at zoom 1). It
// comes from a pixel away: Qt tells no move to where the pointer already is.
void PointerTo(double x, double y)
{
    const double zoom = Form1->Zoom();
    const QPoint to(qRound(x * zoom), qRound(y * zoom));
    QTest::mouseMove(Window(), to + QPoint(1, 1));
    QTest::mouseMove(Window(), to);
}

// A key held for ms milliseconds of the virtual clock.
void HoldKey(GameFixture& game, Qt::Key key, long long ms, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyPress(Window(), key, modifiers);
    game.advance(ms);
    QTest::keyRelease(Window(), key, modifiers);
}

} // namespace

class AimTest : public QObject {
    Q_OBJECT

private slots:
    // Half a second of each, measured while held, at zoom 1 and 2.
    void keysAndPadMoveTheAimAtTheirSpeeds_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        const double key = AimKeySpeed / 2, slowKey = AimKeySpeed * AimSlowFactor / 2;
        // The stick pushed 0.6 of the way: half the travel past the dead
        // zone of 0.2, a quarter of the full speed.
        const double stick = AimStickSpeed / 4 / 2;
        QTest::newRow("arrow right") << "Right" << key << 0.0;
        QTest::newRow("arrow left") << "Left" << -key << 0.0;
        QTest::newRow("arrow up") << "Up" << 0.0 << -key;
        QTest::newRow("arrow down, Shift held") << "Shift+Down" << 0.0 << slowKey;
        QTest::newRow("stick right 0.6") << "stick 0.6 0" << stick << 0.0;
        QTest::newRow("stick up 0.6, shoulder held") << "stick 0 -0.6 slow" << 0.0 << -stick * AimSlowFactor;
        QTest::newRow("stick in the dead zone") << "stick 0.19 0" << 0.0 << 0.0;
        QTest::newRow("d-pad left") << "dpad Left" << -key << 0.0;
    }

    void keysAndPadMoveTheAimAtTheirSpeeds()
    {
        QFETCH(QString, input);
        QFETCH(double, dx);
        QFETCH(double, dy);
        const QStringList words = input.split(' ');
        for (const double zoom : {1.0, 2.0}) {
            GameFixture game(1600, 1000);
            game.form().SetZoom(zoom);
            std::unique_ptr<VirtualPad> pad;
            if (words[0] == "stick" || words[0] == "dpad") {
                pad = PlugPad(game);
                QVERIFY(pad->plugged());
            }
            StartGame(game, true);
            QVERIFY(!AimDrawn(Form1));
            QCOMPARE(AimX(Form1), FieldV() + 340.0);
            QCOMPARE(AimY(Form1), FieldT() + 210.0);

            Qt::Key key = Qt::Key_unknown;
            Qt::KeyboardModifiers modifiers;
            if (words[0] == "stick") {
                pad->button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, words.size() > 3);
                pad->axis(SDL_CONTROLLER_AXIS_LEFTX, words[1].toDouble());
                pad->axis(SDL_CONTROLLER_AXIS_LEFTY, words[2].toDouble());
            } else if (words[0] == "dpad") {
                pad->button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
            } else {
                modifiers = words[0].startsWith("Shift") ? Qt::ShiftModifier : Qt::NoModifier;
                const QString name = words[0].section('+', -1);
                key = name == "Right" ? Qt::Key_Right
                    : name == "Left"  ? Qt::Key_Left
                    : name == "Up"    ? Qt::Key_Up
                                      : Qt::Key_Down;
                QTest::keyPress(Window(), key, modifiers);
            }
            game.advance(20); // a pad is read every 16 ms
            const double x = AimX(Form1), y = AimY(Form1);
            game.advance(500);
            QVERIFY2(qAbs(AimX(Form1) - x - dx) < 0.01, qPrintable(QString::number(AimX(Form1) - x)));
            QVERIFY2(qAbs(AimY(Form1) - y - dy) < 0.01, qPrintable(QString::number(AimY(Form1) - y)));
            QCOMPARE(AimDrawn(Form1), dx != 0 || dy != 0);
            // Let go, it stands.
            if (pad) {
                pad->axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
                pad->axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
                pad->button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
            } else {
                QTest::keyRelease(Window(), key, modifiers);
            }
            game.advance(20);
            const double stood = AimX(Form1);
            game.advance(200);
            QCOMPARE(AimX(Form1), stood);
        }
    }

    void theAimStaysOnTheFieldStartsAtThePointerAndGoesBackToIt()
    {
        GameFixture game;
        StartGame(game, true);
        PointerTo(FieldV() + 100, FieldT() + 50);
        QCOMPARE(AimX(Form1), FieldV() + 100.0);
        HoldKey(game, Qt::Key_Up, 1000); // 400 px up: stops at the field's top
        QCOMPARE(AimX(Form1), FieldV() + 100.0);
        QCOMPARE(AimY(Form1), double(FieldT()));
        // Both arrows at once: as fast, at a slant.
        QTest::keyPress(Window(), Qt::Key_Right);
        QTest::keyPress(Window(), Qt::Key_Down);
        game.advance(250);
        QTest::keyRelease(Window(), Qt::Key_Right);
        QTest::keyRelease(Window(), Qt::Key_Down);
        const double leg = AimKeySpeed / 4 / std::sqrt(2.0);
        QVERIFY(qAbs(AimX(Form1) - (FieldV() + 100 + leg)) < 0.01);
        QVERIFY(qAbs(AimY(Form1) - (FieldT() + leg)) < 0.01);
        // The crosshair is drawn into the window.
        const QImage shown = Window()->grab().toImage();
        const QPoint middle(qRound(AimX(Form1)), qRound(AimY(Form1)));
        QCOMPARE(shown.pixelColor(middle).red() > 200 && shown.pixelColor(middle).green() < 90, true);
        PointerTo(FieldV() + 600, FieldT() + 400);
        QVERIFY(!AimDrawn(Form1));
        QCOMPARE(AimX(Form1), FieldV() + 600.0);
        QCOMPARE(AimY(Form1), FieldT() + 400.0);
    }

    void arrowsInTheMenuAndDuringTheNameEntryAreNotTheAims()
    {
        GameFixture game;
        TForm1& f = game.form();
        HoldKey(game, Qt::Key_Right, 300);
        QVERIFY(!AimDrawn(Form1));
        StartGame(game, true);
        f.SkoreEdit->Show(); // as after a won game
        HoldKey(game, Qt::Key_Right, 300);
        QVERIFY(!AimDrawn(Form1));
        f.SkoreEdit->Hide();
        HoldKey(game, Qt::Key_Right, 300);
        QVERIFY(AimDrawn(Form1));
        // Back in the menu and in the next game the aim starts anew.
        game.pressKey(Qt::Key_Escape);
        QVERIFY(!AimDrawn(Form1));
        StartGame(game, true);
        QVERIFY(!AimDrawn(Form1));
        QCOMPARE(AimX(Form1), FieldV() + 340.0);
    }

    // The aim 'gap' pixels to the right of a drink's right edge, or beside
    // another drink nearer; Space or Enter shoots.
    void aimAssistTakesTheNearestDrinkWithin40Pixels_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("assist");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("points");
        QTest::newRow("Space on the drink") << int(Qt::Key_Space) << true << -25 << 1;
        QTest::newRow("Enter on the drink") << int(Qt::Key_Return) << true << -25 << 1;
        QTest::newRow("Space 40 px away") << int(Qt::Key_Space) << true << 40 << 1;
        QTest::newRow("Space 41 px away: a miss") << int(Qt::Key_Space) << true << 41 << 0;
        QTest::newRow("Space 10 px away, no assist") << int(Qt::Key_Space) << false << 10 << 0;
        QTest::newRow("Space on the drink, no assist") << int(Qt::Key_Space) << false << -25 << 1;
        QTest::newRow("pad A 40 px away") << 0 << true << 40 << 1;
        QTest::newRow("pad A 41 px away: a miss") << 0 << true << 41 << 0;
    }

    void aimAssistTakesTheNearestDrinkWithin40Pixels()
    {
        QFETCH(int, key);
        QFETCH(bool, assist);
        QFETCH(int, gap);
        QFETCH(int, points);
        GameFixture game;
        TForm1& f = game.form();
        std::unique_ptr<VirtualPad> pad = key ? nullptr : PlugPad(game);
        StartGame(game, true);
        SetAimAssist(Form1, assist);
        Place(f.Pito1, 300, 100); // 300..350 x 100..125
        PointerTo(FieldV() + 350 + gap, FieldT() + 112);
        if (pad)
            pad->press(game, SDL_CONTROLLER_BUTTON_A);
        else
            game.pressKey(key);
        QCOMPARE(Body, points);
        // Thrown again from the villain, or left where it flies (the pad's
        // press takes a tick's time).
        if (points)
            QVERIFY(f.Pito1->Left() < FieldV() + 100);
        else
            QVERIFY(f.Pito1->Left() >= FieldV() + 300);
    }

    void assistTakesTheNearerOfTwoAndOnlyWhereAClickWouldHit()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);
        Level = 2;
        f.Pito2->Show();
        Place(f.Pito1, 300, 100);
        Place(f.Pito2, 300, 160); // 35 px below the first one
        PointerTo(FieldV() + 320, FieldT() + 150);
        game.pressKey(Qt::Key_Space); // 10 px from Pito2, 25 from Pito1
        QCOMPARE(f.Pito1->Left(), FieldV() + 300);
        QCOMPARE(f.Pito2->Left(), FieldV() + 50);
        const int oneHit = Body;
        QVERIFY(oneHit > 0);

        // Half under the villain (x 80..130, he covers up to 100): 40 px
        // left of the part that shows is near enough, 41 is not.
        Place(f.Pito1, 80, 200);
        PointerTo(FieldV() + 59, FieldT() + 210);
        game.pressKey(Qt::Key_Space);
        QCOMPARE(Body, oneHit);
        PointerTo(FieldV() + 60, FieldT() + 210);
        game.pressKey(Qt::Key_Space);
        QCOMPARE(Body, 2 * oneHit);
        QCOMPARE(f.Pito1->Left(), FieldV() + 50);
        // Wholly under him, at its launch column: nothing to take.
        PointerTo(FieldV() + 75, f.Pito1->Top() + 12);
        game.pressKey(Qt::Key_Space);
        QCOMPARE(Body, 2 * oneHit);
    }

    void shotsWhilePausedOrInTheMenuDoNothing()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);
        Place(f.Pito1, 300, 100);
        PointerTo(FieldV() + 320, FieldT() + 110);
        game.pressKey(Qt::Key_F1);
        game.pressKey(Qt::Key_Space);
        QCOMPARE(Body, 0);
        QCOMPARE(f.Pito1->Left(), FieldV() + 300);
        game.pressKey(Qt::Key_F1);
        game.pressKey(Qt::Key_Space);
        QCOMPARE(Body, 1);
    }

    void padButtonsPauseGoBackToTheMenuAndWalkItsFocus()
    {
        GameFixture game;
        TForm1& f = game.form();
        std::unique_ptr<VirtualPad> pad = PlugPad(game);
        QWidget* start = WidgetOf(f.btnPrvni);
        start->setFocus();
        QCOMPARE(Window()->focusWidget(), start);
        // The d-pad walks the tab order, down and back up.
        pad->press(game, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        QCOMPARE(Window()->focusWidget(), WidgetOf(f.Memo));
        pad->press(game, SDL_CONTROLLER_BUTTON_DPAD_UP);
        QCOMPARE(Window()->focusWidget(), start);
        // A presses "Start".
        f.CheckBoxRR->SetChecked(true);
        pad->press(game, SDL_CONTROLLER_BUTTON_A);
        QVERIFY(f.Timer1->Enabled());
        QVERIFY(f.Vodnak->Visible());
        // Start pauses and goes on, as F1 does: a pause used.
        pad->press(game, SDL_CONTROLLER_BUTTON_START);
        QVERIFY(!f.Timer1->Enabled());
        QCOMPARE(PocetPauz, 1);
        QVERIFY(QString::fromStdString(f.Caption()).endsWith(" --- PAUSED ---"));
        pad->press(game, SDL_CONTROLLER_BUTTON_START);
        QVERIFY(f.Timer1->Enabled());
        // The d-pad in a game moves the aim, not the focus.
        pad->press(game, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        QVERIFY(AimDrawn(Form1));
        // B goes back to the menu. The stick still pushed from play walks
        // no focus there until it has been let go.
        pad->axis(SDL_CONTROLLER_AXIS_LEFTY, 1.0);
        game.advance(40);
        QWidget* const focused = Window()->focusWidget();
        pad->press(game, SDL_CONTROLLER_BUTTON_B);
        QVERIFY(f.btnPrvni->Visible());
        QVERIFY(!f.Timer1->Enabled());
        game.advance(200);
        QCOMPARE(Window()->focusWidget(), focused);
        pad->axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
        game.advance(40);
        pad->axis(SDL_CONTROLLER_AXIS_LEFTY, 1.0);
        game.advance(40);
        QVERIFY(Window()->focusWidget() != focused);
        pad->axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    }

    // The pad reaches the options: A opens the panel, the d-pad walks into
    // it, and left and right on a list box pick the item before or after, so
    // a volume changes as the keys change it.
    void padOpensTheOptionsAndChangesAVolume()
    {
        GameFixture game;
        TForm1& f = game.form();
        std::unique_ptr<VirtualPad> pad = PlugPad(game);
        WidgetOf(f.btnNastaveni)->setFocus();
        pad->press(game, SDL_CONTROLLER_BUTTON_A);
        QVERIFY(f.OptionsShown());
        pad->press(game, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        QCOMPARE(Window()->focusWidget(), WidgetOf(f.ComboBoxHudba));
        pad->press(game, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        pad->press(game, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        QCOMPARE(game.sounds.musicVolume, 80);
        pad->press(game, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        QCOMPARE(game.sounds.musicVolume, 90);
        QCOMPARE(Window()->focusWidget(), WidgetOf(f.ComboBoxHudba));
        pad->press(game, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        QCOMPARE(Window()->focusWidget(), WidgetOf(f.ComboBoxEfekty));
    }

    // A real box, open in its own loop: A answers it with its default
    // button, B as Esc does.
    void aPadAnswersABox_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("A") << int(SDL_CONTROLLER_BUTTON_A);
        QTest::newRow("B") << int(SDL_CONTROLLER_BUTTON_B);
    }

    void aPadAnswersABox()
    {
        QFETCH(int, button);
        GameFixture game;
        std::unique_ptr<VirtualPad> pad = PlugPad(game);
        InstallDialogSeam(nullptr);
        bool pressed = false;
        QTimer presser;
        connect(&presser, &QTimer::timeout, [&] {
            if (!QApplication::activeModalWidget() || pressed)
                return;
            pressed = true;
            pad->button(SDL_GameControllerButton(button), true);
            game.clock.advance(20);
            pad->button(SDL_GameControllerButton(button), false);
            game.clock.advance(20);
        });
        presser.start(10);
        bool hung = false;
        QTimer::singleShot(20000, [&] { // a guard: the test fails, it does not hang
            if (QWidget* box = QApplication::activeModalWidget()) {
                hung = true;
                box->close();
            }
        });
        ShowMessage("Vodnak 2");
        InstallDialogSeam(&game.dialogs);
        QVERIFY(pressed);
        QVERIFY(!hung);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void aPadPulledOutDuringAGamePausesItWithoutUsingAPause()
    {
        GameFixture game;
        TForm1& f = game.form();
        std::unique_ptr<VirtualPad> pad = PlugPad(game);
        std::unique_ptr<VirtualPad> second = std::make_unique<VirtualPad>();
        game.advance(40);
        StartGame(game, true);
        pad->unplug();
        game.advance(40);
        QVERIFY(!f.Timer1->Enabled());
        QVERIFY(!f.Casovac->Enabled());
        QVERIFY(QString::fromStdString(f.Caption()).endsWith(" --- PAUSED ---"));
        QCOMPARE(PocetPauz, 0);
        const int seconds = Cas;
        game.advance(3000);
        QCOMPARE(Cas, seconds);
        // Start on the pad still plugged in goes on; both F1 pauses are left.
        second->press(game, SDL_CONTROLLER_BUTTON_START);
        QVERIFY(f.Timer1->Enabled());
        QCOMPARE(PocetPauz, 0);
        game.pressKey(Qt::Key_F1);
        QVERIFY(!f.Timer1->Enabled());
        QCOMPARE(PocetPauz, 1);
        game.pressKey(Qt::Key_F1);
        // Pulled out in the menu: nothing happens.
        game.pressKey(Qt::Key_Escape);
        second->unplug();
        game.advance(40);
        QVERIFY(f.btnPrvni->Visible());
        QVERIFY(!f.Timer1->Enabled());
        QCOMPARE(f.Caption(), String("--- Vodnak 2 ---"));
    }

    void aimAssistIsASettingThatFallsBackToOn_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("assist");
        QTest::newRow("none") << QByteArray() << true;
        QTest::newRow("off") << QByteArray("[Nastaveni]\r\nAsistenceMireni=0\r\n") << false;
        QTest::newRow("on") << QByteArray("[Nastaveni]\r\nAsistenceMireni=1\r\n") << true;
        QTest::newRow("a word") << QByteArray("[Nastaveni]\r\nAsistenceMireni=ne\r\n") << true;
        QTest::newRow("empty") << QByteArray("[Nastaveni]\r\nAsistenceMireni=\r\n") << true;
        QTest::newRow("another number") << QByteArray("[Nastaveni]\r\nAsistenceMireni=00\r\n") << true;
    }

    void aimAssistIsASettingThatFallsBackToOn()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, assist);
        GameFixture game(1024, 768, settings.toStdString());
        QCOMPARE(AimAssist(Form1), assist);
    }
};

QTEST_MAIN(AimTest)
#include "test_aim.moc"
