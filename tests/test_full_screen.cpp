// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Full screen and the display settings: F11 switches full screen on and off and
// the choice is remembered; in full screen the status, which the title bar
// shows in a window, is drawn above the field; the motion, the zoom and full
// screen go to and from the settings file's [Zobrazeni] section.
#include "GameDriving.h"
#include "OffscreenScreen.h"
#include "Peers.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

// Light pixels (the status's letters) in a rectangle of the window.
int lightPixels(const QImage& shown, const QRect& area)
{
    int count = 0;
    const QRect inside = area.intersected(shown.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(shown.pixel(x, y)) > 160)
                ++count;
    return count;
}

QImage shown()
{
    QApplication::processEvents();
    return WidgetOf(Form1)->grab().toImage();
}

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// What the program does at start with these options on the command line.
void useSettings(TForm1& f, bool fullScreen = false, const String& zoom = "")
{
    f.UseMotion("");
    f.UseFullScreen(fullScreen);
    f.UseZoom(zoom);
    QApplication::processEvents();
}

void zoomKey(Qt::Key key)
{
    QTest::keyClick(WidgetOf(Form1), key, Qt::ControlModifier);
    QApplication::processEvents();
}

// The field in the middle of the window, to a screen pixel.
bool fieldCentred(TForm1& f)
{
    QApplication::processEvents();
    const QWidget* w = WidgetOf(&f);
    const double zoom = f.Zoom();
    const int left = qRound(FieldV() * zoom), right = w->width() - qRound((FieldV() + 680) * zoom);
    const int top = qRound(FieldT() * zoom), bottom = w->height() - qRound((FieldT() + 420) * zoom);
    return std::abs(left - right) <= zoom + 1 && std::abs(top - bottom) <= zoom + 1;
}

} // namespace

class FullScreenTest : public QObject {
    Q_OBJECT

private slots:
    void theStatusIsDrawnAboveTheFieldInFullScreenOnly()
    {
        GameFixture game(900, 600);
        TForm1& f = game.form();
        StartGame(game, true);
        game.advance(100);
        QVERIFY(has(f.Caption(), "Body: 0"));
        const QRect above(0, 0, WidgetOf(&f)->width(), FieldT());
        QCOMPARE(lightPixels(shown(), above), 0); // in a window: in the title bar only

        f.SetFullScreen(true);
        QApplication::processEvents();
        QVERIFY(f.FullScreen());
        QVERIFY(FieldT() >= 20);
        const QRect band(0, 0, WidgetOf(&f)->width(), FieldT());
        const QImage running = shown();
        QVERIFY(lightPixels(running, band) > 100);
        // Centred across the window, and clear of the field, where the drinks fly.
        int leftmost = running.width(), rightmost = 0;
        for (int y = 0; y < FieldT(); ++y)
            for (int x = 0; x < running.width(); ++x)
                if (qGray(running.pixel(x, y)) > 160) {
                    leftmost = std::min(leftmost, x);
                    rightmost = std::max(rightmost, x);
                }
        QVERIFY(std::abs((leftmost + rightmost) / 2 - running.width() / 2) <= 4);

        // It follows the caption: the pause marker shows at once.
        game.pressKey(Qt::Key_F1);
        QVERIFY(lightPixels(shown(), band) > lightPixels(running, band));

        f.SetFullScreen(false);
        QApplication::processEvents();
        QCOMPARE(lightPixels(shown(), QRect(0, 0, WidgetOf(&f)->width(), FieldT())), 0);
    }

