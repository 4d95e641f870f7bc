// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Files that are not what they claim to be, given to the picture loaders, the
// GIF sprite, the sound player and the settings file: a FIFO (whose open would
// wait for a writer for ever), a link to /dev/zero (endless data), a folder, a
// file larger than its kind may be, a tiny GIF that declares a huge image, a
// metafile that cuts its clipping region into a fine sieve, Windows-1250 bytes
// that have no character, CR-only line ends, a read-only file. Each case runs
// in a child process (this program started again with --child) under a
// watchdog: it must answer with the usual message within a bounded amount of
// processor time and memory. A busy machine changes neither; wall-clock time
// only guards against a child that waits for ever, and generously.
#include "Exception.h"
#include "Form.h"
#include "IniFile.h"
#include "Peers.h"
#include "PictureDecoder.h"
#include "RegularFile.h"
#include "Sound.h"
#include "SoundSdl.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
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

// Loads the file into count sprites of a window, as the game loads the drink
// into its five and the mug into one, and paints the window: the sizes of the
// sprites' pictures, or the first load's outcome when it is not Loaded.
String spritesOutcome(const String& path, int count, int width, int height)
{
    TForm form;
    form.SetClientSize(680, 420);
    std::vector<TGIFImage*> sprites;
    String outcome;
    for (int i = 0; i < count; ++i) {
        auto* sprite = new TGIFImage(&form, "sprite" + IntToStr(i));
        sprite->SetBounds(100 + 60 * i, 100, width, height);
        sprite->LoadFromFile(path);
        if (sprite->Empty())
            return "Empty";
        const QSize size = PlatformSide::data(sprite)->size();
        outcome += (i ? " " : "") + IntToStr(size.width()) + "x" + IntToStr(size.height());
    }
    form.Show();
    WidgetOf(&form)->grab();
    return outcome;
}

