// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Files that are not what they claim to be, given to the picture loaders, the
// GIF sprite, the sound player and the settings file: a FIFO (whose open would
// wait for a writer for ever), a link to /dev/zero (endless data), a folder, a
// file larger than its kind may be, a tiny GIF that declares a huge image,
// Windows-1250 bytes that have no character, CR-only line ends, a read-only
// file. Each case runs in a child process (this program started again with
// --child) under a watchdog: it must answer with the usual message, at once,
// and within a bounded amount of memory.
#include "Exception.h"
#include "IniFile.h"
#include "PictureDecoder.h"
#include "RegularFile.h"
#include "Sound.h"
#include "SoundSdl.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// ---- The child: one load, its outcome on standard output ---------------------

String gifOutcome(GifLoad load)
{
    switch (load) {
    case GifLoad::Loaded: return "Loaded";
    case GifLoad::Missing: return "Missing";
    case GifLoad::Undecodable: return "Undecodable";
    }
    return "?";
}

// picture PATH | gif PATH | sound PATH | settings PATH
// "settings" reads A/k, then saves it back together with A/novy=1, as the
// save routine does: "<value read>|written" or "<value read>|<message>".
String childOutcome(const String& command, const String& path)
{
    try {
        if (command == "picture") {
            const QImage image = LoadPicture(path);
            return "Loaded " + IntToStr(image.width()) + "x" + IntToStr(image.height());
        }
        if (command == "gif") {
            QImage image;
            return gifOutcome(LoadGifFirstFrame(path, image));
        }
        if (command == "sound") {
            // With the device open, the answer tells about the file alone.
            StartSound();
            if (!WaitForSoundDevice(5000))
                return "no sound device";
            return sndPlaySound(path, SND_ASYNC) ? "played" : "silent";
        }
        if (command == "settings") {
            TIniFile ini(path);
            const String value = ini.ReadString("A", "k", "<default>");
            try {
                ini.WriteStrings({{"A", "k", value}, {"A", "novy", "1"}});
                return value + "|written";
            } catch (const Exception& e) {
                return value + "|" + e.Message();
            }
        }
    } catch (const Exception& e) {
        return e.Message();
    }
    return "unknown command";
}

int runChild(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const String outcome = childOutcome(argv[2], argv[3]);
    std::fwrite(outcome.data(), 1, outcome.size(), stdout);
    std::fflush(stdout);
    StopSound();
    return 0;
}

// ---- The parent: the watchdog -------------------------------------------------

// More than any of these loads needs, well under what the faults took (a
// decoded 1000 x 64016 GIF, or /dev/zero read until memory runs out). The
// sanitizers' own memory counts too.
constexpr long MemoryBoundKb = 768 * 1024;
constexpr int DeadlineMs = 30000;

struct ChildRun {
    bool finished = false; // false: killed by the watchdog
    String output;
    long maxResidentKb = 0;
};