    void f11SwitchesFullScreenAndEscStillGoesToTheMenu()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);
        game.pressKey(Qt::Key_F11);
        QVERIFY(f.FullScreen());
        QVERIFY(has(game.settingsBytes(), "CelaObrazovka=1"));
        QVERIFY(f.Timer1->Enabled()); // the game goes on

        game.pressKey(Qt::Key_Escape);
        QVERIFY(f.FullScreen());
        QVERIFY(f.imgMenu->Visible());

        game.pressKey(Qt::Key_F11);
        QVERIFY(!f.FullScreen());
        QVERIFY(has(game.settingsBytes(), "CelaObrazovka=0"));
    }

    // As with the zoom keys: a choice that cannot be remembered is said once,
    // back in the menu, and never stops the game.
    void f11WithAnUnwritableSettingsFileWaitsForTheMenuToSaySo()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);
        QVERIFY(QFile::setPermissions(QString::fromStdString(game.settingsPath()), QFile::ReadOwner));

        game.pressKey(Qt::Key_F11);
        game.pressKey(Qt::Key_F11);
        game.advance(1000);
        QVERIFY(game.dialogs.boxes.empty());
        QVERIFY(!f.FullScreen());
        QVERIFY(f.Timer1->Enabled() && f.Casovac->Enabled());

        game.pressKey(Qt::Key_Escape);
        QCOMPARE(game.dialogs.errors(),
            std::vector<String>{"Unable to write to " + game.settingsPath() + ".\rThe file is read-only."});
    }

    // Full screen takes the largest zoom at which the field and its status
    // band fit the screen (2 on 1920 x 1080: 3 would need 2040 x 1380), the
    // keys step only through zooms that fit and are not kept, and leaving it
    // gives the window its own zoom back; a factor asked for on the command
    // line stays in both.
    void fullScreenTakesTheLargestZoomThatFits()
    {
        GameFixture game(1024, 768, "[Zobrazeni]\r\nZvetseni=1\r\nCelaObrazovka=1\r\n");
        TForm1& f = game.form();
        useSettings(f);
        QVERIFY(f.FullScreen());
        QCOMPARE(f.Zoom(), 2.0);
        QVERIFY(fieldCentred(f));
        zoomKey(Qt::Key_Plus);
        QCOMPARE(f.Zoom(), 2.0);
        zoomKey(Qt::Key_Minus);
        QCOMPARE(f.Zoom(), 1.5);
        QVERIFY(fieldCentred(f));
        QVERIFY(has(game.settingsBytes(), "Zvetseni=1\r\n"));
        zoomKey(Qt::Key_Plus);
        QCOMPARE(f.Zoom(), 2.0);

        game.pressKey(Qt::Key_F11); // a window: its own zoom
        QVERIFY(!f.FullScreen());
        QCOMPARE(f.Zoom(), 1.0);
        for (double step : {1.5, 2.0, 2.0}) { // 3 needs a work area of 2064 x 1341
            zoomKey(Qt::Key_Plus);
            QCOMPARE(f.Zoom(), step);
        }
        QVERIFY(has(game.settingsBytes(), "Zvetseni=2\r\n"));
        zoomKey(Qt::Key_Minus);
        game.pressKey(Qt::Key_F11);
        QCOMPARE(f.Zoom(), 2.0);
        game.pressKey(Qt::Key_F11);
        QCOMPARE(f.Zoom(), 1.5); // the window's zoom, kept

        // A factor on the command line stays, in full screen and out of it;
        // "fit" fits each.
        useSettings(f, true, "1.5");
        QCOMPARE(f.Zoom(), 1.5);
        QVERIFY(fieldCentred(f));
        game.pressKey(Qt::Key_F11);
        QCOMPARE(f.Zoom(), 1.5);
        useSettings(f, false, "fit");
        QCOMPARE(f.Zoom(), 2.0);
        game.pressKey(Qt::Key_F11);
        QCOMPARE(f.Zoom(), 2.0);
    }

    // In full screen the field is in the middle and nothing of the background
    // shows beside it: black to the left of the villain as to the right of the
    // hero, the background between them as ever.
    void inFullScreenTheFieldIsCentredWithNothingBesideIt()
    {
        GameFixture game(1024, 768, "[Zobrazeni]\r\nCelaObrazovka=1\r\n");
        TForm1& f = game.form();
        useSettings(f);
        StartGame(game, true);
        QVERIFY(fieldCentred(f));
        const QImage image = shown();
        const double zoom = f.Zoom();
        const auto at = [&](int x, int y) { return image.pixelColor(qRound(x * zoom), qRound(y * zoom)); };
        const int V = FieldV(), T = FieldT();
        for (int dx : {2, 25, 48}) {
            QCOMPARE(at(V - dx, T + 200), QColor(Qt::black));
            QCOMPARE(at(V + 680 + dx, T + 200), QColor(Qt::black));
        }
        // Between the heroes the background as it was: its picture 50 px left of the field.
        QImage background(QStringLiteral("img/level1/Pozadi.jpg"));
        QVERIFY(!background.isNull());
        const QColor want = background.pixelColor(50 + 300, 20);
        const QColor got = at(V + 300, T + 20);
        QVERIFY2(
            std::abs(want.red() - got.red()) + std::abs(want.green() - got.green()) + std::abs(want.blue() - got.blue())
                < 40,
            qPrintable(want.name() + " " + got.name()));
    }

    void theDisplaySettingsGoToTheFileAndComeBack()
    {
        {
            GameFixture game; // no settings: smooth motion, a window, zoom 1
            TForm1& f = game.form();
            useSettings(f);
            QVERIFY(f.SmoothMotion());
            QVERIFY(!f.FullScreen());
            QCOMPARE(f.Zoom(), 1.0);
        }
        String saved;
        {
            GameFixture game(1024, 768, "[Zobrazeni]\r\nZvetseni=1.5\r\nPohyb=classic\r\nCelaObrazovka=1\r\n");
            TForm1& f = game.form();
            useSettings(f);
            QVERIFY(!f.SmoothMotion());
            QVERIFY(f.FullScreen());
            QCOMPARE(f.Zoom(), 2.0); // full screen fits the screen
            game.pressKey(Qt::Key_F11);
            QCOMPARE(f.Zoom(), 1.5); // the window's own
            QTest::keyClick(WidgetOf(&f), Qt::Key_Plus, Qt::ControlModifier);
            StartGame(game, true); // the game's own save keeps them
            saved = game.settingsBytes();
            QVERIFY(has(saved, "Pohyb=classic"));
            QVERIFY(has(saved, "CelaObrazovka=0"));
            QVERIFY(has(saved, "Zvetseni=2"));
        }
        {
            GameFixture game(1024, 768, saved);
            TForm1& f = game.form();
            useSettings(f);
            QVERIFY(!f.SmoothMotion());
            QVERIFY(!f.FullScreen());
            QCOMPARE(f.Zoom(), 2.0);
            // The command line wins over the file.
            f.UseMotion("smooth");
            f.UseFullScreen(true);
            QVERIFY(f.SmoothMotion());
            QVERIFY(f.FullScreen());
        }
    }
};

// A screen on which zoom 2 fits a window and full screen, and 3 fits neither.
int main(int argc, char* argv[])
{
    if (!UseOffscreenScreen(1920, 1080))
        return 1;
    QApplication app(argc, argv);
    FullScreenTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_full_screen.moc"
