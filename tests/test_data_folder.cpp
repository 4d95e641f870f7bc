// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the game finds its pictures and sounds: an installed prefix, the build
// folder, a prefix moved elsewhere, nothing at all; and relative paths read
// from that folder whatever the working folder is.
#include "DataFolder.h"
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The parent folders are made first because QFile creates a file but never its folder. The default
// content is a single byte, since the tests ask only whether a file exists and what it is called.
void makeFile(const QString& path, const QByteArray& content = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A data folder as the game ships it: img/ and snd/ with a file in each.
void makeData(const QString& folder)
{
    // The capital V matters: a later test asks for this file in other letter case and expects the
    // name as it is on disk.
    makeFile(folder + "/img/level1/Vodnak.jpg");
    makeFile(folder + "/snd/music.wav");
}

String str(const QString& s)
{
    return s.toStdString();
}

} // namespace

// Folder trees are built in temporary folders and the path functions are asked about them. No
// window is needed, so the program runs with a QCoreApplication only.
class DataFolderTest : public QObject {
    Q_OBJECT

private slots:
    void theDataFolderIsFoundFromWhereTheProgramLies_data()
    {
        QTest::addColumn<QString>("program");         // relative to a fresh folder
        QTest::addColumn<QString>("dataFromBin");     // as the build computed it
        QTest::addColumn<QStringList>("dataFolders"); // folders given img/ and snd/
        QTest::addColumn<QString>("buildNote");       // text of the note beside the program ("": none)
        QTest::addColumn<QStringList>("tried");       // the candidates, in order
        QTest::addColumn<QString>("found");           // "" when none holds the data

        // The second column is read from the program's own folder: "usr/bin" with
        // "../share/vodnak2" gives "usr/share/vodnak2".
        QTest::newRow("installed prefix") << "usr/bin/vodnak2"
                                          << "../share/vodnak2" << QStringList{"usr/share/vodnak2"} << ""
                                          << QStringList{"usr/share/vodnak2"} << "usr/share/vodnak2";
        QTest::newRow("prefix moved elsewhere")
            << "home/ja/hry/bin/vodnak2"
            << "../share/vodnak2" << QStringList{"home/ja/hry/share/vodnak2"} << ""
            << QStringList{"home/ja/hry/share/vodnak2"} << "home/ja/hry/share/vodnak2";
        QTest::newRow("games layout") << "usr/games/vodnak2"
                                      << "../share/games/vodnak2" << QStringList{"usr/share/games/vodnak2"} << ""
                                      << QStringList{"usr/share/games/vodnak2"} << "usr/share/games/vodnak2";
        QTest::newRow("program in games, data in share (the package)")
            << "usr/games/vodnak2"
            << "../share/vodnak2" << QStringList{"usr/share/vodnak2"} << "" << QStringList{"usr/share/vodnak2"}
            << "usr/share/vodnak2";
        // The installed place is tried first: "src/build" with "../share/vodnak2" gives
        // "src/share/vodnak2", which holds nothing. The note then leads to "src". Its line break
        // must not become part of the folder name.
        QTest::newRow("build folder") << "src/build/vodnak2"
                                      << "../share/vodnak2" << QStringList{"src"} << "@/src\n"
                                      << QStringList{"src/share/vodnak2", "src"} << "src";
        // Both folders hold data here, so only the order of the candidates decides.
        QTest::newRow("installed data wins over the build note")
            << "p/bin/vodnak2"
            << "../share/vodnak2" << QStringList{"p/share/vodnak2", "src"} << "@/src"
            << QStringList{"p/share/vodnak2", "src"} << "p/share/vodnak2";
        QTest::newRow("none found") << "opt/x/bin/vodnak2"
                                    << "../share/vodnak2" << QStringList{} << "" << QStringList{"opt/x/share/vodnak2"}
                                    << "";
        // A folder named by the note is listed as a candidate even when it does not exist; the
        // search for data rejects it later.
        QTest::newRow("build note naming a folder without data")
            << "b/vodnak2"
            << "../share/vodnak2" << QStringList{} << "@/gone" << QStringList{"share/vodnak2", "gone"} << "";
    }

