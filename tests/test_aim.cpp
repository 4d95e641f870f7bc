// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The aim of the keyboard: the arrows move it at their speeds in the game's
// pixels, Shift slows it, Space and Enter shoot where a click would, aim
// assist takes the nearest drink within 40 pixels and no farther, and the
// setting in the settings file.
#include "Aim.h"
#include "GameDriving.h"

#include <QTest>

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
    void arrowsMoveTheAimAtTheirSpeedsFromTheFieldsMiddle_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        // Half a second held.
        QTest::newRow("right") << int(Qt::Key_Right) << 0 << AimKeySpeed / 2 << 0.0;
        QTest::newRow("left") << int(Qt::Key_Left) << 0 << -AimKeySpeed / 2 << 0.0;
        QTest::newRow("up") << int(Qt::Key_Up) << 0 << 0.0 << -AimKeySpeed / 2;
        QTest::newRow("down, Shift held")
            << int(Qt::Key_Down) << int(Qt::ShiftModifier) << 0.0 << AimKeySpeed * AimSlowFactor / 2;
    }

    void arrowsMoveTheAimAtTheirSpeedsFromTheFieldsMiddle()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(double, dx);
        QFETCH(double, dy);
        for (const double zoom : {1.0, 2.0}) {
            GameFixture game(1600, 1000);
            game.form().SetZoom(zoom);
            StartGame(game, true);
            QVERIFY(!AimDrawn(Form1));
            const double x = FieldV() + 340, y = FieldT() + 210;
            QCOMPARE(AimX(Form1), x);
            QCOMPARE(AimY(Form1), y);
            HoldKey(game, Qt::Key(key), 500, Qt::KeyboardModifiers(modifiers));
            QVERIFY(AimDrawn(Form1));
            QVERIFY2(qAbs(AimX(Form1) - (x + dx)) < 0.01, qPrintable(QString::number(AimX(Form1))));
            QVERIFY2(qAbs(AimY(Form1) - (y + dy)) < 0.01, qPrintable(QString::number(AimY(Form1))));
            // Let go, it stands.
            game.advance(200);
            QVERIFY(qAbs(AimX(Form1) - (x + dx)) < 0.01);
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
    }

    void aimAssistTakesTheNearestDrinkWithin40Pixels()
    {
        QFETCH(int, key);
        QFETCH(bool, assist);
        QFETCH(int, gap);
        QFETCH(int, points);
        GameFixture game;
        TForm1& f = game.form();
        StartGame(game, true);
        SetAimAssist(Form1, assist);
        Place(f.Pito1, 300, 100); // 300..350 x 100..125
        PointerTo(FieldV() + 350 + gap, FieldT() + 112);
        game.pressKey(key);
        QCOMPARE(Body, points);
        QCOMPARE(f.Pito1->Left(), points ? FieldV() + 50 : FieldV() + 300);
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
