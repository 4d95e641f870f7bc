// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A save killed at any moment: a child process (this program started again with
// --child) saves the 22 keys of the save routine in a loop, alternating between
// two whole tables, and is killed at a random moment, many times over. After
// every kill the settings file must be one of the two tables, whole. The
// temporary files that killed saves leave are removed by the next save, but
// never one whose writer is still running.
#include "IniFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const Rows[] = {"Prvni", "Druhy", "Treti", "Ctvrty", "Paty"};

// What the save routine writes, for table "A" or "B": every score, name and
// difficulty differs between the two.
std::vector<TIniFile::Entry> table(char which)
{
    const String tag(1, which);
    std::vector<TIniFile::Entry> entries;
    for (int row = 0; row < 5; ++row)
        entries.push_back({"NejlepsiSkore", Rows[row], IntToStr(which == 'A' ? 100 - row : 900 - row)});
    for (int row = 0; row < 5; ++row)
        entries.push_back({"JmenaHracu", Rows[row], "hráč " + tag + IntToStr(row)});
    for (int row = 0; row < 5; ++row)
        entries.push_back({"Obtiznost", Rows[row], which == 'A' ? "Malej" : "Norek"});
    entries.push_back({"RychlaHra", "Hodnota", BoolText(which == 'A')});
    entries.push_back({"Zvuk", "Hodnota", BoolText(which != 'A')});
    for (const char* level : {"Nepic", "Malej", "Stredni", "Velkej", "Norek"})
        entries.push_back(
            {"Obtiznosti", level, BoolText(which == 'A' ? String(level) == "Malej" : String(level) == "Norek")});
    return entries;
}

// Saves A, B, A, ... for ever, saying "saved" (one byte) after the first.
int runChild(const char* path)
{
    TIniFile ini(path);
    for (long i = 0;; ++i) {
        ini.WriteStrings(table(i % 2 ? 'B' : 'A'));
        if (i == 0 && ::write(STDOUT_FILENO, "s", 1) != 1)
            return 1;
    }
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Starts a saving child and returns its id once its first save is done, with
// the read end of its pipe; -1 when it did not start.
pid_t startSaver(const QString& path)
{
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return -1;
    const QByteArray nativePath = QFile::encodeName(path);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::execl("/proc/self/exe", "/proc/self/exe", "--child", nativePath.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    pollfd ready{out[0], POLLIN, 0};
    char byte = 0;
    const bool started = ::poll(&ready, 1, 30000) == 1 && ::read(out[0], &byte, 1) == 1;
    ::close(out[0]);
    if (!started) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

} // namespace

class SaveKillTest : public QObject {
    Q_OBJECT

private slots:
    void aKilledSaveLeavesTheWholeOldOrTheWholeNewFile()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath("Default.vd2");
        const QString other = folder.filePath("jiny/Default.vd2");
        TIniFile(other.toStdString()).WriteStrings(table('B'));
        const QByteArray wholeB = contentOf(other);
        QVERIFY(QDir(folder.filePath("jiny")).removeRecursively());
        TIniFile(path.toStdString()).WriteStrings(table('A'));
        const QByteArray wholeA = contentOf(path);
        QVERIFY(wholeA != wholeB);

        std::random_device seedSource;
        const unsigned seed = seedSource();
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> delayUs(0, 3000);
        int sawA = 0, sawB = 0;
        const int kills = 150;
        pid_t lastSaver = 0;
        for (int i = 0; i < kills; ++i) {
            const pid_t saver = startSaver(path);
            lastSaver = saver;
            QVERIFY2(saver > 0, "the saving child did not start");
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
            ::kill(saver, SIGKILL);
            ::waitpid(saver, nullptr, 0);
            const QByteArray now = contentOf(path);
            QVERIFY2(now == wholeA || now == wholeB,
                qPrintable(QString("kill %1 (seed %2) left:\n%3").arg(i).arg(seed).arg(QString::fromLatin1(now))));
            (now == wholeA ? sawA : sawB)++;
        }
        qInfo("%d kills: %d times table A, %d times table B, %d temporary files left", kills, sawA, sawB,
            int(entriesOf(folder.path()).size()) - 1);

        // One more leftover of a writer that has surely ended, should the kills
        // have left none.
        QFile ended(folder.filePath(QString(".Default.vd2.%1.XyZ123").arg(lastSaver)));
        QVERIFY(ended.open(QIODevice::WriteOnly));
        ended.close();

        // A temporary file of a writer that is still running (our parent, the
        // test runner) must survive the next save.
        const QString inFlight = folder.filePath(QString(".Default.vd2.%1.AbCdEf").arg(::getppid()));
        QFile flight(inFlight);
        QVERIFY(flight.open(QIODevice::WriteOnly));
        flight.close();

        TIniFile(path.toStdString()).WriteStrings(table('A'));
        QCOMPARE(contentOf(path), wholeA);
        QCOMPARE(entriesOf(folder.path()), QStringList({QFileInfo(inFlight).fileName(), "Default.vd2"}));
    }
};

int main(int argc, char** argv)
{
    if (argc == 3 && std::string_view(argv[1]) == "--child")
        return runChild(argv[2]);
    QCoreApplication app(argc, argv);
    SaveKillTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_save_kill.moc"
