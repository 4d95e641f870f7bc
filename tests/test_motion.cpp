// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Smooth motion: between two frame ticks a drink is drawn on its way from its
// place before the tick to its new one, a jump is drawn at once, a click hits
// the drink where it is drawn, and with nothing moving nothing is painted. The
// classic motion draws every sprite at its place. The game's own positions and
// ticks are the same in both.
#include "FrameTicks.h"
#include "GameDriving.h"
#include "Peers.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

namespace {

// Level 1 at "Norek": the first drink moves 1 + 5 = 6 pixels a tick.
constexpr int Step = 6;
constexpr int HitPoints = 2; // a hit in level 1 at "Norek"
// The frames after a tick come 16.7 ms apart: 17 ms after it the drink is drawn
// a third of its step on, 34 ms after it two thirds.
constexpr int EarlyFrame = 17;
constexpr int LateFrame = 34;

void startNorek(GameFixture& game, bool smooth, double zoom)
{
    TForm1& f = game.form();
    f.SetSmoothMotion(smooth);
    f.SetZoom(zoom);
    f.rbtnNorek->SetChecked(true);
    StartGame(game, true);
    Place(f.Pito1, 300, 100); // clear of the villain's and the hero's pictures
}

QRect zoomedRect(const TControl* c, double zoom)
{
    return Zoomed(c->Left(), c->Top(), c->Width(), c->Height(), zoom);
}

// Counts the window's paint events and the frames copied straight into it.
struct PaintCounter : QObject {
    int paints = 0;
    int copied = 0;
    PaintCounter()
    {
        qApp->installEventFilter(this);
        counting = this;
        ObserveCopiedFrames([](long) {
            ++counting->copied;
            ++counting->paints;
        });
    }
    ~PaintCounter() override { ObserveCopiedFrames(nullptr); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == WidgetOf(Form1))
            ++paints;
        return false;
    }
    static inline PaintCounter* counting = nullptr;
};

} // namespace

class MotionTest : public QObject {
    Q_OBJECT

private slots:
    void betweenTwoTicksADrinkIsDrawnOnItsWay()
    {
        GameFixture game;
        TForm1& f = game.form();
        const double zoom = 2;
        startNorek(game, true, zoom);
        const int from = f.Pito1->Left();
        game.advance(50); // the first tick: the drink steps on at once
        QCOMPARE(f.Pito1->Left(), from + Step);
        QCOMPARE(DrawnRect(f.Pito1), zoomedRect(f.Pito1, zoom).translated(qRound(-Step * zoom), 0));
        int last = DrawnRect(f.Pito1).left();
        for (int frame : {EarlyFrame, LateFrame}) {
            game.advance(frame - (frame == EarlyFrame ? 0 : EarlyFrame));
            const QRect drawn = DrawnRect(f.Pito1);
            const double expected = (from + Step * frame / 50.0) * zoom;
            QVERIFY2(std::abs(drawn.left() - expected) <= 1, qPrintable(QString::number(drawn.left())));
            QVERIFY(drawn.left() > last);
            QCOMPARE(drawn.top(), qRound(f.Pito1->Top() * zoom));
            QCOMPARE(drawn.size(), zoomedRect(f.Pito1, zoom).size());
            last = drawn.left();
        }
        game.advance(50 - LateFrame); // the next tick: on from where it is
        QCOMPARE(f.Pito1->Left(), from + 2 * Step);
        QVERIFY(DrawnRect(f.Pito1).left() >= last);
        QVERIFY(DrawnRect(f.Pito1).left() < zoomedRect(f.Pito1, zoom).left());
        // The game itself moved as it always does: a step per tick.
        game.advance(500);
        QCOMPARE(f.Pito1->Left(), from + 12 * Step);
    }

