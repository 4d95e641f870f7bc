// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file: reading files the Windows game wrote, writing files it can
// read, and never losing the old file when a write goes wrong.
#include "Exception.h"
#include "IniFile.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A file as the Windows game leaves it (Windows-1250, CRLF), with the oddities
// the profile functions must cope with.
const QByteArray WindowsFile
    = "; Nastaveni hry\r\n"
      "Sirotek=pred prvni sekci\r\n"
      "[Nastaveni]\r\n"
      "Jmeno=pr\xE1zdno\r\n"
      "  Obtiznost  =  St\xF8"
      "edni p\xED\xE8  \r\n"
      "Uvitani=\"  obt\xED\x9Enost  \"\r\n"
      "Apostrofy='jedna'\r\n"
      "Nesparovane=\"a'\r\n"
      "Dvojite=\"\"x\"\"\r\n"
      "Prazdny=\r\n"
      "Mezery=   \r\n"
      "Tab\t=\tx\t\r\n"
      "hlasitost=3\r\n"
      "HLASITOST=9\r\n"
      ";Zakomentovany=1\r\n"
      "nesmysl bez rovnitka\r\n"
      "Rovnice=a=b\r\n"
      "[ Grafika ]\r\n"
      "Rozliseni=800x600\r\n"
      "[nastaveni]\r\n"
      "Jmeno=druhe\r\n"
      "Navic=z druhe sekce\r\n";

// Overwrites the file in place, so a link at path is followed. The folder must exist already. A
// failed check marks the running test as failed but returns from this helper alone; the calling
// test goes on.
void putBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Gives a marker instead of failing when the file cannot be opened, so a missing file shows up as
// a plain mismatch in the caller's comparison. The editor thread of the racing test calls it too,
// which is why it holds no test checks.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

// Everything under path (names, kinds and contents), hidden files included.
QByteArray snapshot(const QString& path)
{
    // QFileInfo looks through links, so a link whose target is gone counts as missing here.
    const QFileInfo info(path);
    if (!info.exists())
        return "<none>";
    if (!info.isDir())
        return bytesOf(path);
    // The listing is sorted by name and recurses into folders, so two snapshots are equal when
    // nothing changed in between. A folder holding just Default.vd2 with the content "x" gives
    // "<folder>", a line feed, then "Default.vd2:x". Hidden entries count, so a forgotten
    // temporary file changes the result.
    QByteArray result = "<folder>";
    const QStringList names = QDir(path).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names)
        result += "\n" + name.toUtf8() + ":" + snapshot(path + "/" + name);
    return result;
}

// The mask drops the file type bits and keeps the twelve permission bits. A failed stat gives -1,
// which equals no mode a test can ask for.
int permissionsOf(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// The row order matters: topFive writes the keys in it and the racing test looks for that text as
// one unbroken block.
const char* const Rows[] = {"Prvni", "Druhy", "Treti", "Ctvrty", "Paty"};

// The top five as a file holds it, every score 900 and less.
QByteArray topFive()
{
    QByteArray text;
    // A value is the section's first letter and 900 less the row: the first row of NejlepsiSkore
    // is "Prvni=N900", the last of JmenaHracu "Paty=J896". The letter makes values of different
    // sections differ, so a mix-up between sections cannot pass.
    for (const char* section : {"NejlepsiSkore", "JmenaHracu", "Obtiznost"}) {
        text += "[" + QByteArray(section) + "]\r\n";
        for (int row = 0; row < 5; ++row)
            text += QByteArray(Rows[row]) + "=" + QByteArray(section).left(1) + QByteArray::number(900 - row) + "\r\n";
    }
    return text;
}

// Reads the top five as the start-up pass does.
void readTopFive(const TIniFile& ini)
{
    // The values are dropped on purpose. What counts is that the object has now been asked for
    // these keys, since a later save puts back keys it was asked for when it finds them gone from
    // the file.
    for (const char* section : {"NejlepsiSkore", "JmenaHracu", "Obtiznost"})
        for (const char* row : Rows)
            ini.ReadString(section, row, "-");
}

// The test table carries these as int, so the enum needs no registration with Qt's type system.
enum Sabotage { SettingsFileIsAFolder, SettingsFolderIsAFile, DiskFull, FolderNotWritable, ReadOnlyFile, TooLarge };

} // namespace

// QTest runs every private slot as a test, apart from initTestCase, init, cleanup and the _data
// slots, which supply the rows for the test of the same name. Around every row, init makes a new
// temporary folder and cleanup removes it, so no row sees another's files. The environment
// variables, the umask and the resource limits belong to the whole process, so a test that changes
// them relies on being undone before the next one starts.
class IniFileTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home_;
    // HOME as it was at the start. One test points it at the temporary folder, and cleanup puts it
    // back after every row.
    QByteArray savedHome_;

    // Valid between init and cleanup alone; outside them home_ is null. The _data slots run before
    // init and so cannot call this or the two functions below it.
    QString config() const { return home_->path(); }
    // Init does not create this folder. Tests that need it beforehand make it themselves, and
    // others check whether the code under test makes it.
    QString folder() const { return config() + "/vodnak2"; }
    QString settingsFile() const { return folder() + "/Default.vd2"; }

    // The Windows game's file in the settings folder, opened by its bare name.
    TIniFile givenFile(const QByteArray& bytes)
    {
        // The folder and the bytes must be in place before the object is made and first reads. The
        // mkpath result needs no check, as putBytes fails its own check when the folder is
        // missing.
        QDir().mkpath(folder());
        putBytes(settingsFile(), bytes);
        return TIniFile("Default.vd2");
    }

