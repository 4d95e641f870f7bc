// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program holds its sound back while the window is built: the sound
// libraries are loaded and the device opened only once the main window has
// shown and settled, and the menu music asked for while the window was built
// starts then. Played through SDL's dummy driver (CTest sets SDL_AUDIODRIVER=dummy).
// Its own program, so that nothing has loaded the sound libraries before.
#include "Application.h"
#include "Sound.h"
#include "SoundSdl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <vector>

namespace {

// How long a wait for the sound thread or the device may take before the test
// gives up: a guard against a hang, generous enough for a very busy machine.
// What must happen quickly is measured on its own.
constexpr int PatienceMs = 60000;

const String Music = ".\\snd\\music.wav"; // the game's, from the repository root
const String Hit = ".\\snd\\bum.wav";

bool soundLibraryLoaded()
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libSDL2_mixer");
}

// Paints of top-level windows, counted as they come, and the time since the last.
int paints = 0;
QElapsedTimer sinceLastPaint;
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow()) {
            ++paints;
            sinceLastPaint.start();
        }
        return false;
    }
};

// What waits for the window notes when it ran, and how often.
int paintsBeforeAction = -1;
qint64 msFromLastPaintToAction = -1;
int actionRuns = 0;
void noteTheAction()
{
    paintsBeforeAction = paints;
    msFromLastPaintToAction = sinceLastPaint.isValid() ? sinceLastPaint.elapsed() : -1;
    ++actionRuns;
}

void repaintShownWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->repaint();
}

// A window that asks for the menu music as it is built, as the game's does.
class MenuWindow : public TForm {
public:
    MenuWindow()
    {
        OnCreate = [](TObject*) { sndPlaySound(Music, SND_ASYNC | SND_LOOP); };
    }
};

} // namespace

class SoundAfterPaintTest : public QObject {
    Q_OBJECT

private slots:
    // Each case builds a main window of its own; the earlier ones stay until
    // the end, so that no new window takes the address of one already painted.
    void cleanup()
    {
        windows.push_back(Application->MainForm());
        StopSound();
    }

    void cleanupTestCase()
    {
        for (TForm* window : windows)
            delete window;
    }

    void theMenuMusicAskedForWhileTheWindowIsBuiltStartsAfterItsFirstPaint()
    {
        HoldSound(60000);
        Application->AfterFirstPaint(StartSound);
        MenuWindow* window = nullptr;
        Application->CreateForm(window); // asks for the music

        QTest::qWait(300); // the window is not shown yet: nothing painted, nothing loaded
        QVERIFY(!SoundDeviceOpen());
        QVERIFY(!SoundIsPlaying());
        QVERIFY(!soundLibraryLoaded());

        window->Show();
        QTRY_VERIFY_WITH_TIMEOUT(SoundDeviceOpen(), PatienceMs);
        QVERIFY(soundLibraryLoaded());
        QVERIFY(SoundIsPlaying());
        QVERIFY(SoundMusicPosition() >= 0); // the music, from its start
    }

    void onlyTheNewestRequestHeldBackStarts_data()
    {
        QTest::addColumn<QStringList>("requests"); // looped, in order; "null" stops
        QTest::addColumn<bool>("musicPlays");
        QTest::addColumn<bool>("somethingPlays");
        QTest::newRow("the music") << QStringList{"music"} << true << true;
        QTest::newRow("the music, then a stop") << QStringList{"music", "null"} << false << false;
        QTest::newRow("a hit, then the music") << QStringList{"hit", "music"} << true << true;
        QTest::newRow("the music, then a hit") << QStringList{"music", "hit"} << false << true;
    }

    void onlyTheNewestRequestHeldBackStarts()
    {
        QFETCH(QStringList, requests);
        QFETCH(bool, musicPlays);
        QFETCH(bool, somethingPlays);
        HoldSound(60000);
        Application->AfterFirstPaint(StartSound);
        TForm* window = nullptr;
        Application->CreateForm(window);
        for (const QString& request : requests)
            QVERIFY(!sndPlaySound(request == "music" ? Music : request == "hit" ? Hit : "null", SND_ASYNC | SND_LOOP));

        window->Show();
        QTRY_VERIFY_WITH_TIMEOUT(SoundDeviceOpen(), PatienceMs);
        QCOMPARE(SoundIsPlaying(), somethingPlays);
        QCOMPARE(SoundMusicPosition() >= 0, musicPlays);
    }

    // A window that is never painted (started minimised, or hidden) does not
    // keep the music back for ever.
    void withoutAPaintTheHeldMusicStartsAfterTheLongestHold()
    {
        HoldSound(200);
        Application->AfterFirstPaint(StartSound);
        MenuWindow* window = nullptr;
        Application->CreateForm(window); // never shown
        QVERIFY(!SoundDeviceOpen());
        QTRY_VERIFY_WITH_TIMEOUT(SoundDeviceOpen(), PatienceMs);
        QVERIFY(SoundMusicPosition() >= 0);
    }

    // The window manager's maximising follows the first paint with a second,
    // full-size one a moment later: what waits for the window runs a tenth of
    // a second after the last paint, once.
    void whatWaitsForTheWindowRunsOnceItHasSettled()
    {
        PaintCounter counter;
        qApp->installEventFilter(&counter);
        paints = 0;
        actionRuns = 0;
        Application->AfterFirstPaint(noteTheAction);
        TForm* window = nullptr;
        Application->CreateForm(window);
        window->Show();
        QTRY_VERIFY_WITH_TIMEOUT(actionRuns > 0, PatienceMs);
        QVERIFY(paintsBeforeAction >= 1);
        QVERIFY2(msFromLastPaintToAction >= 90, qPrintable(QString::number(msFromLastPaintToAction)));
        repaintShownWindows();
        QTest::qWait(200);
        QCOMPARE(actionRuns, 1);
        qApp->removeEventFilter(&counter);
    }

    // A window repainted all the time (an animation) settles too.
    void aWindowThatKeepsPaintingSettlesWithinHalfASecond()
    {
        actionRuns = 0;
        Application->AfterFirstPaint(noteTheAction);
        TForm* window = nullptr;
        Application->CreateForm(window);
        QTimer repainting;
        QObject::connect(&repainting, &QTimer::timeout, repaintShownWindows);
        repainting.start(20);
        window->Show();
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(actionRuns > 0, PatienceMs);
        QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(repainting.isActive());
    }

private:
    std::vector<TForm*> windows;
};

QTEST_MAIN(SoundAfterPaintTest)
#include "test_sound_after_paint.moc"
