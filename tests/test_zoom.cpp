// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The zoom of the window: clicks land where the zoom puts the drinks, the field
// and the menu controls sit at the zoomed places, the choice goes to and from
// the settings file and the command line, a saved zoom too large for the
// screen starts at one that fits, and a zoom change during a game leaves the
// game as it was. The screen is 1280 x 1024: zoom 1.5 fits it, 2 does not,
// and the keys stop at 1.5, in a window and in full screen.
#include "CommandLine.h"
#include "GameDriving.h"
#include "OffscreenScreen.h"
#include "Peers.h"
#include "Zoom.h"
#include "WindowSize.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

void zoomKey(Qt::Key key)
{
    QTest::keyClick(WidgetOf(Form1), key, Qt::ControlModifier);
}

String ini(const char* text)
{
    return String(text);
}

} // namespace

class ZoomTest : public QObject {
    Q_OBJECT

private slots:
    void aClickAtTheZoomedPlaceOfADrinkHitsItAndJustOutsideMisses_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
    }

    void aClickAtTheZoomedPlaceOfADrinkHitsItAndJustOutsideMisses()
    {
        QFETCH(double, zoom);
        GameFixture game;
        TForm1& f = game.form();
        f.SetZoom(zoom);
        QCOMPARE(f.ClientWidth(), 1024); // the window grew with its content
        StartGame(game, true);
        Place(f.Pito1, 300, 100); // field pixels 300..349 across, 100..124 down
        const int right = static_cast<int>((FieldV() + 350) * zoom);
        const int middle = static_cast<int>((FieldT() + 112) * zoom);
        game.clickAt(right + 1, middle); // just right of the drink
        QCOMPARE(Body, 0);
        QCOMPARE(f.Pito1->Left(), FieldV() + 300);
        game.clickAt(right - 1, middle); // its last column
        QCOMPARE(Body, 1);
        QCOMPARE(f.Pito1->Left(), FieldV() + 50);
    }

    void theFieldAndEveryMenuControlSitWhereTheZoomPutsThem()
    {
        GameFixture game(1000, 700);
        TForm1& f = game.form();
        f.SetZoom(2);
        QApplication::processEvents();
        QCOMPARE(f.ClientWidth(), 1000);
        QCOMPARE(f.ClientHeight(), 700);
        const int V = 1000 / 2 - 340, T = 700 / 2 - 210;
        QCOMPARE(f.Vodnak->Left(), V);
        QCOMPARE(f.imgMenu->Left(), V);
        QCOMPARE(f.imgMenu->Top(), T);
        QCOMPARE(f.btnPrvni->Left(), V + 176);
        for (TControl* control : f.Controls()) {
            if (!control->IsWindowed())
                continue;
            const QRect expected(control->Left() * 2, control->Top() * 2, control->Width() * 2, control->Height() * 2);
            QCOMPARE(WidgetOf(control)->geometry(), expected);
        }
        QCOMPARE(WidgetOf(f.btnPrvni)->font().pixelSize(), 22);
        // The menu picture drawn at twice its size from the zoomed field corner.
        const QImage shown = WidgetOf(&f)->grab().toImage();
        QImage menu(QStringLiteral("img/menu.jpg"));
        QVERIFY(!menu.isNull());
        // Its left strip, where no control lies, brought back to its own size.
        const QImage strip
            = shown.copy(V * 2, T * 2, 240, 800).scaled(120, 400, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage want = menu.copy(0, 0, 120, 400).convertToFormat(strip.format());
        double difference = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 120; ++x) {
                const QColor a = strip.pixelColor(x, y), b = want.pixelColor(x, y);
                difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
                    + std::abs(a.blue() - b.blue());
            }
        difference /= 120 * 400 * 3;
        QVERIFY2(difference < 8, qPrintable(QString::number(difference)));
        QCOMPARE(shown.pixelColor((V - 5) * 2, (T + 100) * 2), QColor(Qt::black)); // left of the field
    }

    void theZoomGoesToAndFromTheSettingsFile()
    {
        const String rest = "[Zvuk]\r\nHodnota=0\r\n";
        {
            GameFixture game(1024, 768, ini("[Zobrazeni]\r\nZvetseni=1.5\r\n[Zvuk]\r\nHodnota=0\r\n"));
            game.form().UseZoom("");
            QCOMPARE(game.form().Zoom(), 1.5);
            zoomKey(Qt::Key_Minus);
            QCOMPARE(game.form().Zoom(), 1.0);
            QCOMPARE(game.settingsBytes(), "[Zobrazeni]\r\nZvetseni=1\r\n" + rest);
            zoomKey(Qt::Key_Plus);
            QCOMPARE(game.form().Zoom(), 1.5);
            QCOMPARE(game.settingsBytes(), "[Zobrazeni]\r\nZvetseni=1.5\r\n" + rest);
            zoomKey(Qt::Key_0);
            QCOMPARE(game.form().Zoom(), 1.0);
            QCOMPARE(game.settingsBytes(), "[Zobrazeni]\r\nZvetseni=1\r\n" + rest);
            game.form().SetZoom(1.5);
            game.form().UseZoom("1.5"); // the command line wins over the file
            QCOMPARE(game.form().Zoom(), 1.5);
        }
        for (const char* unknown : {"2.5", "", "dva", "fit2"}) {
            GameFixture game(1024, 768, "[Zobrazeni]\r\nZvetseni=" + String(unknown) + "\r\n");
            game.form().SetZoom(2);
            game.form().UseZoom("");
            QCOMPARE(game.form().Zoom(), 1.0);
        }
    }

    // The display settings' values are read without regard to letter case,
    // as their names and the language are.
    void theDisplayValuesMatchInAnyLetterCase()
    {
        for (const char* fit : {"FIT", "Fit"}) {
            GameFixture game(1024, 768, "[Zobrazeni]\r\nZvetseni=" + String(fit) + "\r\nPohyb=CLASSIC\r\n");
            game.form().UseZoom("");
            QCOMPARE(game.form().Zoom(), 1.5); // the largest that fits 1280 x 1024
            game.form().UseMotion("");
            QVERIFY(!game.form().SmoothMotion());
        }
    }

    void aSavedZoomTooLargeForTheScreenStartsAtTheLargestThatFits_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<double>("started");
        QTest::addColumn<double>("afterPlus");
        QTest::newRow("3") << "3"
                           << "" << 1.5 << 1.5;
        QTest::newRow("2") << "2"
                           << "" << 1.5 << 1.5;
        QTest::newRow("1.5 fits") << "1.5"
                                  << "" << 1.5 << 1.5;
        QTest::newRow("1 fits") << "1"
                                << "" << 1.0 << 1.5;
        QTest::newRow("fit") << "fit"
                             << "" << 1.5 << 1.5;
        QTest::newRow("the command line's 2 is taken as asked") << "1"
                                                                << "2" << 2.0 << 2.0;
    }

    void aSavedZoomTooLargeForTheScreenStartsAtTheLargestThatFits()
    {
        QFETCH(QString, saved);
        QFETCH(QString, commandLine);
        QFETCH(double, started);
        QFETCH(double, afterPlus);
        QCOMPARE(QSize(Screen->WorkAreaWidth(), Screen->WorkAreaHeight()), QSize(1280, 1024));
        const String file = "[Zobrazeni]\r\nZvetseni=" + saved.toStdString() + "\r\n";
        GameFixture game(1024, 768, file);
        game.form().UseZoom(commandLine.toStdString());
        QCOMPARE(game.form().Zoom(), started);
        QCOMPARE(game.settingsBytes(), file); // the player's choice stays
        zoomKey(Qt::Key_Plus);                // and the keys go on from where it started, no further than fits
        QCOMPARE(game.form().Zoom(), afterPlus);
        QVERIFY(game.form().Zoom() * MinOuterWidth <= Screen->WorkAreaWidth() || !commandLine.isEmpty());
        if (afterPlus == started)
            QCOMPARE(game.settingsBytes(), file);
    }

    void fitTakesTheLargestZoomWhoseMinimumSizeFitsTheScreen()
    {
        GameFixture game;
        const int width = Screen->WorkAreaWidth(), height = Screen->WorkAreaHeight();
        double expected = 1;
        for (double step : {1.5, 2.0, 3.0})
            if (MinOuterWidth * step <= width && MinOuterHeight * step <= height)
                expected = step;
        QCOMPARE(ZoomFactor("fit"), expected);
    }

    void theCommandLineOptionTakesTheFiveChoicesOnly_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("choice");
        QTest::newRow("none") << "" << true << "";
        QTest::newRow("1") << "--zoom=1" << true << "1";
        QTest::newRow("1.5") << "--zoom=1.5" << true << "1.5";
        QTest::newRow("3") << "--zoom=3" << true << "3";
        QTest::newRow("fit") << "--zoom=fit" << true << "fit";
        QTest::newRow("4") << "--zoom=4" << false << "";
        QTest::newRow("empty") << "--zoom=" << false << "";
    }

    void theCommandLineOptionTakesTheFiveChoicesOnly()
    {
        QFETCH(QString, argument);
        QFETCH(bool, accepted);
        QFETCH(QString, choice);
        std::vector<String> arguments;
        if (!argument.isEmpty())
            arguments.push_back(argument.toStdString());
        const CommandLine line = ReadCommandLine(arguments);
        QCOMPARE(line.action == CommandLine::Action::Play, accepted);
        QCOMPARE(QString::fromStdString(line.zoom), choice);
    }

    void aZoomChangeDuringAGameLeavesTheGameAsItWas()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);
        game.advance(3000);
        Place(f.Pito1, 200, 150);
        Place(f.Tuplak, 280, 170);
        Body = 7;
        const int cas = Cas, level = Level;
        zoomKey(Qt::Key_Plus);
        QCOMPARE(f.Zoom(), 1.5);
        // As in a maximised window: the same screen pixels, a smaller field of view.
        WidgetOf(&f)->resize(1200, 900);
        QApplication::processEvents();
        QCOMPARE(FieldV(), 1200 * 2 / 3 / 2 - 340);
        QCOMPARE(f.Pito1->Left() - FieldV(), 200);
        QCOMPARE(f.Pito1->Top() - FieldT(), 150);
        QCOMPARE(f.Tuplak->Left() - FieldV(), 280);
        QVERIFY(f.Pito1->Visible() && f.Tuplak->Visible() && f.Vodnak->Visible());
        QCOMPARE(Body, 7);
        QCOMPARE(Cas, cas);
        QCOMPARE(Level, level);
        QVERIFY(f.Timer1->Enabled() && f.Casovac->Enabled());
        game.advance(1000);
        QCOMPARE(Cas, cas - 1);                    // the clock goes on
        QVERIFY(f.Pito1->Left() - FieldV() > 200); // and so does the drink
    }

    // A zoom that cannot be remembered is said once in the run, in the menu.
    void aZoomKeyWithAnUnwritableSettingsFileSaysSoOnceInTheMenu()
    {
        const std::string saved = "[Zobrazeni]\r\nZvetseni=1\r\n";
        GameFixture game(1024, 768, saved);
        const QString path = QString::fromStdString(game.settingsPath());
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        const std::vector<String> told{"Unable to write to " + game.settingsPath() + ".\rThe file is read-only."};

        zoomKey(Qt::Key_Plus);
        QCOMPARE(game.dialogs.errors(), told);
        zoomKey(Qt::Key_Minus);
        zoomKey(Qt::Key_Plus);
        QCOMPARE(game.dialogs.errors(), told);
        QCOMPARE(game.form().Zoom(), 1.5); // the keys still work
        game.dialogs.clear();
        game.form().CheckBoxRR->SetChecked(true);
        QTest::mouseClick(WidgetOf(game.form().btnPrvni), Qt::LeftButton); // the start does not say it again
        QVERIFY(game.form().Timer1->Enabled());
        QVERIFY(game.dialogs.boxes.empty());
        QCOMPARE(game.settingsBytes(), saved);
    }

    void aZoomKeyDuringAGameWaitsForTheMenuToSayTheFileIsUnwritable()
    {
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);
        QVERIFY(QFile::setPermissions(QString::fromStdString(game.settingsPath()), QFile::ReadOwner));

        zoomKey(Qt::Key_Plus);
        zoomKey(Qt::Key_Minus);
        game.advance(2000);
        QVERIFY(game.dialogs.boxes.empty());
        QVERIFY(f.Timer1->Enabled() && f.Casovac->Enabled());

        game.pressKey(Qt::Key_Escape);
        QVERIFY(f.btnPrvni->Visible());
        QCOMPARE(game.dialogs.errors(),
            std::vector<String>{"Unable to write to " + game.settingsPath() + ".\rThe file is read-only."});
        zoomKey(Qt::Key_Plus);
        QCOMPARE(game.dialogs.boxes.size(), size_t(1));
    }
};

int main(int argc, char* argv[])
{
    if (!UseOffscreenScreen(1280, 1024))
        return 1;
    QApplication app(argc, argv);
    ZoomTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_zoom.moc"
