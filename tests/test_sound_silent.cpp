// A machine without a sound device: the SDL back end cannot open one (here an
// audio driver that does not exist), and the game plays on in silence. Its own
// program, since a failed opening is never tried again.
#include "Sound.h"
#include "SoundSdl.h"
#include "WaveFile.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Sends standard error to a file for as long as it lives.
class StandardErrorToFile {
public:
    explicit StandardErrorToFile(const QString& path)
    {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, 2);
        ::close(file);
    }
    ~StandardErrorToFile()
    {
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    StandardErrorToFile(const StandardErrorToFile&) = delete;
    StandardErrorToFile& operator=(const StandardErrorToFile&) = delete;

private:
    int saved_;
};

} // namespace

class SoundSilentTest : public QObject {
    Q_OBJECT

private slots:
    void withoutASoundDeviceTheGamePlaysOnSilentlyAndSaysSoOnce()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile wave(folder.filePath("beep.wav"));
        QVERIFY(wave.open(QIODevice::WriteOnly));
        wave.write(WaveFile(QByteArray(2205 * 2, 0), 2205 * 2)); // 100 ms of silence
        wave.close();
        const String beep = wave.fileName().toStdString();
        qputenv("SDL_AUDIODRIVER", "nosuchdriver");

        const QString errors = folder.filePath("errors.txt");
        QElapsedTimer timer;
        timer.start();
        {
            StandardErrorToFile capture(errors);
            StartSound();
            QVERIFY(!sndPlaySound(beep, SND_ASYNC | SND_LOOP));
            QVERIFY(!sndPlaySound(beep, SND_ASYNC));
            QVERIFY(!sndPlaySound("null", SND_ASYNC));
            QVERIFY(!SoundIsPlaying());
            StopSound();
            StartSound(); // the failure stands: no second try
            QVERIFY(!sndPlaySound(beep, SND_ASYNC));
            StopSound();
        }
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));

        QFile file(errors);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 2); // one line and its line end
        QVERIFY2(lines[0].startsWith("vodnak2: no sound device (") && lines[0].endsWith("); playing silently"),
            lines[0].constData());
        QVERIFY(lines[1].isEmpty());
    }
};

QTEST_GUILESS_MAIN(SoundSilentTest)
#include "test_sound_silent.moc"
