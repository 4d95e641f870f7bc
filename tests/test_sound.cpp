// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// sndPlaySound: the recorder that tests of game code use, and the SDL back end
// on SDL's dummy driver (CTest sets SDL_AUDIODRIVER=dummy), which plays in real
// time without a sound card.
#include "Sound.h"
#include "SoundSdl.h"
#include "WaveFile.h"
#include "SoundRecorder.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <malloc.h>

namespace {

// How long a wait for the sound thread or the device may take before the test
// gives up: a guard against a hang, generous enough for a very busy machine.
// What must happen quickly is measured on its own.
constexpr int PatienceMs = 60000;

// An AIFF file of the same kind: a sound SDL_mixer would play, but no wave.
QByteArray aiffFile(const QByteArray& samples)
{
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly); // big-endian
    out.writeRawData("FORM", 4);
    out << quint32(4 + 26 + 16 + samples.size());
    out.writeRawData("AIFF", 4);
    out.writeRawData("COMM", 4);
    out << quint32(18) << quint16(1) << quint32(samples.size() / 2) << quint16(16);
    out << quint16(0x400d) << quint64(0xac44000000000000ull); // 22050 as an 80-bit float
    out.writeRawData("SSND", 4);
    out << quint32(8 + samples.size()) << quint32(0) << quint32(0);
    out.writeRawData(samples.constData(), int(samples.size()));
    return file;
}

// A sound of ms milliseconds: a quiet saw tooth.
QByteArray soundOf(int ms)
{
    QByteArray samples;
    QDataStream out(&samples, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < int(WaveSampleRate) * ms / 1000; ++i)
        out << qint16((i % 100) * 40 - 2000);
    return WaveFile(samples, quint32(samples.size()));
}

// A sound short in time but long in bytes (192 kHz stereo), so that it is
// played the way the menu music is: streamed.
QByteArray longSoundOf(int ms)
{
    const quint32 rate = 192000;
    QByteArray samples;
    QDataStream out(&samples, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (quint32 i = 0; i < rate * quint32(ms) / 1000; ++i)
        out << qint16((i % 400) * 10 - 2000) << qint16((i % 400) * 10 - 2000);
    QByteArray file = WaveFile(samples, quint32(samples.size()));
    QDataStream header(&file, QIODevice::ReadWrite);
    header.setByteOrder(QDataStream::LittleEndian);
    header.device()->seek(22);
    header << quint16(2) << rate << quint32(rate * 4) << quint16(4);
    return file;
}

// Bytes the program holds on its heap (every arena, and the blocks mapped on their own).
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The loudest sample mixed while the sound plays, for at most 300 ms from its
// start (a single sound until its end): what a listener hears, after the volumes.
int loudestWhilePlaying(const String& name, unsigned flags)
{
    StartSoundPeak(); // nothing plays yet: silence adds nothing
    sndPlaySound(name, flags);
    if (!SoundIsPlaying())
        return -1;
    QElapsedTimer timer;
    timer.start();
    while (SoundIsPlaying() && timer.elapsed() < 300)
        QTest::qWait(10);
    const int peak = SoundPeak();
    sndPlaySound("null", 0);
    return peak;
}

// 30 ms: longer than one buffer of the device, so a single play is surely
// still on right after it starts, and over within a few buffers.
const String ShortSound = ".\\snd\\short.wav";

} // namespace

class SoundTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        QVERIFY(QDir(folder.path()).mkdir("Snd"));
        writeFile(folder.filePath("Snd/Short.wav"), soundOf(30));
        writeFile(folder.filePath("Snd/Hit.wav"), soundOf(30));
        writeFile(folder.filePath("Snd/Music.wav"), longSoundOf(400));
        QVERIFY(QFile(folder.filePath("Snd/Music.wav")).size() > 300000);
        previousFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        StartSound();
        QVERIFY(WaitForSoundDevice(PatienceMs));
    }

    void cleanupTestCase()
    {
        StopSound();
        QDir::setCurrent(previousFolder);
    }

    // Each test starts silent, with the device open for short sounds (music
    // opens it again with its own buffer).
    void cleanup()
    {
        InstallSoundBackend(nullptr);
        SetSoundVolumes(100, 100);
        sndPlaySound(ShortSound, SND_ASYNC);
        QVERIFY(WaitForSoundDevice(PatienceMs));
        sndPlaySound("null", 0);
    }

    void theRecorderKeepsEveryRequestInOrderAndNoneReachesTheDevice()
    {
        QVERIFY(sndPlaySound(ShortSound, SND_ASYNC | SND_LOOP));
        SoundRecorder recorder;
        InstallSoundBackend(&recorder);

        QVERIFY(sndPlaySound(".\\snd\\hit.wav", SND_ASYNC));
        QVERIFY(sndPlaySound("null", 0));
        QVERIFY(sndPlaySound(".\\snd\\none.wav", SND_ASYNC | SND_LOOP | 0x0010));

        const std::vector<SoundRequest> expected{
            {".\\snd\\hit.wav", SND_ASYNC},
            {"null", 0},
            {".\\snd\\none.wav", SND_ASYNC | SND_LOOP | 0x0010},
        };
        QVERIFY(recorder.requests == expected);
        QVERIFY(SoundIsPlaying()); // "null" went to the recorder only
        recorder.clear();
        QVERIFY(recorder.requests.empty());
    }

    void installingNoBackEndGoesBackToTheDevice()
    {
        SoundRecorder recorder;
        InstallSoundBackend(&recorder);
        InstallSoundBackend(nullptr);
        QVERIFY(sndPlaySound(ShortSound, SND_ASYNC | SND_LOOP));
        QVERIFY(SoundIsPlaying());
        QVERIFY(recorder.requests.empty());
    }

    void aSoundPlaysOnceOrLoopsUntilTheNextRequest_data()
    {
        QTest::addColumn<unsigned>("flags");
        QTest::addColumn<bool>("loops");
        QTest::newRow("asynchronous") << SND_ASYNC << false;
        QTest::newRow("no flags") << 0u << false;
        QTest::newRow("other flags without the loop") << 0xfff6u << false;
        QTest::newRow("looped") << (SND_ASYNC | SND_LOOP) << true;
        QTest::newRow("looped with other flags") << (SND_LOOP | 0xfff0u) << true;
    }

    void aSoundPlaysOnceOrLoopsUntilTheNextRequest()
    {
        QFETCH(unsigned, flags);
        QFETCH(bool, loops);
        QVERIFY(sndPlaySound(ShortSound, flags));
        QVERIFY(SoundIsPlaying());
        if (!loops) {
            QTRY_VERIFY_WITH_TIMEOUT(!SoundIsPlaying(), PatienceMs);
            return;
        }
        QTest::qWait(100); // three times the sound's length
        QVERIFY(SoundIsPlaying());
        QVERIFY(!sndPlaySound("null", SND_ASYNC)); // stops, starts nothing
        QVERIFY(!SoundIsPlaying());
    }

    void aLongSoundStreamsOnceOrLoopsAndEndsWithTheNextRequest()
    {
        sndPlaySound(".\\snd\\music.wav", SND_ASYNC); // starts once the device has its buffer
        QVERIFY(SoundIsPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!SoundIsPlaying(), PatienceMs);

        QVERIFY(sndPlaySound(".\\snd\\music.wav", SND_ASYNC | SND_LOOP));
        QTest::qWait(700); // longer than the sound
        QVERIFY(SoundIsPlaying());
        sndPlaySound(ShortSound, SND_ASYNC); // ends the music
        QTRY_VERIFY_WITH_TIMEOUT(!SoundIsPlaying(), PatienceMs);

        sndPlaySound(".\\snd\\music.wav", SND_ASYNC | SND_LOOP); // the music's buffer again
        QVERIFY(SoundIsPlaying());
        QVERIFY(!sndPlaySound("null", SND_ASYNC | SND_LOOP));
        QVERIFY(!SoundIsPlaying());
    }

    void theMusicLoopsFromItsStartAndStartsThereAgainAfterAnotherSound()
    {
        sndPlaySound(".\\snd\\music.wav", SND_ASYNC | SND_LOOP);
        QVERIFY(SoundIsPlaying());
        // It plays on past its end from its start: the position goes back once.
        double last = SoundMusicPosition();
        bool wrapped = false;
        QElapsedTimer timer;
        timer.start();
        while (!wrapped && timer.elapsed() < PatienceMs) {
            QTest::qWait(10);
            const double now = SoundMusicPosition();
            QVERIFY2(now >= 0, "the music stopped");
            wrapped = now < last;
            last = now;
        }
        QVERIFY(wrapped);

        // As on a return to the menu: another sound, then the music from its start.
        QTRY_VERIFY_WITH_TIMEOUT(SoundMusicPosition() > 0.2, PatienceMs);
        sndPlaySound(ShortSound, SND_ASYNC);
        QVERIFY(SoundIsPlaying());
        QCOMPARE(SoundMusicPosition(), -1.0);
        sndPlaySound(".\\snd\\music.wav", SND_ASYNC | SND_LOOP);
        QVERIFY(SoundIsPlaying());
        const double restarted = SoundMusicPosition();
        QVERIFY2(restarted >= 0 && restarted < 0.15, qPrintable(QString::number(restarted)));
    }

    void aPausedMusicStandsStillAndGoesOnWhereItStood()
    {
        sndPlaySound(".\\snd\\music.wav", SND_ASYNC | SND_LOOP);
        QTRY_VERIFY_WITH_TIMEOUT(SoundMusicPosition() > 0.1, PatienceMs);
        PauseSound(true);
        const double paused = SoundMusicPosition();
        QTest::qWait(300);
        QCOMPARE(SoundMusicPosition(), paused);
        QElapsedTimer resumed;
        resumed.start();
        PauseSound(false);
        QTRY_VERIFY_WITH_TIMEOUT(SoundMusicPosition() > paused, PatienceMs);
        // From where it stood: no further on than the time since (and a buffer).
        const double now = SoundMusicPosition();
        const double since = resumed.elapsed() / 1000.0;
        QVERIFY2(
            now <= paused + since + 0.1, qPrintable(QString("%1 s, %2 s after %3 s").arg(now).arg(since).arg(paused)));
    }

    void theMusicIsReadFromItsFileAsItPlaysNotKeptInMemory()
    {
        const QByteArray file = longSoundOf(4000); // about 3 MB
        writeFile(folder.filePath("Snd/Long.wav"), file);
        const size_t before = heapInUse();
        sndPlaySound(".\\snd\\long.wav", SND_ASYNC | SND_LOOP);
        QVERIFY(SoundIsPlaying());
        QVERIFY(SoundMusicPosition() >= 0);
        const size_t grown = heapInUse() - std::min(before, heapInUse());
        QVERIFY2(grown < size_t(file.size()) / 4, qPrintable(QString::number(grown)));
    }

    // The music reads its file while it plays, from the descriptor it opened:
    // a file replaced or deleted on disk meanwhile plays on as it was, also
    // when asked for again by the same path, until StopSound forgets the
    // sounds read. (Here the path is written as on disk: a path in other
    // letter case leads nowhere once the file is gone.)
    void theMusicPlaysOnWhenItsFileIsReplacedOrDeleted_data()
    {
        QTest::addColumn<bool>("replaced"); // or else deleted
        QTest::newRow("replaced by another file") << true;
        QTest::newRow("deleted") << false;
    }

    void theMusicPlaysOnWhenItsFileIsReplacedOrDeleted()
    {
        QFETCH(bool, replaced);
        const QString tune = folder.filePath("Snd/Tune.wav");
        writeFile(tune, longSoundOf(400));
        const String name = "Snd\\Tune.wav";
        sndPlaySound(name, SND_ASYNC | SND_LOOP);
        QVERIFY(SoundIsPlaying());
        if (replaced) {
            writeFile(folder.filePath("Snd/New.wav"), "no longer a sound");
            QVERIFY(::rename(QFile::encodeName(folder.filePath("Snd/New.wav")).constData(),
                        QFile::encodeName(tune).constData())
                == 0);
        } else {
            QVERIFY(QFile::remove(tune));
        }

        QTest::qWait(600); // past the end of the sound: it loops on from the old file
        QVERIFY(SoundMusicPosition() >= 0);
        sndPlaySound(ShortSound, SND_ASYNC);
        sndPlaySound(name, SND_ASYNC | SND_LOOP);
        QVERIFY(SoundIsPlaying());
        QVERIFY(SoundMusicPosition() >= 0);

        StopSound();
        sndPlaySound(name, SND_ASYNC | SND_LOOP); // read afresh: no sound there now
        QVERIFY(!SoundIsPlaying());
    }

    // Music gets a long buffer, so that a busy moment of the machine does not
    // break it; the other sounds a short one, so that they are heard at once.
    // The device opens again when what plays next wants the other buffer.
    void theBufferIsLongWhileMusicPlaysAndShortForOtherSounds()
    {
        const int shortestMusicBuffer = 44100 * 40 / 1000;
        const int longestShortBuffer = 44100 * 25 / 1000;
        QVERIFY(sndPlaySound(ShortSound, SND_ASYNC | SND_LOOP));
        QVERIFY(SoundBufferFrames() <= longestShortBuffer);

        QVERIFY(!sndPlaySound(".\\snd\\music.wav", SND_ASYNC | SND_LOOP)); // starts once opened again
        QVERIFY(SoundIsPlaying());
        QVERIFY(SoundMusicPosition() >= 0);
        QVERIFY(SoundBufferFrames() >= shortestMusicBuffer);

        QVERIFY(!sndPlaySound(ShortSound, SND_ASYNC | SND_LOOP));
        QVERIFY(SoundIsPlaying());
        QCOMPARE(SoundMusicPosition(), -1.0);
        QVERIFY(SoundBufferFrames() <= longestShortBuffer);

        // Only the last request made while the device opens again counts.
        sndPlaySound(".\\snd\\music.wav", SND_ASYNC | SND_LOOP);
        sndPlaySound(ShortSound, SND_ASYNC | SND_LOOP);
        QVERIFY(SoundIsPlaying());
        QCOMPARE(SoundMusicPosition(), -1.0);
        QVERIFY(SoundBufferFrames() <= longestShortBuffer);
    }

    // The music is what loops, whether streamed or decoded whole; the other
    // sounds play once. A volume scales the amplitude: 50 % is -6 dB.
    void theVolumesScaleWhatIsHeard_data()
    {
        QTest::addColumn<QString>("sound");
        QTest::addColumn<unsigned>("flags");
        QTest::addColumn<int>("music");
        QTest::addColumn<int>("effects");
        QTest::addColumn<double>("decibels"); // against 100 %; below -200: silent
        const unsigned once = SND_ASYNC;
        const unsigned loop = SND_ASYNC | SND_LOOP;
        QTest::newRow("streamed music at 50 %") << ".\\snd\\music.wav" << loop << 50 << 100 << -6.02;
        QTest::newRow("streamed music at 0 %") << ".\\snd\\music.wav" << loop << 0 << 100 << -1000.0;
        QTest::newRow("streamed music, effects at 0 %") << ".\\snd\\music.wav" << loop << 100 << 0 << 0.0;
        QTest::newRow("looped short sound at 50 %") << ".\\snd\\hit.wav" << loop << 50 << 100 << -6.02;
        QTest::newRow("looped short sound, effects at 0 %") << ".\\snd\\hit.wav" << loop << 100 << 0 << 0.0;
        QTest::newRow("a sound once at 50 %") << ".\\snd\\hit.wav" << once << 100 << 50 << -6.02;
        QTest::newRow("a sound once at 0 %") << ".\\snd\\hit.wav" << once << 100 << 0 << -1000.0;
        QTest::newRow("a sound once, music at 0 %") << ".\\snd\\hit.wav" << once << 0 << 100 << 0.0;
        QTest::newRow("a long sound once at 50 %") << ".\\snd\\music.wav" << once << 100 << 50 << -6.02;
    }

    void theVolumesScaleWhatIsHeard()
    {
        QFETCH(QString, sound);
        QFETCH(unsigned, flags);
        QFETCH(int, music);
        QFETCH(int, effects);
        QFETCH(double, decibels);
        const int full = loudestWhilePlaying(sound.toStdString(), flags);
        QVERIFY2(full > 1000, qPrintable(QString::number(full)));

        SetSoundVolumes(music, effects);
        const int heard = loudestWhilePlaying(sound.toStdString(), flags);

        if (decibels < -200) {
            QCOMPARE(heard, 0);
        } else {
            const double measured = 20 * std::log10(double(heard) / full);
            QVERIFY2(std::abs(measured - decibels) <= 0.2, qPrintable(QString("%1 dB").arg(measured)));
        }
    }

    void aVolumeChangedWhileTheMusicPlaysIsHeardAtOnce()
    {
        const int full = loudestWhilePlaying(".\\snd\\music.wav", SND_ASYNC | SND_LOOP);
        sndPlaySound(".\\snd\\music.wav", SND_ASYNC | SND_LOOP);
        QVERIFY(SoundIsPlaying());
        SetSoundVolumes(50, 100);
        QTest::qWait(100); // what was mixed before the change has gone out
        StartSoundPeak();
        QTest::qWait(200);
        const double measured = 20 * std::log10(double(SoundPeak()) / full);
        QVERIFY2(std::abs(measured + 6.02) <= 0.2, qPrintable(QString("%1 dB").arg(measured)));
        SetSoundVolumes(0, 100);
        QTest::qWait(100);
        StartSoundPeak();
        QTest::qWait(200);
        QCOMPARE(SoundPeak(), 0);
        QVERIFY(SoundIsPlaying()); // silent, not stopped
    }

    void aNewRequestEndsTheSoundPlaying()
    {
        QVERIFY(sndPlaySound(ShortSound, SND_ASYNC | SND_LOOP));
        QVERIFY(sndPlaySound(".\\snd\\hit.wav", SND_ASYNC));
        // Once the single sound is over nothing is left: the loop ended with it.
        QTRY_VERIFY_WITH_TIMEOUT(!SoundIsPlaying(), PatienceMs);
    }

    void aMissingOrBrokenWaveFilePlaysNothingAndEndsTheSoundBefore_data()
    {
        QTest::addColumn<QString>("file"); // under Snd/, "" for none
        QTest::addColumn<QByteArray>("contents");
        const QByteArray good = soundOf(30);
        QByteArray avi = good;
        avi.replace(8, 4, "AVI ");
        QTest::newRow("missing") << "" << QByteArray();
        QTest::newRow("empty") << "Empty.wav" << QByteArray();
        QTest::newRow("text") << "Text.wav" << QByteArray("not a sound at all");
        QTest::newRow("RIFF but not WAVE") << "Avi.wav" << avi;
        QTest::newRow("AIFF") << "Aiff.wav" << aiffFile(QByteArray(4000, 1));
        QTest::newRow("RIFF header only") << "Header.wav" << good.left(12);
        QTest::newRow("format cut short") << "Format.wav" << good.left(28);
        QTest::newRow("data cut short") << "Data.wav" << WaveFile(QByteArray(100, 0), 4000);
        QTest::newRow("no samples") << "Silence.wav" << WaveFile(QByteArray(), 0);
        QTest::newRow("a folder") << "Folder.wav" << QByteArray();
    }

    void aMissingOrBrokenWaveFilePlaysNothingAndEndsTheSoundBefore()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, contents);
        if (file == "Folder.wav")
            QVERIFY(QDir(folder.path()).mkpath("Snd/Folder.wav"));
        else if (!file.isEmpty())
            writeFile(folder.filePath("Snd/" + file), contents);

        QVERIFY(sndPlaySound(ShortSound, SND_ASYNC | SND_LOOP));
        const String name = ".\\snd\\" + (file.isEmpty() ? String("nowhere.wav") : file.toStdString());
        QVERIFY(!sndPlaySound(name, SND_ASYNC | SND_LOOP));
        QVERIFY(!SoundIsPlaying());
    }

    void gamePathsAreFoundWhateverTheirLetterCaseAndSeparators_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("as the game writes it") << ".\\snd\\short.wav";
        QTest::newRow("capitals") << ".\\SND\\SHORT.WAV";
        QTest::newRow("as on disk") << "Snd\\Short.wav";
        QTest::newRow("slashes") << "./snd/Short.WAV";
        QTest::newRow("mixed separators") << "snd/short.wav";
    }

    void gamePathsAreFoundWhateverTheirLetterCaseAndSeparators()
    {
        QFETCH(QString, name);
        QVERIFY(sndPlaySound(name.toStdString(), SND_ASYNC | SND_LOOP));
        QVERIFY(SoundIsPlaying());
    }

    void theGamesOwnSoundsAllPlay_data()
    {
        QTest::addColumn<QString>("path");
        const QDir sounds(previousFolder + "/snd"); // the repository's
        const QStringList files = sounds.entryList({"*.wav"}, QDir::Files);
        QVERIFY(!files.isEmpty());
        for (const QString& file : files)
            QTest::newRow(qPrintable(file)) << sounds.filePath(file);
    }

    void theGamesOwnSoundsAllPlay()
    {
        QFETCH(QString, path);
        sndPlaySound(path.toStdString(), SND_ASYNC); // the music once the device has its buffer
        QVERIFY(SoundIsPlaying());
    }

    void aSoundOnceDecodedIsNotReadFromDiskAgain()
    {
        QVERIFY(sndPlaySound(".\\snd\\hit.wav", SND_ASYNC));
        writeFile(folder.filePath("Snd/Hit.wav"), "no longer a sound");
        QVERIFY(sndPlaySound(".\\SND\\HIT.WAV", SND_ASYNC | SND_LOOP));
        QVERIFY(SoundIsPlaying());
    }

    void theDeviceClosesWhileNothingPlaysAndTheNextRequestPlaysOnceItIsOpenAgain()
    {
        SetSoundIdleClose(100);
        QVERIFY(sndPlaySound(ShortSound, SND_ASYNC | SND_LOOP));
        QTest::qWait(300);
        QVERIFY(SoundDeviceOpen()); // a loop keeps it open
        QVERIFY(!sndPlaySound("null", SND_ASYNC | SND_LOOP));
        QTRY_VERIFY_WITH_TIMEOUT(!SoundDeviceOpen(), PatienceMs);
        QVERIFY(!sndPlaySound("null", SND_ASYNC | SND_LOOP)); // does not open it
        QVERIFY(!SoundDeviceOpen());

        sndPlaySound(".\\snd\\music.wav", SND_ASYNC | SND_LOOP); // (the dummy device may open at once)
        QVERIFY(SoundIsPlaying());
        QVERIFY(SoundDeviceOpen());
        QVERIFY(!sndPlaySound("null", SND_ASYNC | SND_LOOP)); // a loop started as it opened ends too
        QTRY_VERIFY_WITH_TIMEOUT(!SoundDeviceOpen(), PatienceMs);
        sndPlaySound(".\\snd\\hit.wav", SND_ASYNC | SND_LOOP);
        QVERIFY(WaitForSoundDevice(PatienceMs));
        QVERIFY(sndPlaySound(".\\snd\\hit.wav", SND_ASYNC | SND_LOOP)); // open: at once
        SetSoundIdleClose(2000);
    }

    // SDL lets the last two buffers play out before the device closes: with
    // the music's buffer about a tenth of a second, which the frames must not
    // wait for. A request made while it closes plays once it is open again.
    void closingAnIdleDeviceDoesNotHoldTheProgram()
    {
        SetSoundIdleClose(50);
        sndPlaySound(".\\snd\\music.wav", SND_ASYNC | SND_LOOP);
        QVERIFY(SoundIsPlaying());
        QCOMPARE(SoundBufferFrames(), 2048);
        QVERIFY(!sndPlaySound("null", SND_ASYNC | SND_LOOP));
        qint64 longestTurn = 0;
        QElapsedTimer waited;
        waited.start();
        while (SoundDeviceOpen() && waited.elapsed() < PatienceMs) {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            longestTurn = std::max(longestTurn, turn.elapsed());
        }
        QVERIFY(!SoundDeviceOpen());
        QVERIFY2(longestTurn < 70, qPrintable(QString::number(longestTurn)));

        sndPlaySound(".\\snd\\music.wav", SND_ASYNC | SND_LOOP);
        QVERIFY(SoundIsPlaying());
        QCOMPARE(SoundBufferFrames(), 2048);
        SetSoundIdleClose(2000);
    }

    void stopSoundEndsThePlayingAndALoopAskedForWhileTheDeviceOpensAgainStartsThen()
    {
        QVERIFY(sndPlaySound(ShortSound, SND_ASYNC | SND_LOOP));
        StopSound();
        QVERIFY(!SoundIsPlaying());
        StopSound();                                    // twice is harmless
        sndPlaySound(ShortSound, SND_ASYNC | SND_LOOP); // started now or once the device is open
        QVERIFY(SoundIsPlaying());
    }

    void onlyTheLastRequestMadeWhileTheDeviceOpensCounts()
    {
        StopSound();
        sndPlaySound(ShortSound, SND_ASYNC | SND_LOOP);
        QVERIFY(!sndPlaySound("null", SND_ASYNC | SND_LOOP)); // ends it, or before it began
        QVERIFY(!SoundIsPlaying());
        StopSound();
        sndPlaySound(ShortSound, SND_ASYNC | SND_LOOP);
        QVERIFY(!sndPlaySound(".\\snd\\nowhere.wav", SND_ASYNC | SND_LOOP));
        QVERIFY(!SoundIsPlaying());
    }

private:
    QTemporaryDir folder;
    QString previousFolder;
};

QTEST_GUILESS_MAIN(SoundTest)
#include "test_sound.moc"