    void jumpsAreDrawnAtOnce()
    {
        GameFixture game;
        TForm1& f = game.form();
        startNorek(game, true, 1.5);
        game.advance(50 + EarlyFrame);
        QVERIFY(DrawnRect(f.Pito1) != zoomedRect(f.Pito1, 1.5));

        // A shot drink goes back to the villain at once.
        const QRect drawn = DrawnRect(f.Pito1);
        game.clickAt(drawn.center().x(), drawn.center().y());
        QCOMPARE(Body, HitPoints);
        QCOMPARE(f.Pito1->Left(), FieldV() + 50);
        QCOMPARE(DrawnRect(f.Pito1), zoomedRect(f.Pito1, 1.5));

        // A zoom change in the middle of a glide.
        Place(f.Pito1, 300, 100);
        game.advance(50);
        QVERIFY(DrawnRect(f.Pito1) != zoomedRect(f.Pito1, 1.5));
        f.SetZoom(2);
        QCOMPARE(DrawnRect(f.Pito1), zoomedRect(f.Pito1, 2));

        // A tick that loses puts the mug back at its start: no slide across the field.
        game.advance(50);
        Place(f.Tuplak, 99, 170);
        game.advance(50);
        QCOMPARE(f.Tuplak->Left(), FieldV() + 300);
        QCOMPARE(DrawnRect(f.Tuplak), zoomedRect(f.Tuplak, 2));
        QCOMPARE(DrawnRect(f.Pito1), zoomedRect(f.Pito1, 2));
    }

    // A click on the drink as drawn hits it; a click beside it misses, also
    // where the drink's own place (a step further on) lies. The classic motion
    // draws and hits the drink at its place.
    void aClickHitsTheDrinkWhereItIsDrawn_data()
    {
        QTest::addColumn<bool>("smooth");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("frame");
        QTest::newRow("zoom 1, early") << true << 1.0 << EarlyFrame;
        QTest::newRow("zoom 1, late") << true << 1.0 << LateFrame;
        QTest::newRow("zoom 1.5, early") << true << 1.5 << EarlyFrame;
        QTest::newRow("zoom 1.5, late") << true << 1.5 << LateFrame;
        QTest::newRow("zoom 2, early") << true << 2.0 << EarlyFrame;
        QTest::newRow("zoom 2, late") << true << 2.0 << LateFrame;
        QTest::newRow("classic, zoom 1") << false << 1.0 << EarlyFrame;
        QTest::newRow("classic, zoom 1.5") << false << 1.5 << LateFrame;
    }

    void aClickHitsTheDrinkWhereItIsDrawn()
    {
        QFETCH(bool, smooth);
        QFETCH(double, zoom);
        QFETCH(int, frame);
        GameFixture game;
        TForm1& f = game.form();
        startNorek(game, smooth, zoom);
        game.advance(50 + frame);
        const QRect logical = zoomedRect(f.Pito1, zoom);
        const QRect drawn = DrawnRect(f.Pito1);
        if (!smooth)
            QCOMPARE(drawn, logical);
        else
            QVERIFY(drawn.right() < logical.right());
        const int y = drawn.center().y();
        game.clickAt(drawn.right() + 1, y); // beside it, inside its place when it glides
        QCOMPARE(Body, 0);
        game.clickAt(drawn.left() - 1, y);
        QCOMPARE(Body, 0);
        QCOMPARE(f.Pito1->Left(), FieldV() + 300 + Step);
        game.clickAt(drawn.left(), y); // its first column as drawn, short of its place
        QCOMPARE(Body, HitPoints);
        QCOMPARE(f.Pito1->Left(), FieldV() + 50);
        QCOMPARE(game.sounds.requests.size(), size_t(1));
    }