ChildRun runInChild(const QStringList& arguments)
{
    ChildRun run;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return run;
    std::vector<QByteArray> storage = {QByteArray("/proc/self/exe"), QByteArray("--child")};
    for (const QString& argument : arguments)
        storage.push_back(argument.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& a : storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::execv("/proc/self/exe", argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(DeadlineMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd waitFor{out[0], POLLIN, 0};
        if (::poll(&waitFor, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            run.finished = true;
            break;
        }
        run.output.append(buffer, static_cast<size_t>(got));
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.finished = run.finished && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.maxResidentKb = usage.ru_maxrss;
    return run;
}

// ---- The bad files ------------------------------------------------------------

enum Fixture { Fifo, LinkToDevZero, Folder, TooLarge, Bytes, ReadOnlyBytes };

// 35 bytes: a 1000 x 0 logical screen and a 1 x 16 frame placed 64000 rows
// down. Read naively it is a 1000 x 64016 image, a quarter of a gigabyte.
QByteArray tallGif()
{
    QByteArray gif("GIF89a");
    gif += QByteArray("\xE8\x03\x00\x00", 4);                          // screen 1000 x 0
    gif += QByteArray("\x80\x00\x00", 3);                              // global colour table of 2
    gif += QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6);                  // black, white
    gif += QByteArray("\x2C\x00\x00\x00\xFA\x01\x00\x10\x00\x00", 10); // frame at (0, 64000), 1 x 16
    gif += QByteArray("\x02\x02\x44\x01\x00\x3B", 6);                  // pixel data, trailer
    return gif;
}

} // namespace

class HostileFilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    // Makes the bad file and returns its path.
    QString make(Fixture fixture, const QString& name, const QByteArray& bytes, size_t size)
    {
        const QString path = folder_.filePath(name);
        const QByteArray native = QFile::encodeName(path);
        switch (fixture) {
        case Fifo:
            if (::mkfifo(native.constData(), 0644) != 0)
                return {};
            break;
        case LinkToDevZero:
            if (::symlink("/dev/zero", native.constData()) != 0)
                return {};
            break;
        case Folder: QDir().mkpath(path); break;
        case TooLarge: {
            // A sparse file: large on paper, no disk space taken.
            const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0)
                return {};
            ::close(fd);
            break;
        }
        case Bytes:
        case ReadOnlyBytes: {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return {};
            file.close();
            if (fixture == ReadOnlyBytes)
                ::chmod(native.constData(), 0444);
            break;
        }
        }
        return path;
    }

    static QByteArray contentOf(const QString& path)
    {
        QFile file(path);
        return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }

private slots:
    void initTestCase() { QVERIFY(folder_.isValid()); }

    void aBadFileGivesTheUsualAnswerAtOnceInBoundedMemory_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("fixture");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // for Bytes, ReadOnlyBytes
        QTest::addColumn<qulonglong>("size");  // for TooLarge
        QTest::addColumn<QString>("expected"); // "@" stands for the path
        QTest::addColumn<QByteArray>("after"); // the settings file afterwards; empty: unchanged

        const QString cannotOpen = "Cannot open file @";
        const QString unwritable = "<default>|Unable to write to @.\r";
        const QByteArray none;
        QTest::newRow("picture: FIFO") << "picture" << int(Fifo) << "fifo.jpg" << none << 0ull << cannotOpen << none;
        QTest::newRow("picture: FIFO named .bmp")
            << "picture" << int(Fifo) << "fifo.bmp" << none << 0ull << cannotOpen << none;
        QTest::newRow("picture: link to /dev/zero")
            << "picture" << int(LinkToDevZero) << "nula.jpg" << none << 0ull << cannotOpen << none;
        QTest::newRow("picture: folder") << "picture" << int(Folder) << "slozka.emf" << none << 0ull << cannotOpen
                                         << none;
        QTest::newRow("picture: BMP too large")
            << "picture" << int(TooLarge) << "velky.bmp" << none << qulonglong(MaxPictureFileBytes + 1)
            << "Bitmap image is not valid" << none;
        QTest::newRow("picture: JPEG too large")
            << "picture" << int(TooLarge) << "velky.jpg" << none << qulonglong(MaxPictureFileBytes + 1)
            << QString::fromStdString(Format("JPEG error #%s", IntToStr(JpegTooBigCode()))) << none;
        QTest::newRow("GIF sprite: FIFO") << "gif" << int(Fifo) << "fifo.gif" << none << 0ull << "Missing" << none;
        QTest::newRow("GIF sprite: link to /dev/zero")
            << "gif" << int(LinkToDevZero) << "nula.gif" << none << 0ull << "Missing" << none;
        QTest::newRow("GIF sprite: too large") << "gif" << int(TooLarge) << "velky.gif" << none
                                               << qulonglong(MaxPictureFileBytes + 1) << "Undecodable" << none;
        QTest::newRow("GIF sprite: frame far below a screen 0 high")
            << "gif" << int(Bytes) << "vysoky.gif" << tallGif() << 0ull << "Undecodable" << none;
        QTest::newRow("sound: FIFO") << "sound" << int(Fifo) << "fifo.wav" << none << 0ull << "silent" << none;
        QTest::newRow("sound: link to /dev/zero")
            << "sound" << int(LinkToDevZero) << "nula.wav" << none << 0ull << "silent" << none;
        QTest::newRow("sound: a real one plays (the rows above reach the file)")
            << "sound" << int(Bytes) << "hudba.wav" << contentOf("snd/bum.wav") << 0ull << "played" << none;
        QTest::newRow("settings: FIFO") << "settings" << int(Fifo) << "fifo.vd2" << none << 0ull
                                        << unwritable + "Not a regular file" << none;
        QTest::newRow("settings: link to /dev/zero") << "settings" << int(LinkToDevZero) << "nula.vd2" << none << 0ull
                                                     << unwritable + "Not a regular file" << none;
        QTest::newRow("settings: folder")
            << "settings" << int(Folder) << "slozka.vd2" << none << 0ull << unwritable + "Is a directory" << none;
        QTest::newRow("settings: too large")
            << "settings" << int(TooLarge) << "velky.vd2" << none << qulonglong(MaxSettingsFileBytes + 1)
            << unwritable + "The file is larger than the 32 MB the game reads" << none;
        QTest::newRow("settings: read-only file, even for root")
            << "settings" << int(ReadOnlyBytes) << "jencteni.vd2" << QByteArray("[A]\r\nk=1\r\n") << 0ull
            << "1|Unable to write to @.\rThe file is read-only" << none;
        QTest::newRow("settings: bytes Windows-1250 leaves undefined come back")
            << "settings" << int(Bytes) << "nedef.vd2" << QByteArray("[A]\r\nk=a\x81\x83\x88\x90\x98z\r\n") << 0ull
            << QString::fromUtf8("a\u0081\u0083\u0088\u0090\u0098z|written")
            << QByteArray("[A]\r\nk=a\x81\x83\x88\x90\x98z\r\nnovy=1\r\n");
        QTest::newRow("settings: CR-only line ends")
            << "settings" << int(Bytes) << "cr.vd2" << QByteArray("[A]\rm=2\rk=1\r") << 0ull << "1|written"
            << QByteArray("[A]\r\nm=2\r\nk=1\r\nnovy=1\r\n");
        QTest::newRow("settings: mixed line ends")
            << "settings" << int(Bytes) << "smisene.vd2" << QByteArray("[A]\r\nm=2\rk=1\n\n[B]\r") << 0ull
            << "1|written" << QByteArray("[A]\r\nm=2\r\nk=1\r\nnovy=1\r\n\r\n[B]\r\n");
    }

    void aBadFileGivesTheUsualAnswerAtOnceInBoundedMemory()
    {
        QFETCH(QString, command);
        QFETCH(int, fixture);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(qulonglong, size);
        QFETCH(QString, expected);
        QFETCH(QByteArray, after);

        const QString path = make(Fixture(fixture), name, bytes, size);
        QVERIFY2(!path.isEmpty(), "could not make the bad file");
        const QByteArray before = contentOf(path);

        const ChildRun run = runInChild({command, path});
        QVERIFY2(run.finished, "the load hung (or the child died)");
        QCOMPARE(QString::fromStdString(run.output), expected.replace("@", path));
        QVERIFY2(run.maxResidentKb < MemoryBoundKb, qPrintable(QString("%1 kB resident").arg(run.maxResidentKb)));
        if (command == "settings")
            QCOMPARE(contentOf(path), after.isEmpty() ? before : after);
    }
};

int main(int argc, char** argv)
{
    if (argc > 1 && std::string_view(argv[1]) == "--child")
        return runChild(argc, argv);
    QGuiApplication app(argc, argv);
    HostileFilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hostile_files.moc"
