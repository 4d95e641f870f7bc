// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A machine without a sound device: the SDL back end cannot open one (here an
// audio driver that does not exist), and the game plays on in silence. Its own
// program, since a failed opening is never tried again. The same when the
// sound libraries cannot be loaded: that case runs this program again
// (--child) with the loader finding broken libraries first.
#include "Sound.h"
#include "SoundSdl.h"
#include "WaveFile.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <utility>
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

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A real library of the system that is no SDL: zlib, which Qt loads anyway.
QString someOtherLibrary()
{
    for (const QByteArray& line : contentOf("/proc/self/maps").split('\n'))
        if (const qsizetype at = line.indexOf('/'); at >= 0 && line.contains("/libz.so"))
            return QString::fromUtf8(line.mid(at));
    return {};
}

// Writes a file whole; false when it could not.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A beep to ask for: 100 ms of silence, in folder; its path.
QString writeBeep(const QTemporaryDir& folder)
{
    const QString path = folder.filePath("beep.wav");
    return writeFile(path, WaveFile(QByteArray(2205 * 2, 0), 2205 * 2)) ? path : QString();
}

// Runs this program as the child (below), with the variables added to its
// environment, asking for the beep; true when it ended by itself within
// minutes (a guard against a hang, which no load of the machine comes near).
bool runAsChild(QProcess& child, const QList<std::pair<QString, QString>>& variables, const QString& beep)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--child", beep});
    return child.waitForFinished(5 * 60 * 1000);
}

// The names of this process's threads that SDL started.
QByteArrayList sdlThreads()
{
    QByteArrayList names;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (const QByteArray name = contentOf("/proc/self/task/" + task + "/comm").trimmed(); name.startsWith("SDL"))
            names << name;
    return names;
}

// The child: plays a sound through a device that cannot open; prints "silent"
// when nothing ever played, then the names of SDL's threads still running.
int runChild(const char* beep)
{
    StartSound();
    bool played = sndPlaySound(beep, SND_ASYNC | SND_LOOP);
    played = WaitForSoundDevice(5000) || played;
    played = sndPlaySound(beep, SND_ASYNC) || played;
    played = SoundIsPlaying() || played;
    const QByteArrayList threads = sdlThreads();
    StopSound();
    std::printf("%s", played ? "played" : "silent");
    for (const QByteArray& name : threads)
        std::printf(" %s", name.constData());
    return 0;
}

} // namespace

class SoundSilentTest : public QObject {
    Q_OBJECT

private slots:
    void withoutASoundDeviceTheGamePlaysOnSilentlyAndSaysSoOnce()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString wave = writeBeep(folder);
        QVERIFY(!wave.isEmpty());
        const String beep = wave.toStdString();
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

    void withoutItsLibrariesTheSoundIsSilentAndSaysWhyOnce_data()
    {
        QTest::addColumn<QString>("file");       // found by the loader before the system's library
        QTest::addColumn<QByteArray>("content"); // what it holds
        QTest::addColumn<QString>("reason");     // part of the line on standard error
        const QString library = someOtherLibrary();
        QVERIFY(!library.isEmpty());
        QTest::newRow("SDL is no library") << "libSDL2-2.0.so.0" << QByteArray("not a library") << "libSDL2-2.0.so.0";
        QTest::newRow("SDL_mixer is an empty file")
            << "libSDL2_mixer-2.0.so.0" << QByteArray() << "libSDL2_mixer-2.0.so.0";
        QTest::newRow("SDL_mixer lacks the functions")
            << "libSDL2_mixer-2.0.so.0" << contentOf(library) << "no Mix_OpenAudio in the sound library";
    }

    void withoutItsLibrariesTheSoundIsSilentAndSaysWhyOnce()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(writeFile(folder.filePath(file), content));
        const QString beep = writeBeep(folder);
        QVERIFY(!beep.isEmpty());

        QProcess child;
        // The dummy driver would play, had the libraries loaded.
        QVERIFY(runAsChild(child, {{"LD_LIBRARY_PATH", folder.path()}, {"SDL_AUDIODRIVER", "dummy"}}, beep));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAllStandardOutput(), QByteArray("silent"));
        const QList<QByteArray> lines = child.readAllStandardError().split('\n');
        QCOMPARE(lines.size(), 2); // one line and its line end
        QVERIFY2(lines[0].startsWith("vodnak2: no sound device (") && lines[0].endsWith("); playing silently")
                && lines[0].contains(reason.toUtf8()),
            lines[0].constData());
    }

    // ALSA starts, but its one device is a card that is not there. SDL's
    // ALSA driver watches for new devices on a thread of its own, waking ten
    // times a second; a game that stays silent for good has no use for it.
    void aDeviceThatCannotOpenLeavesNoSoundThreadBehind()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString configuration = folder.filePath("asound.conf");
        QVERIFY(writeFile(configuration, "pcm.!default { type hw card 99 }\nctl.!default { type hw card 99 }\n"));
        const QString beep = writeBeep(folder);
        QVERIFY(!beep.isEmpty());

        QProcess child;
        QVERIFY(runAsChild(child, {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", configuration}}, beep));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAllStandardOutput(), QByteArray("silent"));
        QVERIFY(child.readAllStandardError().startsWith("vodnak2: no sound device ("));
    }
};

int main(int argc, char** argv)
{
    if (argc > 2 && std::string_view(argv[1]) == "--child")
        return runChild(argv[2]);
    QCoreApplication app(argc, argv);
    SoundSilentTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_sound_silent.moc"
