// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A sound server that keeps the game waiting at start (a Bluetooth sink
// waking, a cold PipeWire) before the device opens: here one that takes the
// connection, says nothing for half a second and then hangs up, after which
// SDL opens its next driver in line. The menu music asked for meanwhile must
// play once the device is open. Its own program, since the sound system is
// started once per program.
#include "LoopbackListener.h"
#include "Sound.h"
#include "SoundSdl.h"

#include <QElapsedTimer>
#include <QtTest>

#include <poll.h>
#include <unistd.h>

namespace {

} // namespace

class SoundSlowServerTest : public QObject {
    Q_OBJECT

private slots:
    void musicAskedForWhileTheDeviceOpensPlaysOnceItIsOpen()
    {
        int server = -1;
        const int port = listenOnLoopback(server);
        QVERIFY(port != 0);
        qputenv("SDL_AUDIODRIVER", "pulseaudio,dummy");
        qputenv("PULSE_SERVER", "tcp:127.0.0.1:" + QByteArray::number(port));
        const String music = ".\\snd\\music.wav"; // the game's, from the repository root

        QElapsedTimer timer;
        timer.start();
        QVERIFY(!sndPlaySound(music, SND_ASYNC | SND_LOOP)); // the device is not open yet
        QVERIFY2(timer.elapsed() < 100, qPrintable(QString::number(timer.elapsed())));
        pollfd waiting{server, POLLIN, 0};
        if (::poll(&waiting, 1, 2000) != 1)
            QSKIP("SDL has no PulseAudio driver here");

        QTest::qWait(500); // longer than any request waited for the device before
        QVERIFY(!SoundDeviceOpen());
        const int connection = ::accept(server, nullptr, nullptr);
        ::close(connection);
        ::close(server);

        QVERIFY(WaitForSoundDevice(5000));
        QVERIFY(SoundIsPlaying());
        QVERIFY(!sndPlaySound("null", SND_ASYNC | SND_LOOP));
        QVERIFY(!SoundIsPlaying());
        StopSound();
    }
};

QTEST_GUILESS_MAIN(SoundSlowServerTest)
#include "test_sound_slow_server.moc"
