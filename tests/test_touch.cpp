// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A touch screen: a tap shoots where it lands, at a drink as it is drawn
// (gliding between two ticks too), at zoom 1 and 2, and the menu's buttons
// answer taps.
#include "GameDriving.h"
#include "Peers.h"

#include <QPointingDevice>
#include <QTest>

namespace {

QPointingDevice* TouchScreen()
{
    static QPointingDevice* const device = QTest::createTouchDevice();
    return device;
}

// A finger put down and lifted at a point of the window's pixels.
void Tap(QPoint at)
{
    QWidget* window = WidgetOf(Form1);
    QTest::touchEvent(window, TouchScreen()).press(0, at, window);
    QTest::touchEvent(window, TouchScreen()).release(0, at, window);
}

} // namespace

class TouchTest : public QObject {
    Q_OBJECT

private slots:
    void aTapHitsTheDrinkWhereItIsDrawn_data()
    {
        QTest::addColumn<bool>("smooth");
        QTest::addColumn<double>("zoom");
        QTest::newRow("zoom 1") << false << 1.0;
        QTest::newRow("zoom 2") << false << 2.0;
        QTest::newRow("zoom 1, gliding") << true << 1.0;
        QTest::newRow("zoom 2, gliding") << true << 2.0;
    }

    void aTapHitsTheDrinkWhereItIsDrawn()
    {
        QFETCH(bool, smooth);
        QFETCH(double, zoom);
        GameFixture game(1600, 1000);
        TForm1& f = game.form();
        f.SetSmoothMotion(smooth);
        f.SetZoom(zoom);
        StartGame(game, true);
        Place(f.Pito1, 300, 100);
        game.advance(50 + 17); // a tick's step, and a frame after it
        const QRect drawn = DrawnRect(f.Pito1);
        QCOMPARE(drawn.right() < Zoomed(f.Pito1->Left(), 0, f.Pito1->Width(), 1, zoom).right(), smooth);
        const int y = drawn.center().y();
        Tap(QPoint(drawn.right() + 1, y)); // just beside it
        QCOMPARE(Body, 0);
        Tap(QPoint(drawn.left(), y)); // its first column as drawn
        QCOMPARE(Body, 1);
        QCOMPARE(f.Pito1->Left(), FieldV() + 50);
    }

    void menuButtonsAnswerTaps()
    {
        GameFixture game;
        TForm1& f = game.form();
        QWidget* help = WidgetOf(f.btnHelp);
        Tap(help->geometry().center());
        QVERIFY(f.MemoHelp->Visible());
        f.CheckBoxRR->SetChecked(true);
        Tap(WidgetOf(f.btnPrvni)->geometry().center());
        QVERIFY(f.Timer1->Enabled());
    }
};

QTEST_MAIN(TouchTest)
#include "test_touch.moc"