private slots:
    void initTestCase() { savedHome_ = qgetenv("HOME"); }

    void init()
    {
        // Replacing the pointer gives every row an empty folder with a new name.
        home_ = std::make_unique<QTemporaryDir>();
        QVERIFY(home_->isValid());
        // Without this, a bare file name would lead to the real settings of whoever runs the
        // tests.
        qputenv("XDG_CONFIG_HOME", config().toUtf8());
    }

    void cleanup()
    {
        qputenv("HOME", savedHome_);
        // One test takes the write permission away from this folder, and a folder's entries cannot
        // be removed without it, so it must come back before home_ is reset. Where the folder was
        // never made the call fails, which does no harm.
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        home_.reset();
    }

    void aBareNameLivesInTheSettingsFolderMadeOnlyByTheFirstWrite()
    {
        TIniFile ini("Default.vd2");
        // The full name is known from the start, while neither the file nor its folder exists.
        QCOMPARE(QString::fromStdString(ini.FileName()), settingsFile());

        QCOMPARE(ini.ReadString("Nastaveni", "Jmeno", "nikdo"), String("nikdo"));
        QCOMPARE(ini.ReadBool("Nastaveni", "Zvuk", true), true);
        // Both reads gave their defaults, and neither created the folder.
        QVERIFY(!QFileInfo::exists(folder()));

        ini.WriteString("Nastaveni", "Jmeno", "Pepa");
        QVERIFY(QFileInfo(settingsFile()).isFile());
        QCOMPARE(ini.ReadString("Nastaveni", "Jmeno", "nikdo"), String("Pepa"));
    }

    void aNameWithAFolderIsUsedAsGiven()
    {
        // Neither "jinde" nor "hlubeji" exists, so the write has to make two levels of folders.
        const QString path = config() + "/jinde/hlubeji/hra.ini";
        TIniFile ini(path.toStdString());
        QCOMPARE(QString::fromStdString(ini.FileName()), path);

        ini.WriteBool("A", "k", true);
        QCOMPARE(bytesOf(path), QByteArray("[A]\r\nk=1\r\n"));
        // A name with a folder in it must not bring the usual settings folder into being as a side
        // effect.
        QVERIFY(!QFileInfo::exists(folder()));
    }

    // The rows are built before init has made the temporary folder, so its path is not known yet.
    // The test puts it in for "@" once it runs.
    void theSettingsFolderFollowsTheXdgRules_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QString>("xdg"); // "@" stands for the temporary folder
        QTest::addColumn<QString>("expected");
        QTest::newRow("absolute") << true << "@/conf"
                                  << "@/conf/vodnak2";
        QTest::newRow("trailing slash") << true << "@/conf/"
                                        << "@/conf/vodnak2";
        // The empty string is a filler here: with set false the variable is removed and the xdg
        // column is not used.
        QTest::newRow("unset") << false << ""
                               << "@/.config/vodnak2";
        QTest::newRow("empty") << true << ""
                               << "@/.config/vodnak2";
        // A relative path counts as if the variable were not set, so the result falls back to
        // .config under HOME.
        QTest::newRow("relative is ignored") << true << "conf"
                                             << "@/.config/vodnak2";
    }

    void theSettingsFolderFollowsTheXdgRules()
    {
        QFETCH(bool, set);
        QFETCH(QString, xdg);
        QFETCH(QString, expected);
        // The fallback rows end under HOME, so it has to lead to the temporary folder as well.
        // Cleanup restores HOME, and the next init sets XDG_CONFIG_HOME again, whatever this row
        // did to it.
        qputenv("HOME", config().toUtf8());
        if (set)
            qputenv("XDG_CONFIG_HOME", xdg.replace("@", config()).toUtf8());
        else
            qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(QString::fromStdString(SettingsFolder()), expected.replace("@", config()));
    }

    void aWindowsFileReadsAsWindowsReadsIt_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // It must be the same text as the default passed in the test itself. Rows that end in
        // fallback expect the key not to be found, and the accented letters show that a default
        // comes back without being recoded.
        const QString fallback = "výchozí";
        // The file holds the single byte E1 for á while the expected text is Unicode, so the row
        // checks the conversion. It also shows that the first section wins: the later [nastaveni]
        // has "Jmeno=druhe".
        QTest::newRow("Czech text") << "Nastaveni"
                                    << "Jmeno"
                                    << "prázdno";
        QTest::newRow("names ignore letter case") << "NASTAVENI"
                                                  << "jMENO"
                                                  << "prázdno";
        QTest::newRow("blanks around key and value") << "Nastaveni"
                                                     << "Obtiznost"
                                                     << "Středni píč";
        // Blanks are trimmed from the names the caller asks for, just as from those in the file.
        QTest::newRow("blanks around the asked name") << " Nastaveni "
                                                      << " Obtiznost"
                                                      << "Středni píč";
        // Trimming stops at the quotes: the two blanks on either side of the word stand inside
        // them and survive.
        QTest::newRow("quotes removed, blanks inside kept") << "Nastaveni"
                                                            << "Uvitani"
                                                            << "  obtížnost  ";
        QTest::newRow("single quotes removed") << "Nastaveni"
                                               << "Apostrofy"
                                               << "jedna";
        // The value opens with a double quote and closes with a single one, so they are no pair
        // and both stay.
        QTest::newRow("unmatched quotes kept") << "Nastaveni"
                                               << "Nesparovane"
                                               << "\"a'";
        // The value ""x"" loses its outer pair and keeps the inner one, giving "x" with its
        // quotes.
        QTest::newRow("only one pair of quotes removed") << "Nastaveni"
                                                         << "Dvojite"
                                                         << "\"x\"";
        // The key is there with nothing behind the equals sign. The read must give the empty text
        // and not fall back to the default.
        QTest::newRow("empty value is not the default") << "Nastaveni"
                                                        << "Prazdny"
                                                        << "";
        QTest::newRow("blank value is empty") << "Nastaveni"
                                              << "Mezery"
                                              << "";
        QTest::newRow("tabs are blanks") << "Nastaveni"
                                         << "Tab"
                                         << "x";
        // The file has hlasitost=3 and then HLASITOST=9. They are the same key once case is
        // ignored, and the earlier line counts.
        QTest::newRow("first duplicate key wins") << "Nastaveni"
                                                  << "Hlasitost"
                                                  << "3";
        // The line is split at its first equals sign, so "Rovnice=a=b" gives the key Rovnice and
        // the value a=b.
        QTest::newRow("value may hold =") << "Nastaveni"
                                          << "Rovnice"
                                          << "a=b";
        QTest::newRow("blanks in section header") << "grafika"
                                                  << "Rozliseni"
                                                  << "800x600";
        QTest::newRow("comment is no key") << "Nastaveni"
                                           << "Zakomentovany" << fallback;
        // Asking for the name with its semicolon must not find the line either, so comment lines
        // cannot be stored as keys with odd names.
        QTest::newRow("comment is no key by its full text") << "Nastaveni"
                                                            << ";Zakomentovany" << fallback;
        QTest::newRow("line without = is no key") << "Nastaveni"
                                                  << "nesmysl bez rovnitka" << fallback;
        // Navic stands only under the second [nastaveni]. Sections of one name are not merged on
        // reading.
        QTest::newRow("second section of a name is ignored") << "Nastaveni"
                                                             << "Navic" << fallback;
        // Sirotek stands above the first header. An empty section name must not reach it.
        QTest::newRow("keys before any section belong nowhere") << ""
                                                                << "Sirotek" << fallback;
        QTest::newRow("missing key") << "Grafika"
                                     << "Jmeno" << fallback;
        QTest::newRow("missing section") << "Zvuk"
                                         << "Jmeno" << fallback;
    }

    void aWindowsFileReadsAsWindowsReadsIt()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const TIniFile ini = givenFile(WindowsFile);
        QCOMPARE(QString::fromStdString(ini.ReadString(section.toStdString(), key.toStdString(), "výchozí")), expected);
    }

    void lineEndsDoNotMatterOnReading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("CRLF") << QByteArray("[A]\r\nk1=1\r\nk2=pr\xE1zdno\r\n");
        QTest::newRow("LF only") << QByteArray("[A]\nk1=1\nk2=pr\xE1zdno\n");
        QTest::newRow("no final line end") << QByteArray("[A]\r\nk1=1\r\nk2=pr\xE1zdno");
        // A lone CR ends a line too; otherwise the whole content would be one line and k1 would
        // not be found.
        QTest::newRow("CR only") << QByteArray("[A]\rk1=1\rk2=pr\xE1zdno\r");
        // The CRLF followed by LF makes an empty line between the two keys, which must not end the
        // section.
        QTest::newRow("mixed") << QByteArray("[A]\rk1=1\r\n\nk2=pr\xE1zdno\n");
        // The mark has to be skipped before the first line is examined, or "[A]" would not start
        // its line and both keys would belong to no section. It says nothing about the encoding:
        // the byte E1 after it is still read as Windows-1250.
        QTest::newRow("UTF-8 byte order mark") << QByteArray("\xEF\xBB\xBF[A]\r\nk1=1\r\nk2=pr\xE1zdno\r\n");
    }

    void lineEndsDoNotMatterOnReading()
    {
        QFETCH(QByteArray, bytes);
        const TIniFile ini = givenFile(bytes);
        QCOMPARE(ini.ReadString("A", "k1", "-"), String("1"));
        QCOMPARE(ini.ReadString("A", "k2", "-"), String("prázdno"));
    }

    // The fallback column is chosen to expose a wrong path. Where the value is a number, the
    // fallback is the opposite of the expected result, so giving the default would fail. Where the
    // default is expected, at least one row would come out differently if the text were taken as a
    // number.
    void readBoolTakesTheValueAsAnInteger_data()
    {
        QTest::addColumn<QByteArray>("line"); // empty: the key is missing
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<bool>("expected");
        QTest::newRow("1") << QByteArray("b=1") << false << true;
        QTest::newRow("2") << QByteArray("b=2") << false << true;
        QTest::newRow("-1") << QByteArray("b=-1") << false << true;
        QTest::newRow("0x1") << QByteArray("b=0x1") << false << true;
        QTest::newRow("0X10") << QByteArray("b=0X10") << false << true;
        // A dollar sign marks a hexadecimal number, like 0x. The row just needs a result other
        // than zero.
        QTest::newRow("$10") << QByteArray("b=$10") << false << true;
        QTest::newRow("0") << QByteArray("b=0") << true << false;
        QTest::newRow("0x0") << QByteArray("b=0x0") << true << false;
        QTest::newRow("$0") << QByteArray("b=$0") << true << false;
        QTest::newRow("blanks and quotes around 0") << QByteArray("b = \"0\" ") << true << false;
        QTest::newRow("word gives default") << QByteArray("b=ano") << true << true;
        QTest::newRow("empty gives default") << QByteArray("b=") << true << true;
        // Two rows are needed for a bare prefix: taken as zero it would fail this one, taken as
        // some other number it would fail the next.
        QTest::newRow("bare 0x gives default") << QByteArray("b=0x") << true << true;
        QTest::newRow("bare 0x gives default false") << QByteArray("b=0x") << false << false;
        // Reading digits up to the point would give 0 and so false. The whole text has to be an
        // integer, so the default true comes back.
        QTest::newRow("decimal point gives default") << QByteArray("b=0.5") << true << true;
        // A number that was cut short or clamped would most likely be non-zero and give true. The
        // default false shows that it was refused.
        QTest::newRow("beyond 32 bits gives default") << QByteArray("b=99999999999") << false << false;
        QTest::newRow("missing key gives default") << QByteArray() << true << true;
    }

    void readBoolTakesTheValueAsAnInteger()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, fallback);
        QFETCH(bool, expected);
        // An empty line column leaves a blank line under the header, so the section exists but the
        // key does not.
        const TIniFile ini = givenFile("[Zvuk]\r\n" + line + "\r\n");
        QCOMPARE(ini.ReadBool("Zvuk", "b", fallback), expected);
    }

    void longValuesAreCutTo2047Characters_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("expected");
        // The limit counts characters as the file stores them, one byte for ž. The 2047 letters
        // that come back take 4094 bytes in UTF-8, so a limit on the converted text would cut too
        // early.
        QTest::newRow("Czech letters count once") << QByteArray(3000, '\x9E') << QString(2047, u'ž');
        QTest::newRow("2047 kept whole") << QByteArray(2047, 'a') << QString(2047, u'a');
        // The stored text has 2049 characters with its quotes. The quotes go first and the cut
        // comes after; in the other order the closing quote would be lost and the opening one
        // would stay.
        QTest::newRow("quotes do not count") << "\"" + QByteArray(2047, 'a') + "\"" << QString(2047, u'a');
    }

    void longValuesAreCutTo2047Characters()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, expected);
        const TIniFile ini = givenFile("[A]\r\nk=" + stored + "\r\n");
        QCOMPARE(QString::fromStdString(ini.ReadString("A", "k", "")), expected);
    }

    // A value the file cannot give back whole is for the caller to keep out of
    // it; the test is whether a write and a fresh read agree with the answer.
    void readsBackWholeTellsWhatComesBackFromTheFile_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("whole");
        QTest::newRow("a path") << "./img/vlastni/vodnak.jpg" << true;
        QTest::newRow("Czech letters") << "C:\\Obrázky\\vodník.jpg" << true;
        QTest::newRow("empty") << "" << true;
        // The bytes are those of the file, not of UTF-8: one slash and 2046 letters of one byte
        // each make 2047, the longest value that comes back whole. The next row has one letter
        // more and fails.
        QTest::newRow("2047 bytes") << "/" + QString(2046, u'ž') << true;
        QTest::newRow("2048 bytes") << "/" + QString(2047, u'ž') << false;
        QTest::newRow("a 3000-byte path") << "/tmp/" + QString(2995, u'a') << false;
        QTest::newRow("a line break") << "/tmp/a\nb.jpg" << false;
        QTest::newRow("a carriage return") << "/tmp/a\rb.jpg" << false;
        // These letters would be stored as question marks, so the path read back would be a
        // different one.
        QTest::newRow("no Windows-1250") << "/tmp/жаба.jpg" << false;
        QTest::newRow("a blank at the end") << "/tmp/a.jpg " << false;
        QTest::newRow("a tab at the start") << "\t/tmp/a.jpg" << false;
        QTest::newRow("blanks inside") << "/tmp/a b\tc.jpg" << true;
        // A matching pair around the value is taken off on reading, so the quotes would be lost. A
        // single quote at one end, as in the next row, has no partner and stays.
        QTest::newRow("in quotes") << "'/tmp/a.jpg'" << false;
        QTest::newRow("one quote") << "\"/tmp/a.jpg" << true;
    }

    void readsBackWholeTellsWhatComesBackFromTheFile()
    {
        QFETCH(QString, value);
        QFETCH(bool, whole);
        QCOMPARE(ReadsBackWhole(value.toStdString()), whole);
        // The writer and the reader are separate objects, so the text has to go through the file.
        // The default "-" keeps a lost key apart from the row with the empty value.
        TIniFile("Default.vd2").WriteString("CestyKObrazkum", "Vodnak", value.toStdString());
        const String back = TIniFile("Default.vd2").ReadString("CestyKObrazkum", "Vodnak", "-");
        QCOMPARE(back == value.toStdString(), whole);
    }

    // Whatever a save writes, the next start reads: a save that would make the
    // file larger than a read takes is refused and the file stays as it was.
    void aSaveThatWouldOutgrowWhatAReadTakesIsRefused_data()
    {
        QTest::addColumn<QByteArray>("lineEnd"); // of the filler lines
        QTest::addColumn<qulonglong>("room");    // bytes left below the cap
        QTest::addColumn<QString>("key");        // the key saved, in section A
        QTest::addColumn<bool>("saved");
        const qulonglong cap = MaxSettingsFileBytes;
        // A filler line is 13 bytes with LF and 14 with CRLF, so rewriting the file with CRLF
        // makes it about a thirteenth larger, far more than the 100 bytes of room. The size check
        // must therefore look at the converted text and not at the file as it was.
        QTest::newRow("LF lines near the cap, which CRLF would pass") << QByteArray("\n") << 100ull << "k" << false;
        // The file also grows by a thirteenth here, but from a fifth of the cap, so the save goes
        // through.
        QTest::newRow("LF lines at a fifth of the cap") << QByteArray("\n") << cap / 5 * 4 << "k" << true;
        // The line "novy=2" with its CRLF takes 8 bytes and 5 are left. The next row turns k=1
        // into k=2, which needs no more room than before.
        QTest::newRow("CRLF near the cap, a new key that passes it") << QByteArray("\r\n") << 5ull << "novy" << false;
        QTest::newRow("CRLF near the cap, a key changed in place") << QByteArray("\r\n") << 5ull << "k" << true;
    }

    void aSaveThatWouldOutgrowWhatAReadTakesIsRefused()
    {
        QFETCH(QByteArray, lineEnd);
        QFETCH(qulonglong, room);
        QFETCH(QString, key);
        QFETCH(bool, saved);
        QByteArray file = "[A]" + lineEnd + "k=1" + lineEnd;
        const QByteArray filler = "Klic=hodnota" + lineEnd;
        // The loop adds whole filler lines while another one fits, and semicolons make up the
        // rest, so the file is exactly room bytes below the cap. The semicolons form a comment
        // line, which adds no key. When a whole line fits exactly, nothing is added.
        const qsizetype size = static_cast<qsizetype>(MaxSettingsFileBytes - room);
        file.reserve(size);
        while (file.size() + filler.size() <= size)
            file += filler;
        file += QByteArray(size - file.size(), ';');
        TIniFile ini = givenFile(file);

        // Stays empty unless the write raises, so an empty message stands for a save that
        // succeeded.
        String message;
        try {
            ini.WriteString("A", key.toStdString(), "2");
        } catch (const Exception& e) {
            message = e.Message();
        }

        if (saved) {
            QCOMPARE(message, String());
            // A new object reads the file from the start, as the next run of the game would, and
            // so shows that a save that was allowed can be read again.
            QCOMPARE(TIniFile("Default.vd2").ReadString("A", key.toStdString(), "-"), String("2"));
            QVERIFY(QFileInfo(settingsFile()).size() <= qint64(MaxSettingsFileBytes));
        } else {
            // The \r between the path and the reason is part of the message and must match as
            // well.
            QCOMPARE(QString::fromStdString(message),
                "Unable to write to " + settingsFile() + ".\rThe file would grow past the 32 MB the game reads");
            QVERIFY(bytesOf(settingsFile()) == file);
        }
    }

    void writesIntoAnEmptyFolderGiveTheWindowsBytes()
    {
        TIniFile ini("Default.vd2");
        ini.WriteString("NejlepsiSkore", "Prvni", "1");
        ini.WriteString("NejlepsiSkore", "Druhy", "250");
        ini.WriteString("JmenaHracu", "Prvni", "Středni píč");
        ini.WriteBool("Nastaveni", "Zvuk", true);
        ini.WriteBool("Nastaveni", "Hudba", false);
        // Section and key match the earlier ones apart from case, so this changes the first line
        // in place. The expected bytes have one "Prvni=999" under NejlepsiSkore, in the spelling
        // of the first write, and no fourth section.
        ini.WriteString("nejlepsiskore", "PRVNI", "999");
        // Writing an empty value leaves the line "Druhy=" in the file; it does not remove the key.
        // The read with the default "-" further down confirms the difference.
        ini.WriteString("JmenaHracu", "Druhy", "");

        // Sections stand in the order of their first write and keys in order within them.
        QCOMPARE(bytesOf(settingsFile()),
            QByteArray("[NejlepsiSkore]\r\nPrvni=999\r\nDruhy=250\r\n"
                       "[JmenaHracu]\r\nPrvni=St\xF8"
                       "edni p\xED\xE8\r\nDruhy=\r\n"
                       "[Nastaveni]\r\nZvuk=1\r\nHudba=0\r\n"));
        QCOMPARE(ini.ReadString("JmenaHracu", "Prvni", ""), String("Středni píč"));
        QCOMPARE(ini.ReadString("JmenaHracu", "Druhy", "-"), String(""));
        QCOMPARE(ini.ReadBool("Nastaveni", "Zvuk", false), true);
        QCOMPARE(ini.ReadBool("Nastaveni", "Hudba", true), false);
    }

    void writingEditsTheFileAsWindowsDoes_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        // The changed line is written afresh: the name keeps the file's HlasItost although the
        // caller asked for hlasitost, while the indent and the blanks around the equals sign go.
        // The comments and the line that is no key stay as they were.
        QTest::newRow("changed key keeps its place, spelling and neighbours")
            << QByteArray("; hlavicka\r\n[Zvuk]\r\n  HlasItost =  5 \r\nnesmysl\r\n;poznamka\r\nHudba=1\r\n") << "zvuk"
            << "hlasitost"
            << "7" << QByteArray("; hlavicka\r\n[Zvuk]\r\nHlasItost=7\r\nnesmysl\r\n;poznamka\r\nHudba=1\r\n");
        // Changing one key converts the line ends of the whole file. Blanks at the start and end
        // of other lines are not touched.
        QTest::newRow("LF-only file is written with CRLF")
            << QByteArray("[A]\nk=1\n;c\n  odsazeny nesmysl \t\n") << "A"
            << "k"
            << "2" << QByteArray("[A]\r\nk=2\r\n;c\r\n  odsazeny nesmysl \t\r\n");
        // The blank line and the comment after k belong to section A, but the new key goes in
        // before them, straight after the last key.
        QTest::newRow("new key follows the last key of its section")
            << QByteArray("[A]\r\nk=1\r\n\r\n;konec A\r\n[B]\r\nm=2\r\n") << "A"
            << "n"
            << "3" << QByteArray("[A]\r\nk=1\r\nn=3\r\n\r\n;konec A\r\n[B]\r\nm=2\r\n");
        QTest::newRow("new key in a section without keys follows the header")
            << QByteArray("[A]\r\n;nic\r\n[B]\r\n") << "A"
            << "n"
            << "3" << QByteArray("[A]\r\nn=3\r\n;nic\r\n[B]\r\n");
        // The last line has no line end. It gets one before the header is added, or the header
        // would run on from "k=1".
        QTest::newRow("new section goes to the end without a blank line")
            << QByteArray("[A]\r\nk=1") << "B"
            << "m"
            << "2" << QByteArray("[A]\r\nk=1\r\n[B]\r\nm=2\r\n");
        QTest::newRow("only the first duplicate key of the first section changes")
            << QByteArray("[A]\r\nk=1\r\nK=2\r\n[a]\r\nk=3\r\n") << "A"
            << "k"
            << "9" << QByteArray("[A]\r\nk=9\r\nK=2\r\n[a]\r\nk=3\r\n");
        // A break left in the value would start a new line in the file and could bring in a key or
        // a section. Every break character becomes one blank, so CRLF gives two and LF one: "a  b
        // c".
        QTest::newRow("line breaks in a value become blanks")
            << QByteArray("[A]\r\nk=1\r\nm=2\r\n") << "A"
            << "k"
            << "a\r\nb\nc" << QByteArray("[A]\r\nk=a  b c\r\nm=2\r\n");
        QTest::newRow("line breaks in names become blanks") << QByteArray() << "Nova\nSekce"
                                                            << "a\r\nb"
                                                            << "v" << QByteArray("[Nova Sekce]\r\na  b=v\r\n");
        // A character gives one question mark however many bytes it takes in UTF-8, as the emoji
        // with its four shows. The letters ł and € do exist in Windows-1250, as B3 and 80, and are
        // kept.
        QTest::newRow("characters outside Windows-1250 become question marks")
            << QByteArray() << "A"
            << "k"
            << "😀 ł € 中" << QByteArray("[A]\r\nk=? \xB3 \x80 ?\r\n");
        QTest::newRow("byte order mark is kept") << QByteArray("\xEF\xBB\xBF[A]\r\nk=1\r\n") << "A"
                                                 << "k"
                                                 << "2" << QByteArray("\xEF\xBB\xBF[A]\r\nk=2\r\n");
        // The second mark makes the first line no section header; it stays so.
        QTest::newRow("two byte order marks are kept")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[A]\r\nk=1\r\n") << "A"
            << "k"
            << "2" << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[A]\r\nk=1\r\n[A]\r\nk=2\r\n");
    }

    void writingEditsTheFileAsWindowsDoes()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        TIniFile ini = givenFile(before);
        ini.WriteString(section.toStdString(), key.toStdString(), value.toStdString());
        QCOMPARE(bytesOf(settingsFile()), after);
    }

    // The start-up pass makes a new object each time: one read of the file per pass.
    void anObjectReadsTheFileOnceANewOneSeesItAsItIsNow()
    {
        const TIniFile ini = givenFile("[A]\r\nk=1\r\n");
        QCOMPARE(ini.ReadString("A", "k", "-"), String("1"));
        // The file changes behind the object's back. The old object goes on answering 1 from what
        // it read, and a new one answers 2.
        putBytes(settingsFile(), "[A]\r\nk=2\r\n");
        QCOMPARE(ini.ReadString("A", "k", "-"), String("1"));
        QCOMPARE(TIniFile("Default.vd2").ReadString("A", "k", "-"), String("2"));
        QVERIFY(QFile::remove(settingsFile()));
        QCOMPARE(TIniFile("Default.vd2").ReadString("A", "k", "-"), String("-"));
    }

    // Between the game's read and its save, the file changes: by hand, by a
    // second copy of the game, or it goes. The save sets its own keys in the
    // file as it is then; nothing else that is there is lost.
    void aSaveKeepsWhatWasWrittenSinceTheRead_data()
    {
        QTest::addColumn<QByteArray>("meanwhile"); // the file as it is at the save; see below
        QTest::addColumn<QByteArray>("after");
        // The file before and after the save when nothing else happens. Rows built from these two
        // differ from them just by what was added meanwhile.
        const QByteArray read = "[Zvuk]\r\nHodnota=0\r\n[Zobrazeni]\r\nZvetseni=1\r\n";
        const QByteArray saved = "[Zvuk]\r\nHodnota=1\r\n[Zobrazeni]\r\nZvetseni=2\r\n";
        QTest::newRow("an unknown section added, kept byte for byte") << read
                + "[Extra]\r\n  foo = \"bar\" \t;x\r\n\r\n" << saved + "[Extra]\r\n  foo = \"bar\" \t;x\r\n\r\n";
        QTest::newRow("keys of the game's own sections changed and added")
            << QByteArray(
                   "[Zvuk]\r\nHodnota=0\r\n[Zobrazeni]\r\nZvetseni=1\r\n[Obtiznosti]\r\nNorek=1\r\n"
                   "[CestyKObrazkum]\r\nVodnak=./jiny.jpg\r\n")
            << QByteArray(
                   "[Zvuk]\r\nHodnota=1\r\n[Zobrazeni]\r\nZvetseni=2\r\n[Obtiznosti]\r\nNorek=1\r\n"
                   "[CestyKObrazkum]\r\nVodnak=./jiny.jpg\r\n");
        // The file changed the order of its sections and gained Hlasitost. Both survive, while
        // Zvetseni goes from 3 to the saved 2, although the game had read it as 1.
        QTest::newRow("a key the save writes, changed: the save's value wins")
            << QByteArray("[Zobrazeni]\r\nZvetseni=3\r\n[Zvuk]\r\nHodnota=0\r\nHlasitost=7\r\n")
            << QByteArray("[Zobrazeni]\r\nZvetseni=2\r\n[Zvuk]\r\nHodnota=1\r\nHlasitost=7\r\n");
        // The rows run from R0=500 to R4=496. The second object appends its section at the end, so
        // it follows the two the game then changes in place.
        QByteArray topFive = saved + "[NejlepsiSkore]\r\n";
        for (int row = 0; row < 5; ++row)
            topFive += "R" + QByteArray::number(row) + "=" + QByteArray::number(500 - row) + "\r\n";
        QTest::newRow("the top five written by a second object") << QByteArray("<second>") << topFive;
        // With no file left, the sections come in the order of the save's entries, Zobrazeni
        // first, and not in the order of the file that was read.
        QTest::newRow("the file removed")
            << QByteArray("<removed>") << QByteArray("[Zobrazeni]\r\nZvetseni=2\r\n[Zvuk]\r\nHodnota=1\r\n");
    }

    void aSaveKeepsWhatWasWrittenSinceTheRead()
    {
        QFETCH(QByteArray, meanwhile);
        QFETCH(QByteArray, after);
        TIniFile game = givenFile("[Zvuk]\r\nHodnota=0\r\n[Zobrazeni]\r\nZvetseni=1\r\n");
        // This read makes the object load the file before it changes. Without it there would be no
        // earlier state to go stale.
        QCOMPARE(game.ReadString("Zobrazeni", "Zvetseni", "-"), String("1"));
        // Two rows hold a marker in place of file content: one has another object write the table,
        // the other deletes the file.
        if (meanwhile == "<second>") {
            std::vector<TIniFile::Entry> table;
            for (int row = 0; row < 5; ++row)
                table.push_back({"NejlepsiSkore", "R" + IntToStr(row), IntToStr(500 - row)});
            TIniFile("Default.vd2").WriteStrings(table);
        } else if (meanwhile == "<removed>") {
            QVERIFY(QFile::remove(settingsFile()));
        } else {
            putBytes(settingsFile(), meanwhile);
        }

        game.WriteStrings({{"Zobrazeni", "Zvetseni", "2"}, {"Zvuk", "Hodnota", "1"}});

        QCOMPARE(bytesOf(settingsFile()), after);
        // The object goes on from what it wrote.
        QCOMPARE(game.ReadString("Zobrazeni", "Zvetseni", "-"), String("2"));
        // The keys the second object wrote are now known to this one too: it took over the file as
        // the save found it, not just its own two changes.
        if (meanwhile == "<second>")
            QCOMPARE(game.ReadString("NejlepsiSkore", "R0", "-"), String("500"));
    }

    // An editor that saves in place cuts the file to nothing and writes it
    // again piece by piece: a save whose read catches it half-way puts back
    // the keys the game had read, as they were. Keys the game never asked
    // for are the editor's business.
    void aSaveKeepsTheKeysItKnowsThatACutFileLacks_data()
    {
        QTest::addColumn<QByteArray>("cut"); // the file at the save
        QTest::addColumn<QByteArray>("after");
        const QByteArray zoom = "[Zobrazeni]\r\nZvetseni=2\r\n";
        // The quotes around 400 are part of the test: a key is put back with its text as the file
        // had it, not with the value that ReadString gives.
        const QByteArray table = "[NejlepsiSkore]\r\nPrvni=500\r\nDruhy=\"400\"\r\n[JmenaHracu]\r\nPrvni=Ota\r\n";
        QTest::newRow("cut to nothing") << QByteArray() << table + zoom;
        // Prvni is still there and must not appear twice. Druhy joins it in its section, the lost
        // section JmenaHracu follows, and the key being saved comes last.
        QTest::newRow("cut after the first score")
            << QByteArray("[Poznamka]\r\ncizi=1\r\n[NejlepsiSkore]\r\nPrvni=500\r\n")
            << "[Poznamka]\r\ncizi=1\r\n" + table + zoom;
        QTest::newRow("only the note written so far")
            << QByteArray("[Poznamka]\r\ncizi=1\r\n") << "[Poznamka]\r\ncizi=1\r\n" + table + zoom;
        // A missing file is not taken for a half-written one, so the keys known from it are
        // dropped and the new file holds nothing but the save.
        QTest::newRow("the file removed: let go") << QByteArray("<removed>") << zoom;
    }

    void aSaveKeepsTheKeysItKnowsThatACutFileLacks()
    {
        QFETCH(QByteArray, cut);
        QFETCH(QByteArray, after);
        TIniFile game = givenFile(
            "[Poznamka]\r\ncizi=1\r\n[NejlepsiSkore]\r\nPrvni=500\r\nDruhy=\"400\"\r\n"
            "[JmenaHracu]\r\nPrvni=Ota\r\n");
        // Treti is asked for but is not in the file. It must not be put back with its default, and
        // no expected result contains it. Cizi is never asked for, so it comes through only where
        // the cut file still has it.
        for (const char* row : {"Prvni", "Druhy", "Treti"})
            game.ReadString("NejlepsiSkore", row, "0");
        game.ReadString("JmenaHracu", "Prvni", "-");
        if (cut == "<removed>")
            QVERIFY(QFile::remove(settingsFile()));
        else
            putBytes(settingsFile(), cut);

        game.WriteString("Zobrazeni", "Zvetseni", "2");

        QCOMPARE(bytesOf(settingsFile()), after);
        // The next cut is mended the same way; a key let go stays gone.
        putBytes(settingsFile(), "");
        game.WriteString("Zobrazeni", "Zvetseni", "2");
        // Cizi was in the file at the first save in two of the rows, but nobody asked the object
        // for it, so once the file is emptied again it is not restored. In the row with the
        // removed file there is nothing to replace and the zoom alone returns.
        QCOMPARE(bytesOf(settingsFile()), QByteArray(after).replace("[Poznamka]\r\ncizi=1\r\n", ""));
    }

    // What a write puts back is what the file held at the object's last look:
    // a key another copy changed meanwhile comes back with the new value.
    void aKeyIsPutBackAsTheLastReadOrWriteSawIt()
    {
        TIniFile game = givenFile("[NejlepsiSkore]\r\nPrvni=500\r\n");
        game.ReadString("NejlepsiSkore", "Prvni", "0");
        putBytes(settingsFile(), "[NejlepsiSkore]\r\nPrvni=600\r\n"); // another copy's win
        // This save reads the file again and finds 600, which takes the place of the 500
        // remembered from the first read.
        game.WriteString("Zobrazeni", "Zvetseni", "2");
        putBytes(settingsFile(), "[Zobrazeni]\r\n"); // an editor half-way
        // Both known keys are gone from the file by now. Zvetseni goes back under the header that
        // is still there, the score section is appended with 600, and the new key follows.
        game.WriteString("Zvuk", "Hodnota", "1");
        QCOMPARE(bytesOf(settingsFile()),
            QByteArray("[Zobrazeni]\r\nZvetseni=2\r\n[NejlepsiSkore]\r\nPrvni=600\r\n[Zvuk]\r\nHodnota=1\r\n"));
    }

    // An editor saving in place again and again (cut to nothing, then 16 KB
    // at a time) while the game saves its zoom: no save of the game may drop
    // the top five, whatever moment its read catches. Before each new round
    // the editor looks at what the game's last save left in the file.
    void aSaveRacingAnEditorThatWritesInPlaceKeepsTheTopFive()
    {
        QByteArray text = "[Poznamky]\r\n";
        // More than 100000 bytes in pieces of 16384 make seven writes, which leaves many moments
        // at which the file is incomplete.
        for (int line = 0; text.size() < 100000; ++line)
            text += "radek" + QByteArray::number(line) + "=nejaka poznamka k vodnikovi\r\n";
        // The top five and the zoom stand at the very end, so a file that is only partly written
        // lacks at least some of that tail.
        text += topFive() + "[Zobrazeni]\r\nZvetseni=1\r\n";
        TIniFile game = givenFile(text);
        // The object can put back just the keys it knows, so it has to ask for all fifteen before
        // the editor starts.
        readTopFive(game);
        const std::string path = settingsFile().toStdString();

        // The flags are atomic and the list has its lock because both threads can reach them.
        // After the join the list is read without the lock, as one thread is left.
        std::atomic<bool> stop = false;
        std::atomic<bool> halfWay = false;
        std::mutex faultsLock;
        QStringList faults;
        std::thread editor([&] {
            while (!stop) {
                const QByteArray before = bytesOf(settingsFile());
                // The editor writes the zoom as 1 and the game saves 2 or 3, so a file without
                // "Zvetseni=1" was left by the game. The editor finishes its own round before it
                // looks, so it does not judge its own half-written text.
                const bool games = !before.contains("Zvetseni=1\r\n");
                if (games && !before.contains(topFive())) {
                    const std::lock_guard guard(faultsLock);
                    // The table is near the end of the file, so the last 400 bytes are enough to
                    // show what is missing. Latin-1 has a character for every byte, so the text
                    // converts without errors.
                    faults << QString::fromLatin1(before.right(400));
                }
                // Truncates the existing file and does not create one. If the open fails, the
                // round is skipped and tried again.
                const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
                if (fd < 0)
                    continue;
                halfWay = true;
                for (qsizetype at = 0; at < text.size(); at += 16384) {
                    const qsizetype piece = std::min<qsizetype>(16384, text.size() - at);
                    if (::write(fd, text.constData() + at, static_cast<size_t>(piece)) != piece)
                        break;
                    // Gives the game's thread a chance to run while the file is incomplete, which
                    // is the case the test is after.
                    sched_yield();
                }
                ::close(fd);
                halfWay = false;
                sched_yield();
            }
        });
        int caught = 0;
        for (int save = 0; save < 300; ++save) {
            caught += halfWay ? 1 : 0;
            // The value alternates, starting with 3, so every save changes the key. It must not be
            // 1, which is how the editor tells its own text from the game's.
            game.WriteString("Zobrazeni", "Zvetseni", save % 2 ? "2" : "3");
        }
        // The flag has to be set before the join, or the editor would loop for good. No check may
        // stand between the start of the thread and the join: a failed one would return early and
        // destroy a running thread, which ends the whole program.
        stop = true;
        editor.join();

        QVERIFY2(faults.isEmpty(),
            qPrintable(QString::number(faults.size()) + " short saves, one ends:\n" + faults.value(0)));
        QVERIFY(bytesOf(settingsFile()).contains(topFive()));
        // The count depends on timing, so it is reported and not checked. A low number means that
        // the run hardly tried the case in question.
        qInfo("%d of 300 saves began while the editor was half-way", caught);
    }

    // Two copies of the game saving at the same moments: each save sets its
    // key in the file as the other copy's last save left it.
    void twoCopiesSavingAtOnceLoseNothing()
    {
        QVERIFY(QDir().mkpath(folder()));
        // The pipe is a starting gate. Both children block reading it, and no byte is ever sent:
        // when the last write end is closed, both reads return at once. This is why a child must
        // close its own copy of the write end first, or it would wait for itself.
        int start[2];
        QCOMPARE(::pipe(start), 0);
        constexpr int Saves = 60;
        pid_t copies[2];
        for (int copy = 0; copy < 2; ++copy) {
            copies[copy] = ::fork();
            if (copies[copy] == 0) {
                ::close(start[1]);
                char go;
                [[maybe_unused]] const ssize_t none = ::read(start[0], &go, 1); // both go when the pipe closes
                // A child must leave through _exit on both paths. Returning would carry on with
                // the rest of the tests in a second process, and an ordinary exit could run
                // clean-up meant for the parent. The exit code tells the parent whether a save
                // raised.
                try {
                    // A new object for every save remembers nothing of earlier ones, so it cannot
                    // repair a key that the other copy's save has dropped. A loss would stay
                    // visible in the file.
                    for (int save = 0; save < Saves; ++save)
                        TIniFile("Default.vd2").WriteString(copy == 0 ? "A" : "B", "k" + IntToStr(save), "1");
                } catch (const Exception&) {
                    ::_exit(1);
                }
                ::_exit(0);
            }
            QVERIFY(copies[copy] > 0);
        }
        ::close(start[0]);
        ::close(start[1]);
        for (const pid_t copy : copies) {
            int status = 0;
            QCOMPARE(::waitpid(copy, &status, 0), copy);
            // A child that crashed or met an exception fails here, before its missing keys are
            // counted as lost.
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }

        const TIniFile after("Default.vd2");
        // All 120 keys are checked before the test fails, so the message lists everything that
        // went missing.
        QStringList lost;
        for (const char* section : {"A", "B"})
            for (int save = 0; save < Saves; ++save)
                if (after.ReadString(section, "k" + IntToStr(save), "-") != "1")
                    lost << QString(section) + "/k" + QString::number(save);
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(" ")));
    }

    // Update decides from the file as the write finds it; when it sets
    // nothing, the file is not touched, not even rewritten.
    void updateDecidesFromTheFileAsTheWriteFindsIt()
    {
        TIniFile game = givenFile("[A]\r\nk=1\r\n");
        QCOMPARE(game.ReadString("A", "k", "-"), String("1"));
        putBytes(settingsFile(), "[A]\r\nk=7\r\n");
        // The object itself still holds k=1 from its read, but the function is handed the state
        // with k=7 and so returns the entry for m. Had it been shown the old state, it would have
        // returned nothing and m would be missing below.
        game.Update([](const TIniFile& now) {
            return now.ReadString("A", "k", "-") == "7" ? std::vector<TIniFile::Entry>{{"A", "m", "seen"}}
                                                        : std::vector<TIniFile::Entry>{};
        });
        QCOMPARE(bytesOf(settingsFile()), QByteArray("[A]\r\nk=7\r\nm=seen\r\n"));

        // A write to a read-only file raises an exception, so this turns any attempt to write into
        // a failure. The second Update must come through without one.
        QVERIFY(QFile::setPermissions(settingsFile(), QFile::ReadOwner));
        bool asked = false;
        game.Update([&](const TIniFile& now) {
            // ValueExists ignores case, as the reads do, and looks in the named section alone: m
            // is found in A and not in B. The flag also proves that the function was called at
            // all.
            asked = now.ValueExists("a", "M") && !now.ValueExists("B", "m") && !now.ValueExists("A", "x");
            return std::vector<TIniFile::Entry>{};
        });
        QVERIFY(asked);
        QCOMPARE(bytesOf(settingsFile()), QByteArray("[A]\r\nk=7\r\nm=seen\r\n"));
    }

    void manyKeysAreWrittenWithOneReplacementOrNotAtAll()
    {
        TIniFile ini = givenFile("[A]\r\nk=1\r\n");
        // The entries are applied in order, so the last one, which names k again in other letters,
        // turns the 2 into 5. The key n goes after k in section A although section B was added
        // before it.
        ini.WriteStrings({{"A", "k", "2"}, {"B", "m", "ž"}, {"A", "n", "4"}, {"a", "K", "5"}});
        QCOMPARE(bytesOf(settingsFile()), QByteArray("[A]\r\nk=5\r\nn=4\r\n[B]\r\nm=\x9E\r\n"));

        // A failed write changes neither the file nor what the object holds.
        const QByteArray before = bytesOf(settingsFile());
        QVERIFY(QFile::setPermissions(settingsFile(), QFile::ReadOwner));
        QVERIFY_THROWS_EXCEPTION(Exception, ini.WriteStrings({{"A", "k", "9"}, {"C", "x", "1"}}));
        QCOMPARE(bytesOf(settingsFile()), before);
        // Had the object taken over the new values before the write succeeded, it would answer 9
        // here and 1 for x. It must go on with what the file really holds.
        QCOMPARE(ini.ReadString("A", "k", "-"), String("5"));
        QCOMPARE(ini.ReadString("C", "x", "-"), String("-"));
    }

    void aFailedWriteRaisesAndLeavesEverythingAsItWas_data()
    {
        QTest::addColumn<int>("sabotage");
        QTest::addColumn<QString>("reason");
        // Four of the reasons are the system's own error texts and expect English messages; the
        // two about a read-only file and a file too large come from the game.
        QTest::newRow("settings file is a folder") << int(SettingsFileIsAFolder) << "Is a directory";
        QTest::newRow("settings folder is a file") << int(SettingsFolderIsAFile) << "Not a directory";
        QTest::newRow("disk full") << int(DiskFull) << "File too large";
        QTest::newRow("folder not writable") << int(FolderNotWritable) << "Permission denied";
        QTest::newRow("read-only file, even for root") << int(ReadOnlyFile) << "The file is read-only";
        QTest::newRow("file too large to read") << int(TooLarge) << "The file is larger than the 32 MB the game reads";
    }

    void aFailedWriteRaisesAndLeavesEverythingAsItWas()
    {
        QFETCH(int, sabotage);
        QFETCH(QString, reason);
        // These are 26 bytes, below the limit of 64 set for the full disk, while the new value of
        // 200 characters is well above it.
        const QByteArray old = "; stary soubor\r\n[A]\r\nk=1\r\n";
        switch (sabotage) {
        case SettingsFileIsAFolder:
            QVERIFY(QDir().mkpath(settingsFile()));
            // The file inside shows whether a failed write cleared or replaced the folder standing
            // at the file's path.
            putBytes(settingsFile() + "/uvnitr", old);
            break;
        case SettingsFolderIsAFile: putBytes(folder(), old); break;
        // The file is written first and the obstacle added later, since both obstacles would get
        // in the way of preparing it.
        case DiskFull:
        case FolderNotWritable: givenFile(old); break;
        case ReadOnlyFile:
            givenFile(old);
            QVERIFY(QFile::setPermissions(settingsFile(), QFile::ReadOwner | QFile::ReadGroup));
            break;
        // The old text comes on top of a full cap of semicolons, so the file is 26 bytes too large
        // to be read.
        case TooLarge: givenFile(old + QByteArray(MaxSettingsFileBytes, ';')); break;
        }
        if (sabotage == FolderNotWritable) {
            if (::geteuid() == 0)
                QSKIP("Permissions do not stop root; the other rows cover the failure");
            // Read and search permission stay, so the old file can still be opened and the failure
            // comes from writing into the folder. It has to be set after the file is in place.
            QVERIFY(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner));
        }
        // Taken once the obstacle is in place and before the object exists, so that nothing the
        // object does can slip into it.
        const QByteArray before = snapshot(config());

        TIniFile ini("Default.vd2");
        rlimit savedLimit{};
        auto savedSignal = SIG_DFL;
        if (sabotage == DiskFull) {
            // A small file-size limit makes writing the temporary file fail the
            // way a full disk does, even for root.
            ::getrlimit(RLIMIT_FSIZE, &savedLimit);
            // Just the soft limit is lowered. The hard limit stays, so the process may raise the
            // soft one again without special rights.
            rlimit small = savedLimit;
            small.rlim_cur = 64;
            ::setrlimit(RLIMIT_FSIZE, &small);
            // A write past the limit sends this signal, which by default ends the process. When it
            // is ignored, the write fails with an error that the code can report.
            savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        }
        String message;
        try {
            ini.WriteString("A", "k", String(200, 'x'));
        } catch (const Exception& e) {
            message = e.Message();
        }
        // The limit holds for every file the process writes, the test log included, so it must be
        // lifted before any check reports or returns.
        if (sabotage == DiskFull) {
            ::setrlimit(RLIMIT_FSIZE, &savedLimit);
            std::signal(SIGXFSZ, savedSignal);
        }

        QCOMPARE(QString::fromStdString(message), "Unable to write to " + settingsFile() + ".\r" + reason);
        // Compares the whole configuration folder, so a temporary file left behind or a folder
        // newly made fails the test as surely as a changed setting.
        QCOMPARE(snapshot(config()), before);
    }

    void writesLeaveOnlyTheSettingsFileBehind()
    {
        TIniFile ini("Default.vd2");
        for (int i = 0; i < 5; ++i)
            ini.WriteString("A", "k" + IntToStr(i), IntToStr(i));
        // Hidden and system entries are listed too, so neither a temporary file nor a lock file
        // may remain after the five saves.
        QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"Default.vd2"});
    }

    void aLinkedSettingsFileStaysALink()
    {
        // The target lies outside the settings folder, so the save has to follow the link to
        // another folder.
        const QString target = config() + "/spolecne.ini";
        putBytes(target, "[A]\r\nk=1\r\n");
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(QFile::link(target, settingsFile()));

        TIniFile("Default.vd2").WriteString("A", "k", "2");
        // Putting a new file in place of the link would leave the right content under the settings
        // name but cut it off from the shared target; the two checks together rule that out.
        QVERIFY(QFileInfo(settingsFile()).isSymLink());
        QCOMPARE(bytesOf(target), QByteArray("[A]\r\nk=2\r\n"));
    }

    void permissionsAreKeptOrFollowTheUmask()
    {
        // The umask belongs to the process, so it is put back right after the write and before any
        // check can leave the test.
        const mode_t savedMask = ::umask(027);
        TIniFile ini("Default.vd2");
        ini.WriteString("A", "k", "1");
        ::umask(savedMask);
        // A new file's usual 0666 without the bits of 027 gives 0640. The folder would get 0750 by
        // the same rule, but it is expected to be closed to everyone except its owner.
        QCOMPARE(permissionsOf(settingsFile()), 0640);
        QCOMPARE(permissionsOf(folder()), 0700);

        // An unusual mode is used because neither the umask nor a private temporary file would
        // give 0604 by chance. It can only be there after the save if it was carried over.
        QVERIFY(::chmod(QFile::encodeName(settingsFile()).constData(), 0604) == 0);
        ini.WriteString("A", "k", "2");
        QCOMPARE(permissionsOf(settingsFile()), 0604);
    }
};

// Runs with a core application, so no display is needed. The class is declared in a source file,
// so its generated meta-object code has to be included below.
QTEST_GUILESS_MAIN(IniFileTest)
#include "test_inifile.moc"
