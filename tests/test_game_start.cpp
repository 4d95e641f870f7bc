// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Start": the settings saved, the menu cleared away, the level-1 scene, then
// the play field and the running clock.
#include "GameDriving.h"
#include "StoryTexts.h"
#include "SoundRecorder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace {

// Drives the form with real clicks and key presses, then checks what a start leaves behind:
// visible controls, timers, cursor, sound requests, dialog boxes and settings bytes. Each test
// builds its own GameFixture, takes the form from it, prepares the menu state and starts a game by
// clicking btnPrvni or through StartGame. The helper lists split the form into menu and play
// field, so one check covers a whole group. The order of events is read from the recorded sounds
// and from a callback that runs while a box is open.
const SoundRequest Stop{"null", SND_ASYNC | SND_LOOP};
const SoundRequest LevelSound{".\\snd\\level.wav", SND_ASYNC};

// Leaves out imgMenu, which must stay visible under the story while everything in this list is
// already hidden.
std::vector<TControl*> menuControls(TForm1& f)
{
    return {f.LabelCesty, f.btnNahrat, f.VodnakEdit, f.BumbalEdit, f.PitoEdit, f.PozadiEdit, f.TuplakEdit, f.btnVlastni,
        f.btnKonec, f.btnMlhovar, f.btnHelp, f.btnSkore, f.btnZnovu, f.Memo, f.MlhovarMemo, f.MemoHelp, f.btnPrvni,
        f.rbtnNepic, f.rbtnMalej, f.rbtnStredni, f.rbtnVelkej, f.rbtnNorek, f.LabelObtiznost, f.LabelSkore,
        f.LabelSkore1, f.LabelSkore2, f.LabelSkore3, f.LabelSkore4, f.LabelSkore5, f.LabelSName1, f.LabelSName2,
        f.LabelSName3, f.LabelSName4, f.LabelSName5, f.LabelSObtiz1, f.LabelSObtiz2, f.LabelSObtiz3, f.LabelSObtiz4,
        f.LabelSObtiz5, f.CheckBoxRR, f.CheckBoxZvuk};
}

// Holds Pito1 alone of the five Pito sprites, because the other four must still be hidden when a
// game starts.
std::vector<TControl*> playField(TForm1& f)
{
    return {f.Vodnak, f.Bumbal, f.Pito1, f.Tuplak, f.Pozadi};
}

// Not the opposite of allVisible: with one control shown and one hidden, this gives true and
// allVisible gives false. "All hidden" is therefore written !anyVisible(...). An empty list gives
// false.
bool anyVisible(const std::vector<TControl*>& controls)
{
    for (TControl* c : controls)
        if (c->Visible())
            return true;
    return false;
}

enum Unwritable { FolderIsAFile, ReadOnlyFile, Fifo, FileIsAFolder };

bool allVisible(const std::vector<TControl*>& controls)
{
    for (TControl* c : controls)
        if (!c->Visible())
            return false;
    return true;
}

} // namespace

class GameStartTest : public QObject {
    Q_OBJECT

private slots:
    void aQuickGameSavesClearsTheMenuAndStartsAtOnce()
    {
        GameFixture game;
        TForm1& f = game.form();
        for (TControl* c : menuControls(f))
            c->Show(); // every panel open at once: all of it goes
        f.VodnakEdit->SetText("./typed/but/not/taken.jpg");
        // Checked, the start tells no story, so no box at all may open. The next test leaves it
        // alone and gets the story.
        f.CheckBoxRR->SetChecked(true);
        // Drops whatever was requested during the setup, since the comparison below expects the
        // exact list of requests.
        game.sounds.clear();

        QTest::mouseClick(WidgetOf(f.btnPrvni), Qt::LeftButton);

        QVERIFY(game.dialogs.boxes.empty());
        QCOMPARE(game.sounds.requests, std::vector<SoundRequest>{Stop}); // the menu music ends
        // Guards the list itself: a control dropped from it by mistake would otherwise weaken the
        // next check unnoticed.
        QCOMPARE(menuControls(f).size(), size_t(41));
        QVERIFY(!anyVisible(menuControls(f)));
        QVERIFY(!f.imgMenu->Visible());
        QVERIFY(allVisible(playField(f)));
        QVERIFY(!anyVisible({f.Pito2, f.Pito3, f.Pito4, f.Pito5, f.SkoreEdit, f.btnDalsi}));
        QCOMPARE(Screen->Cursor(), TCursor(1));
        QVERIFY(f.Timer1->Enabled() && f.Casovac->Enabled());
        const String settings = Win1250ToUtf8(game.settingsBytes());
        QVERIFY(settings.find("[RychlaHra]") != String::npos);
        QVERIFY(settings.find("CestyKObrazkum") == String::npos); // typed paths are not saved
        QCOMPARE(Level, 1);
        QCOMPARE(Cas, 20);
        QCOMPARE(Body, 0);
    }

