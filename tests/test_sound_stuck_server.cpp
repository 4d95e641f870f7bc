// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A sound server that takes the connection and never answers: opening the
// device then hangs for half a minute inside the PulseAudio library. The game
// must not hang with it. Its own program, since the stuck opening is never
// tried again.
#include "LoopbackListener.h"
#include "Sound.h"
#include "SoundSdl.h"

#include <QElapsedTimer>
#include <QtTest>

#include <poll.h>
#include <unistd.h>

namespace {

bool connectionWaiting(int socketFile, int timeoutMs)
{
    pollfd waiting{socketFile, POLLIN, 0};
    return ::poll(&waiting, 1, timeoutMs) == 1;
}

} // namespace

class SoundStuckServerTest : public QObject {
    Q_OBJECT

private slots:
    void aSoundServerThatNeverAnswersDoesNotHoldUpTheGame()
    {
        // The socket stays open until the program ends, so the opening stays
        // stuck in it to the last, as it would on a dead server.
        int server = -1;
        const int port = listenOnLoopback(server);
        QVERIFY(port != 0);
        qputenv("SDL_AUDIODRIVER", "pulseaudio");
        qputenv("PULSE_SERVER", "tcp:127.0.0.1:" + QByteArray::number(port));
        const String name = ".\\snd\\any.wav"; // never read: the device never opens

        QElapsedTimer timer;
        timer.start();
        QVERIFY(!sndPlaySound(name, SND_ASYNC | SND_LOOP));
        const qint64 firstRequest = timer.elapsed();
        if (!connectionWaiting(server, 2000))
            QSKIP("SDL has no PulseAudio driver here");

        // No request waits for the device; the end waits a moment at most.
        QVERIFY2(firstRequest < 100, qPrintable(QString::number(firstRequest)));
        QElapsedTimer later;
        later.start();
        for (int i = 0; i < 3; ++i)
            QVERIFY(!sndPlaySound(name, SND_ASYNC));
        QVERIFY2(later.elapsed() < 100, qPrintable(QString::number(later.elapsed())));
        QVERIFY(!SoundIsPlaying());
        StopSound();
        QVERIFY2(later.elapsed() < 3000, qPrintable(QString::number(later.elapsed())));
    }
};

QTEST_GUILESS_MAIN(SoundStuckServerTest)
#include "test_sound_stuck_server.moc"