// picture PATH | gif PATH | drink PATH | mug PATH | sound PATH | settings PATH
// "settings" reads A/k, then saves it back together with A/novy=1, as the
// save routine does: "<value read>|written" or "<value read>|<message>".
String childOutcome(const String& command, const String& path)
{
    try {
        if (command == "drink")
            return spritesOutcome(path, 5, 50, 25);
        if (command == "mug")
            return spritesOutcome(path, 1, 80, 100);
        if (command == "picture") {
            const QImage image = LoadPicture(path);
            return "Loaded " + IntToStr(image.width()) + "x" + IntToStr(image.height());
        }
        if (command == "gif") {
            GifSprite sprite;
            return gifOutcome(LoadGifFirstFrame(path, sprite));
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

// The child's own peak of resident memory, after its load: what this program
// took since it started (the parent's pages, copied by fork, do not count).
long peakResidentKb()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Ends the child's answer, before its peak of resident memory in kB.
constexpr const char* PeakMark = "\n@peak ";

int runChild(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const String outcome = childOutcome(argv[2], argv[3]) + PeakMark + IntToStr(peakResidentKb());
    std::fwrite(outcome.data(), 1, outcome.size(), stdout);
    std::fflush(stdout);
    StopSound();
    return 0;
}

// ---- The parent: the watchdog -------------------------------------------------

// More than any of these loads needs, well under what the faults took (a
// decoded 1000 x 64016 GIF, /dev/zero read until memory runs out, a 8192 x
// 8192 screen decoded for each of five drinks, a clipping region cut into
// 200,000 holes). The sanitizers' own memory and time count too (the heaviest
// row takes about 110 MB with them). A sprite keeps only its frame's pixels:
// its loads stay well under the 256 MB of a single 8192 x 8192 screen.
constexpr long MemoryBoundKb = 300 * 1024;
constexpr long SpriteMemoryBoundKb = 128 * 1024;
constexpr double CpuBoundSeconds = 9; // the sanitizer build took 5.4 s for the EMF of 200,000 holes
// A child that computes for ever is stopped by the kernel once it has used
// twice the bound (SIGXCPU); one that waits for ever, by the watchdog after
// minutes of wall-clock time, which no load of the machine comes near.
constexpr rlim_t CpuLimitSeconds = 2 * rlim_t(CpuBoundSeconds);
constexpr auto HangGuard = std::chrono::minutes(5);

struct ChildRun {
    bool finished = false; // false: stopped by the kernel or the watchdog, or failed
    String why;            // why it did not finish
    String output;
    long maxResidentKb = 0; // the child's own peak
    double cpuSeconds = 0;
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
        const rlimit cpu{CpuLimitSeconds, CpuLimitSeconds + 1};
        ::setrlimit(RLIMIT_CPU, &cpu);
        ::dup2(out[1], STDOUT_FILENO);
        ::execv("/proc/self/exe", argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    const auto deadline = std::chrono::steady_clock::now() + HangGuard;
    bool hung = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            hung = true;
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
    if (hung)
        run.why = "the load hung: no answer within minutes";
    else if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL))
        run.why = "the load ran out of processor time (" + std::to_string(CpuLimitSeconds) + " s)";
    else if (!run.finished)
        run.why = "the child died or failed";
    const size_t mark = run.output.rfind(PeakMark);
    if (mark == String::npos) {
        run.finished = false;
        if (run.why.empty())
            run.why = "the child gave no answer";
    } else {
        run.maxResidentKb = std::stol(run.output.substr(mark + std::strlen(PeakMark)));
        run.output.resize(mark);
    }
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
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

void add16(QByteArray& bytes, int value)
{
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>(value >> 8 & 0xFF));
}

void add32(QByteArray& bytes, int value)
{
    add16(bytes, value & 0xFFFF);
    add16(bytes, value >> 16 & 0xFFFF);
}

// 43 bytes: a 8192 x 8192 logical screen holding one 1 x 1 frame. Read
// naively it is a 256 MB image, for every sprite that loads it.
QByteArray hugeScreenGif()
{
    QByteArray gif("GIF89a");
    gif += QByteArray("\x00\x20\x00\x20\x80\x00\x00", 7);              // screen 8192 x 8192, 2 colours
    gif += QByteArray("\x00\x00\x00\xFF\x00\x00", 6);                  // black, red
    gif += QByteArray("\x21\xF9\x04\x00\x00\x00\x00\x00", 8);          // no transparency
    gif += QByteArray("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10); // frame at (0, 0), 1 x 1
    gif += QByteArray("\x02\x02\x4C\x01\x00\x3B", 6);                  // one red pixel, trailer
    return gif;
}

// A metafile of a 1000 x 1000 picture that cuts a grid of count 1 x 1 holes
// out of its clipping region, then draws one rectangle over the whole picture.
// Each hole makes the region larger, and each cut works through all of it.
// A WMF record: its size in words, its function, its parameters (in the
// file's order), and bytes after them.
void addWmfRecord(QByteArray& records, int function, const QList<int>& words, const QByteArray& tail = {})
{
    add32(records, 3 + static_cast<int>(words.size()) + static_cast<int>(tail.size() / 2));
    add16(records, function);
    for (int w : words)
        add16(records, w);
    records += tail;
}

// A WMF of a 1000 x 1000 window holding the records.
QByteArray wmfOf(const QByteArray& records)
{
    QByteArray body;
    addWmfRecord(body, 0x020C, {1000, 1000}); // SETWINDOWEXT
    body += records;
    addWmfRecord(body, 0x0000, {}); // EOF
    QByteArray wmf;
    for (int v : {1, 9, 0x0300})
        add16(wmf, v);
    add32(wmf, static_cast<int>((18 + body.size()) / 2));
    add16(wmf, 0);
    add32(wmf, 7);
    add16(wmf, 0);
    return wmf + body;
}

QByteArray clipSieveWmf(int count)
{
    QByteArray records;
    for (int i = 0; i < count; ++i) {
        const int x = 2 * (i % 500), y = 2 * (i / 500);
        addWmfRecord(records, 0x0415, {y + 1, x + 1, y, x}); // EXCLUDECLIPRECT: bottom, right, top, left
    }
    addWmfRecord(records, 0x041B, {1000, 1000, 0, 0}); // RECTANGLE
    return wmfOf(records);
}

// Bitmaps that each declare 8192 x 8192 pixels of 24 bits and hold one:
// decoded as declared, each takes 256 MB.
QByteArray hugeBitmapsWmf()
{
    QByteArray dib;
    for (int v : {40, 8192, 8192})
        add32(dib, v);
    add16(dib, 1);
    add16(dib, 24);
    dib += QByteArray(24, '\0');
    dib += QByteArray("\x00\x00\xFF\x00", 4);
    QByteArray records;
    for (int i = 0; i < 3; ++i) {
        // STRETCHDIB: copy, colours by value, source 0, 0, 1 x 1, onto 0, 0, 10 x 10
        addWmfRecord(records, 0x0F43, {0x0020, 0x00CC, 0, 1, 1, 0, 0, 10, 10, 0, 0}, dib);
    }
    return wmfOf(records);
}

QByteArray clipSieveEmf(int count)
{
    QByteArray records;
    int recordCount = 1;
    auto record = [&records, &recordCount](int type, const QList<int>& values) {
        add32(records, type);
        add32(records, 8 + 4 * static_cast<int>(values.size()));
        for (int v : values)
            add32(records, v);
        ++recordCount;
    };
    for (int i = 0; i < count; ++i) {
        const int x = 2 * (i % 500), y = 2 * (i / 500);
        record(29, {x, y, x + 1, y + 1}); // EXCLUDECLIPRECT
    }
    record(43, {0, 0, 1000, 1000}); // RECTANGLE
    record(14, {0, 16, 20});        // EOF
    QByteArray emf;
    add32(emf, 1);
    add32(emf, 88);
    // Bounds 1000 x 1000 device pixels, and no frame: the picture is the bounds, one pixel a unit.
    for (int v : {0, 0, 999, 999, 0, 0, 0, 0, 0x464D4520, 0x10000})
        add32(emf, v);
    add32(emf, 88 + static_cast<int>(records.size()));
    add32(emf, recordCount);
    emf += QByteArray(88 - 56, '\0'); // handles, description, palette, reference device: none
    return emf + records;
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
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        // A child's memory is what its load keeps: in a sanitizer build the
        // quarantine of freed blocks (256 MB by default) is kept small.
        const QByteArray asan = qgetenv("ASAN_OPTIONS");
        qputenv("ASAN_OPTIONS", asan + (asan.isEmpty() ? "" : ":") + "quarantine_size_mb=16");
    }

    void aBadFileGivesTheUsualAnswerInBoundedProcessorTimeAndMemory_data()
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
        QTest::newRow("drink: a 8192 x 8192 screen holding a 1 x 1 frame")
            << "drink" << int(Bytes) << "obrazovka.gif" << hugeScreenGif() << 0ull
            << "8192x8192 8192x8192 8192x8192 8192x8192 8192x8192" << none;
        QTest::newRow("mug: a 8192 x 8192 screen holding a 1 x 1 frame")
            << "mug" << int(Bytes) << "obrazovka.gif" << hugeScreenGif() << 0ull << "8192x8192" << none;
        QTest::newRow("picture: WMF cutting 200,000 holes in its clipping")
            << "picture" << int(Bytes) << "sito.wmf" << clipSieveWmf(200000) << 0ull << "Metafile is not valid" << none;
        QTest::newRow("picture: EMF cutting 200,000 holes in its clipping")
            << "picture" << int(Bytes) << "sito.emf" << clipSieveEmf(200000) << 0ull << "Metafile is not valid" << none;
        QTest::newRow("picture: WMF of bitmaps declaring 8192 x 8192 pixels in four bytes")
            << "picture" << int(Bytes) << "bitmapy.wmf" << hugeBitmapsWmf() << 0ull << "Loaded 1000x1000" << none;
        QTest::newRow("picture: WMF cutting 2,000 holes in its clipping draws")
            << "picture" << int(Bytes) << "sitko.wmf" << clipSieveWmf(2000) << 0ull << "Loaded 1000x1000" << none;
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

    void aBadFileGivesTheUsualAnswerInBoundedProcessorTimeAndMemory()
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
        QVERIFY2(run.finished, run.why.c_str());
        QCOMPARE(QString::fromStdString(run.output), expected.replace("@", path));
        const long bound = command == "drink" || command == "mug" ? SpriteMemoryBoundKb : MemoryBoundKb;
        QVERIFY2(run.maxResidentKb < bound, qPrintable(QString("%1 kB resident").arg(run.maxResidentKb)));
        QVERIFY2(run.cpuSeconds < CpuBoundSeconds, qPrintable(QString("%1 s of processor time").arg(run.cpuSeconds)));
        if (command == "settings")
            QCOMPARE(contentOf(path), after.isEmpty() ? before : after);
    }
};

int main(int argc, char** argv)
{
    if (argc > 1 && std::string_view(argv[1]) == "--child")
        return runChild(argc, argv);
    QApplication app(argc, argv);
    HostileFilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hostile_files.moc"