    // The larger hit area around a gliding drink: its margin counts from
    // where the drink is drawn, in the game's pixels at any zoom.
    void theHitMarginSurroundsTheDrinkWhereItIsDrawn_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("beyond"); // window pixels past the drawn edge
        QTest::addColumn<bool>("hits");
        QTest::newRow("zoom 1, 10 px right") << 1.0 << 10 << true;
        QTest::newRow("zoom 1, 11 px right") << 1.0 << 11 << false;
        QTest::newRow("zoom 2, 20 px right") << 2.0 << 20 << true;
        QTest::newRow("zoom 2, 21 px right") << 2.0 << 21 << false;
        QTest::newRow("zoom 2, 20 px left") << 2.0 << -20 << true;
        QTest::newRow("zoom 2, 21 px left") << 2.0 << -21 << false;
    }

    void theHitMarginSurroundsTheDrinkWhereItIsDrawn()
    {
        QFETCH(double, zoom);
        QFETCH(int, beyond);
        QFETCH(bool, hits);
        GameFixture game;
        TForm1& f = game.form();
        startNorek(game, true, zoom);
        f.Pito1->HitMargin = 10;
        game.advance(50 + EarlyFrame);
        const QRect drawn = DrawnRect(f.Pito1);
        QVERIFY(drawn.right() < zoomedRect(f.Pito1, zoom).right()); // gliding
        game.clickAt(beyond > 0 ? drawn.right() + beyond : drawn.left() + beyond, drawn.center().y());
        QCOMPARE(Body, hits ? HitPoints : 0);
    }

    // What a frame repaints is all that changed: after any frame the window
    // shows what painting it whole would show, with no trace of a drink
    // where it was.
    void everyFrameLeavesTheWindowAsAWholePaint_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("onPath");
        QTest::newRow("zoom 1") << 1.0 << QString();
        QTest::newRow("zoom 1.5") << 1.5 << QString();
        QTest::newRow("zoom 2") << 2.0 << QString();
        // Text is the painter's to draw, a button Qt's: those frames are painted.
        QTest::newRow("zoom 2, a label on the path") << 2.0 << QStringLiteral("label");
        QTest::newRow("zoom 1.5, a button on the path") << 1.5 << QStringLiteral("button");
    }

    void everyFrameLeavesTheWindowAsAWholePaint()
    {
        QFETCH(double, zoom);
        QFETCH(QString, onPath);
        GameFixture game;
        TForm1& f = game.form();
        startNorek(game, true, zoom);
        Place(f.Pito2, 200, 260);
        if (onPath == QLatin1String("label")) {
            f.LabelSkore->SetCaption("123");
            f.LabelSkore->SetBounds(f.Pito1->Left() + 20, f.Pito1->Top() + 5, 40, 15);
            f.LabelSkore->SetVisible(true);
        } else if (onPath == QLatin1String("button")) {
            // Along the lower half of the path, clear of the drink's middle, where the hit is clicked.
            f.btnHelp->SetBounds(f.Pito1->Left(), f.Pito1->Top() + 15, 150, 10);
            f.btnHelp->SetVisible(true);
        }
        PaintCounter counter;
        QWidget* window = WidgetOf(Form1);
        const auto shownAsPaintedWhole = [&] {
            QApplication::processEvents();
            const QImage shown = window->screen()
                                     ->grabWindow(window->winId())
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32)
                                     .copy(window->rect());
            const QImage whole = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return shown == whole;
        };
        for (int tick = 0; tick < 4; ++tick) {
            game.advance(EarlyFrame);
            QVERIFY2(shownAsPaintedWhole(), "early in a tick");
            game.advance(LateFrame - EarlyFrame);
            QVERIFY2(shownAsPaintedWhole(), "late in a tick");
            game.advance(50 - LateFrame);
            QVERIFY2(shownAsPaintedWhole(), "at a tick");
        }
        const QRect drawn = DrawnRect(f.Pito1);
        game.clickAt(drawn.center().x(), drawn.center().y()); // a hit: back to the villain
        QVERIFY2(shownAsPaintedWhole(), "after a hit");
        game.advance(EarlyFrame);
        QVERIFY2(shownAsPaintedWhole(), "the frame after a hit");
        if (!onPath.isEmpty())
            QCOMPARE(counter.copied, 0);
        else
            QVERIFY(counter.copied >= 8); // the frames between ticks at least
    }

    void withNothingMovingNothingIsPainted()
    {
        GameFixture game;
        TForm1& f = game.form();
        startNorek(game, true, 1);
        game.advance(120);
        PaintCounter counter;
        game.advance(100);
        QVERIFY(counter.paints > 0); // in play: frames

        game.pressKey(Qt::Key_F1); // pause
        game.advance(100);         // the last glide ends
        counter.paints = 0;
        game.advance(500);
        QCOMPARE(counter.paints, 0);

        game.pressKey(Qt::Key_Escape); // the menu
        QApplication::processEvents();
        counter.paints = 0;
        game.advance(500);
        QCOMPARE(counter.paints, 0);
        QVERIFY(f.SmoothMotion());
    }
};

QTEST_MAIN(MotionTest)
#include "test_motion.moc"
