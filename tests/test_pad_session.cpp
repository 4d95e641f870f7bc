// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole session with a gamepad and nothing else, on the virtual clock:
// the d-pad walks the menu's focus to "Start" and A presses it, A answers
// the story boxes as they come, the stick aims and A shoots (aim assist)
// through a whole story game to a win, A answers the win box, takes the name
// box's name and the bonus box, the pad leaves the bonus screen, shows the
// top five and quits with "Konec". No key, click or dialog seam is used.
#include "Aim.h"
#include "GameDriving.h"
#include "VirtualPad.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

QWidget* Focused()
{
    return WidgetOf(Form1)->focusWidget();
}

// Walks the focus down with the d-pad until it is on the control; false
// when a walk through every control does not reach it.
bool WalkTo(GameFixture& game, VirtualPad& pad, TControl* control)
{
    for (int step = 0; step < 40 && Focused() != WidgetOf(control); ++step)
        pad.press(game, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    return Focused() == WidgetOf(control);
}

// The drink to shoot next: of those that can be hit, the one nearest the hero.
TGIFImage* NextDrink(TForm1& f)
{
    TGIFImage* chosen = nullptr;
    for (TGIFImage* drink : {f.Pito1, f.Pito2, f.Pito3, f.Pito4, f.Pito5}) {
        int x = 0, y = 0;
        if (drink->Visible() && ShootablePoint(drink, x, y) && (!chosen || drink->Left() > chosen->Left()))
            chosen = drink;
    }
    return chosen;
}

// A player with the pad alone: pushes the stick towards the drink nearest
// the hero, harder the farther the aim is from it, and presses A once the
// aim is near enough for the assist. Plays until the clock stops for good
// or limitMs have passed; returns the shots fired.
int PlayWithThePad(GameFixture& game, VirtualPad& pad, long long limitMs)
{
    TForm1& f = game.form();
    int shots = 0;
    for (long long played = 0; played < limitMs && (f.Timer1->Enabled() || played == 0); played += 20) {
        TGIFImage* drink = NextDrink(f);
        double pushX = 0, pushY = 0;
        if (drink) {
            int x = 0, y = 0;
            ShootablePoint(drink, x, y);
            const double dx = x - AimX(Form1), dy = y - AimY(Form1);
            const double distance = std::hypot(dx, dy);
            if (distance < 25) {
                pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
                pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
                pad.press(game, SDL_CONTROLLER_BUTTON_A);
                ++shots;
                played += 40;
                continue;
            }
            const double push = std::min(1.0, 0.35 + distance / 200);
            pushX = dx / distance * push;
            pushY = dy / distance * push;
        }
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, pushX);
        pad.axis(SDL_CONTROLLER_AXIS_LEFTY, pushY);
        game.advance(20);
    }
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    return shots;
}

} // namespace

class PadSessionTest : public QObject {
    Q_OBJECT

private slots:
    void aWholeSessionGoesWithThePadAlone()
    {
        GameFixture game;
        TForm1& f = game.form();
        std::unique_ptr<VirtualPad> pad = PlugPad(game);
        QVERIFY(pad->plugged());
        QVERIFY(!f.CheckBoxRR->Checked()); // a story game

        // Real boxes, each answered by the pad's A once it is open.
        InstallDialogSeam(nullptr);
        int boxesAnswered = 0;
        QTimer presser;
        connect(&presser, &QTimer::timeout, [&] {
            if (!QApplication::activeModalWidget())
                return;
            pad->button(SDL_CONTROLLER_BUTTON_A, true);
            game.clock.advance(20);
            pad->button(SDL_CONTROLLER_BUTTON_A, false);
            game.clock.advance(20);
            if (!QApplication::activeModalWidget())
                ++boxesAnswered;
        });
        presser.start(5);
        bool hung = false;
        QTimer guard; // the test fails, it does not hang
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [&] {
            hung = true;
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        guard.start(10 * 60 * 1000);

        // The menu: the d-pad walks to "Start", A presses it.
        QVERIFY(WalkTo(game, *pad, f.btnPrvni));
        pad->press(game, SDL_CONTROLLER_BUTTON_A);
        QVERIFY(f.Vodnak->Visible());
        QCOMPARE(boxesAnswered, 1); // the first story

        const int shots = PlayWithThePad(game, *pad, 200000);

        QVERIFY(!hung);
        QCOMPARE(boxesAnswered, 7); // six stories and the win
        QVERIFY2(shots > 20, qPrintable(QString::number(shots)));
        QVERIFY2(Body > 20, qPrintable(QString::number(Body)));
        QCOMPARE(Level, 6);
        QCOMPARE(VysledneBody, Body);
        QVERIFY(f.Tuplak->Left() > FieldV() + 300);

        // The name box: A takes the name it holds, the bonus box follows.
        QVERIFY(f.SkoreEdit->Visible());
        const String name = f.SkoreEdit->Text();
        QCOMPARE(name, String("jmeno"));
        pad->press(game, SDL_CONTROLLER_BUTTON_A);
        QVERIFY(!f.SkoreEdit->Visible());
        QCOMPARE(boxesAnswered, 8);
        QVERIFY(f.ImgKonec2->Visible() && f.btnDalsi->Visible());
        QCOMPARE(f.LabelSName1->Caption(), name);
        QCOMPARE(f.LabelSkore1->Caption(), IntToStr(Body));

        // "Další hru" by A leaves the bonus screen for the menu.
        pad->press(game, SDL_CONTROLLER_BUTTON_A);
        QVERIFY(!f.ImgKonec2->Visible());
        QVERIFY(f.btnPrvni->Visible() && f.imgMenu->Visible());

        // The top five, with the new row on top.
        QVERIFY(WalkTo(game, *pad, f.btnSkore));
        pad->press(game, SDL_CONTROLLER_BUTTON_A);
        QVERIFY(f.LabelSkore->Visible() && f.LabelSName1->Visible());
        QCOMPARE(f.LabelSName1->Caption(), name);

        // "Konec" saves and quits.
        QVERIFY(WalkTo(game, *pad, f.btnKonec));
        QVERIFY(!Application->Terminated());
        pad->press(game, SDL_CONTROLLER_BUTTON_A);
        QVERIFY(Application->Terminated());
        QVERIFY(game.settingsBytes().find(name) != std::string::npos);

        InstallDialogSeam(&game.dialogs);
        QCOMPARE(boxesAnswered, 8);
    }
};

QTEST_MAIN(PadSessionTest)
#include "test_pad_session.moc"