    void aStoryIsToldOverTheBareMenuPictureBeforeThePlayFieldComes()
    {
        GameFixture game;
        TForm1& f = game.form();
        game.sounds.clear();
        bool bareMenuPicture = false;
        bool clockStopped = false;
        // Starts at the value the cursor has after the start, not crArrow, so the check below
        // fails if the callback never runs. The two flags start at false for the same reason.
        TCursor cursor = 1;
        // Only records what it sees. A QVERIFY in here would return from the lambda alone, and the
        // test would carry on.
        game.dialogs.whileOpen = [&](const RecordingDialogs::Box&) {
            bareMenuPicture = f.imgMenu->Visible() && !anyVisible(menuControls(f)) && !anyVisible(playField(f));
            clockStopped = !f.Timer1->Enabled() && !f.Casovac->Enabled();
            cursor = Screen->Cursor();
        };

        QTest::mouseClick(WidgetOf(f.btnPrvni), Qt::LeftButton);

        QCOMPARE(game.dialogs.messages(), std::vector<String>{StoryMessage(1)});
        QVERIFY(bareMenuPicture);
        QVERIFY(clockStopped);
        QCOMPARE(cursor, crArrow);
        // The menu music played on under the story; then it stops and the level sound plays.
        QCOMPARE(game.sounds.requests, (std::vector<SoundRequest>{Stop, LevelSound}));
        QVERIFY(allVisible(playField(f)) && !f.imgMenu->Visible());
        QCOMPARE(Screen->Cursor(), TCursor(1));
        QVERIFY(f.Timer1->Enabled() && f.Casovac->Enabled());
    }

    void withThePlayersOwnPicturesTheStartLoadsNone()
    {
        GameFixture game;
        TForm1& f = game.form();
        const QImage own = UseOwnPictures(f);

        StartGame(game, true);

        QVERIFY(f.Vodnak->Visible());
        QVERIFY(PlatformSide::data(f.Vodnak)->picture() == own);
        QCOMPARE(CestaVodnak, String("./img/vlastni/vodnak.jpg"));
    }

    // A settings file that cannot be written costs no game: the box says so
    // once, with the reason, the game starts, and what the file held stays.
    void startWithASettingsFileThatCannotBeWrittenStartsTheGame_data()
    {
        QTest::addColumn<int>("unwritable");
        QTest::addColumn<QString>("reason");
        QTest::newRow("settings folder is a file") << int(FolderIsAFile) << "Not a directory";
        QTest::newRow("read-only file") << int(ReadOnlyFile) << "The file is read-only";
        QTest::newRow("FIFO") << int(Fifo) << "Not a regular file";
        QTest::newRow("settings file is a folder") << int(FileIsAFolder) << "Is a directory";
    }

    void startWithASettingsFileThatCannotBeWrittenStartsTheGame()
    {
        QFETCH(int, unwritable);
        QFETCH(QString, reason);
        // Compared byte for byte in the read-only row, so even a changed line end would show.
        const std::string saved = "[NejlepsiSkore]\r\nPrvni=321\r\n[Vlastni]\r\nx=1\r\n";
        GameFixture game(1024, 768, saved);
        TForm1& f = game.form();
        const QString path = QString::fromStdString(game.settingsPath());
        const QString folder = QFileInfo(path).path();
        switch (unwritable) {
        case FolderIsAFile:
            // With a plain file in the folder's place, the settings path runs through something
            // that is not a directory.
            QVERIFY(QDir(folder).removeRecursively());
            QVERIFY(QFile(folder).open(QIODevice::WriteOnly));
            break;
        case ReadOnlyFile: QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther)); break;
        case Fifo:
            QVERIFY(QFile::remove(path));
            // mkfifo fails on an existing name, hence the removal first. Nothing reads this FIFO,
            // so a blocking open for writing would hang the test.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            break;
        case FileIsAFolder:
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkpath(path));
            break;
        }
        // Asks for the story, to show that the error box comes in addition to it and does not
        // replace it.
        f.CheckBoxRR->SetChecked(false);

        QTest::mouseClick(WidgetOf(f.btnPrvni), Qt::LeftButton);

        QCOMPARE(game.dialogs.errors(),
            std::vector<String>{"Unable to write to " + game.settingsPath() + ".\r" + reason.toStdString() + "."});
        QCOMPARE(game.dialogs.messages(), std::vector<String>{StoryMessage(1)});
        QVERIFY(allVisible(playField(f)));
        QVERIFY(f.Timer1->Enabled() && f.Casovac->Enabled());
        // The other rows have removed the original file, so only here is there content to compare.
        if (unwritable == ReadOnlyFile)
            QCOMPARE(game.settingsBytes(), saved);

        // Once in the run: the next game starts without a word.
        game.dialogs.clear();
        game.pressKey(Qt::Key_Escape);
        QVERIFY(f.btnPrvni->Visible());
        QTest::mouseClick(WidgetOf(f.btnPrvni), Qt::LeftButton);
        // Looks at errors only, because the story is told again in this second game.
        QVERIFY(game.dialogs.errors().empty());
        QVERIFY(f.Timer1->Enabled() && f.Casovac->Enabled());
    }
};

QTEST_MAIN(GameStartTest)
#include "test_game_start.moc"