    void theDataFolderIsFoundFromWhereTheProgramLies()
    {
        QFETCH(QString, program);
        QFETCH(QString, dataFromBin);
        QFETCH(QStringList, dataFolders);
        QFETCH(QString, buildNote);
        QFETCH(QStringList, tried);
        QFETCH(QString, found);

        QTemporaryDir dir;
        const QString root = dir.path();
        makeFile(root + "/" + program);
        for (const QString& folder : dataFolders)
            makeData(root + "/" + folder);
        // The note lies in the program's folder. The rows are written before the temporary folder
        // exists, so "@" marks where its path is put in now.
        if (!buildNote.isEmpty())
            makeFile(root + "/" + QFileInfo(program).path() + "/" + BuildTreeDataNote,
                buildNote.replace("@", root).toUtf8());

        const std::vector<String> candidates = DataFolderCandidates(str(root + "/" + program), str(dataFromBin));
        std::vector<String> expected;
        for (const QString& folder : tried)
            expected.push_back(str(root + "/" + folder));
        // The strings must match exactly, so a candidate has to come out with its ".." already
        // worked out, and in the order tried.
        QCOMPARE(candidates, expected);
        QCOMPARE(FirstDataFolder(candidates), found.isEmpty() ? String() : str(root + "/" + found));
    }

    void aDataFolderHoldsBothImgAndSnd()
    {
        QTemporaryDir dir;
        const String folder = str(dir.path());
        makeFile(dir.path() + "/img/menu.jpg");
        makeFile(dir.path() + "/snd"); // a file, not a folder
        // The name snd exists but is a file, so the folder is refused although img/ is in order.
        QCOMPARE(FirstDataFolder({folder}), String());
        // The file has to go first, because the folder snd cannot be made while a file of that
        // name is there.
        QVERIFY(QFile::remove(dir.path() + "/snd"));
        makeFile(dir.path() + "/snd/music.wav");
        QCOMPARE(FirstDataFolder({folder}), folder);
    }

    void theMessageNamesEveryFolderTried()
    {
        // The folders are listed one to a line, in the order given, which is the order of the
        // search.
        const String text = MissingDataMessage({"/opt/x/share/vodnak2", "/home/ja/vodnak2"});
        QCOMPARE(text,
            String("Vodnak 2 cannot find its pictures and sounds (the folders img and snd). It looked in:\n"
                   "/opt/x/share/vodnak2\n/home/ja/vodnak2\n"
                   "Install the game again, or start it from its build folder."));
    }

    void theRunningProgramKnowsWhereItLies()
    {
        QCOMPARE(QString::fromStdString(ExecutablePath()), QCoreApplication::applicationFilePath());
    }

    // On Windows the game's folder was its working folder: the game's own paths
    // and the player's relative paths both name files there.
    void relativePathsAreReadFromTheDataFolderWhereverTheGameStarted()
    {
        QTemporaryDir data;
        QTemporaryDir elsewhere;
        makeData(data.path());
        // The two folders hold the same name in different letter case. The working folder has the
        // exact spelling asked for below, so a lookup there would succeed and give the wrong file.
        makeFile(data.path() + "/img/vlastni/Pito.gif");
        makeFile(elsewhere.path() + "/img/vlastni/pito.gif"); // the working folder's own file is not taken
        // The working folder belongs to the whole process, so it is kept here and put back at the
        // end, before the temporary folder is deleted.
        const QString old = QDir::currentPath();
        QDir::setCurrent(elsewhere.path());
        // The slash at the end is deliberate: the folder is expected back without it, so joined
        // paths get a single slash.
        SetDataFolder(str(data.path() + "/"));

        QCOMPARE(QString::fromStdString(CurrentDataFolder()), data.path());
        // Backslashes become slashes, and each part takes the spelling found on disk: "LEVEL1"
        // gives "level1" and "vodnak.jpg" gives "Vodnak.jpg".
        QCOMPARE(ResolvePath(".\\img\\LEVEL1\\vodnak.jpg"), str(data.path() + "/img/level1/Vodnak.jpg"));
        QCOMPARE(ResolvePath(".\\snd\\music.wav"), str(data.path() + "/snd/music.wav"));
        QCOMPARE(ResolvePath("./img/vlastni/pito.gif"), str(data.path() + "/img/vlastni/Pito.gif"));
        // A file that does not exist still gets a full path in the data folder, with its name as
        // written, so a later error can name it.
        QCOMPARE(ResolvePath("img/vlastni/chybi.gif"), str(data.path() + "/img/vlastni/chybi.gif"));
        const String absolute = str(elsewhere.path() + "/img/vlastni/PITO.GIF");
        // An absolute path is not moved into the data folder, but its letter case is still matched
        // to the disk: "PITO.GIF" gives "pito.gif".
        QCOMPARE(ResolvePath(absolute), str(elsewhere.path() + "/img/vlastni/pito.gif"));

        SetDataFolder("");
        // The result is relative again, with the leading "./" dropped, and names the file in the
        // working folder, which is still the other temporary one.
        QCOMPARE(ResolvePath("./img/vlastni/pito.gif"), String("img/vlastni/pito.gif"));
        QDir::setCurrent(old);
    }
};

QTEST_GUILESS_MAIN(DataFolderTest)
#include "test_data_folder.moc"
