// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The level scenes: the six stories byte for byte, the clock stopped while a
// story is told, the order of the sound requests in story and in quick game,
// each level's pictures, the player's own pictures left alone, and a level
// picture that cannot be loaded.
#include "GameDriving.h"
#include "MessageCheck.h"
#include "Peers.h"
#include "PreparedPictures.h"
#include "StoryTexts.h"
#include "SoundRecorder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Runs the level handlers on the form a GameFixture holds and checks what they leave: message
// boxes, sound requests, timers, picture paths and pictures. Scenes are mostly started by
// runScene; two tests let a tick at time zero move the game on instead. Boxes are recorded by the
// fixture, whose whileOpen callback lets a test look at the timers and move time on while a box
// stands open. Level, Cas and the Cesta paths are globals that the tests share with the game.
// Tests that damage picture files first make an ImgCopy, which works because the game's picture
// paths are relative to the working folder.
Q_DECLARE_METATYPE(std::vector<ExpectedLine>)

namespace {

// The music and the stop request carry SND_LOOP, the level's own sound does not and plays once.
const SoundRequest Stop{"null", SND_ASYNC | SND_LOOP};
const SoundRequest Music{".\\snd\\music.wav", SND_ASYNC | SND_LOOP};
const SoundRequest LevelSound{".\\snd\\level.wav", SND_ASYNC};

// Calls the click handler itself with its button as sender, so a scene can be run in the middle of
// a game, whatever the state of the button. A level outside 1 to 6 does nothing.
void runScene(TForm1& f, int level)
{
    switch (level) {
    case 1: f.btnLevel1Click(f.btnLevel1); break;
    case 2: f.btnLevel2Click(f.btnLevel2); break;
    case 3: f.btnLevel3Click(f.btnLevel3); break;
    case 4: f.btnLevel4Click(f.btnLevel4); break;
    case 5: f.btnLevel5Click(f.btnLevel5); break;
    case 6: f.btnLevel6Click(f.btnLevel6); break;
    }
}

// The picture that the file gives, loaded the way the game loads it.
QImage pictureOf(TForm1& f, const String& path)
{
    // Loading through a TImage puts the file through the same steps as the game's own pictures, so
    // the results can be compared with ==. The probe lives only for this call; the QImage is
    // returned by value.
    TImage probe(&f, "probe");
    probe.Picture.LoadFromFile(path);
    return PlatformSide::data(&probe)->picture();
}

// A copy of the game's img folder in a folder of its own, which becomes the
// working folder while the object lives.
class ImgCopy {
public:
    // The source is taken from the working folder at this moment, so the object has to be made
    // while that is still the folder holding the game's img.
    ImgCopy()
    {
        const QDir source(QDir::current().filePath(QStringLiteral("img")));
        QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // The path below img is kept: img/level2/Vodnak.jpg lands at img/level2/Vodnak.jpg in
            // the temporary folder.
            const QString target = dir_.filePath(QStringLiteral("img/") + source.relativeFilePath(file));
            // QFile::copy makes no folders, so the target's folder must be there first; mkpath
            // also succeeds when it already exists.
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(file, target);
        }
        previous_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
    }
    // This body runs before dir_ is destroyed, so the process has left the temporary folder by the
    // time QTemporaryDir removes it. Windows refuses to remove a folder that is some process's
    // working folder.
    ~ImgCopy() { QDir::setCurrent(previous_); }
    QString path(const char* relative) const { return dir_.filePath(QString::fromLatin1(relative)); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data is not a test itself: it fills
// the rows with which its namesake is then run, once per row.
class ScenesTest : public QObject {
    Q_OBJECT

private slots:
    // The two numbers after a text are its blanks before and after: " tam hospoda je poslední   "
    // has 1 and 3. They make it visible when an editor strips or adds a blank at the end of a
    // line.
    void eachSceneTellsItsStoryByteForByte_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<std::vector<ExpectedLine>>("lines");
        QTest::newRow("level 1") << 1
                                 << std::vector<ExpectedLine>{
                                        {" Bumbal v poušti krutě pil, ", 1, 1},
                                        {" tam hospoda je poslední   ", 1, 3},
                                        {" -avšak, když se rozední,  ", 1, 2},
                                        {"   on Vodnaka zahlédl!   ", 3, 3},
                                        {"Tuplák patnáctky oklopil  ", 0, 2},
                                        {"   a svého osla vyvedl,     ", 3, 5},
                                        {"    pak nastal lítý boj... ", 4, 1},
                                    };
        QTest::newRow("level 2") << 2
                                 << std::vector<ExpectedLine>{
                                        {"    A po prvním vítězství   ", 4, 3},
                                        {"     Vodnaka honil dál.   ", 5, 3},
                                        {"    Strašnými sodomismy     ", 4, 5},
                                        {"     nepřítele častoval!    ", 5, 4},
                                        {"(např. Staneš se udušeným,  ", 0, 2},
                                        {"   po orálu s oslem mým!)    ", 3, 4},
                                    };
        QTest::newRow("level 3") << 3
                                 << std::vector<ExpectedLine>{
                                        {"           Druhý boj byl také hladký.   ", 11, 3},
                                        {" Bumbal: \"Cos tu čekal, nějaký spratky? ", 1, 1},
                                        {"              Bojuj trochu jako muž!\"   ", 14, 3},
                                        {" Vodnak: \"Neboj přituhovat bude už...\"", 1, 0},
                                        {" Bumbal: \"Doprdele to je zima!           ", 1, 11},
                                        {"          Když né ty, sklátí mě rýma.\"   ", 10, 3},
                                    };
        QTest::newRow("level 4") << 4
                                 << std::vector<ExpectedLine>{
                                        {" Bumbal: \"Všeobecně směrem tvým, ", 1, 1},
                                        {"              já převelice bzdím! ", 14, 1},
                                        {"      Teď zas mlha před tím mráz, ", 6, 1},
                                        {"        zřím jen stěží svůj ocas...\"", 8, 0},
                                    };
        QTest::newRow("level 5") << 5
                                 << std::vector<ExpectedLine>{
                                        {"       Bumbal: \"Kam vedeš mě to zas?     ", 7, 5},
                                        {"            Zář hvězd a Slunce jas!?\"     ", 12, 5},
                                        {" Vodnak: \"Jen ty seš na té kráse kaz! ", 1, 1},
                                        {"           Držíš se mě jak slizský plaz.  ", 11, 2},
                                        {"           Ale teď už VEM TĚ ĎAS!\"       ", 11, 7},
                                    };
        QTest::newRow("level 6") << 6
                                 << std::vector<ExpectedLine>{
                                        {"      Vodnak: \"Dobrá!  ", 6, 2},
                                        {" Nyní poznáš co znamená, ", 1, 1},
                                        {"   zloba Pyje a zloba má!", 3, 0},
                                        {" Tu smrtelníček nepřežije!\"", 1, 0},
                                        {"   Bumbal: \"Smrtelníček? ", 3, 1},
                                        {"       Vždyť co vypiju já, ", 7, 1},
                                        {"   to celé lidstvo nevypije!\"", 3, 0},
                                    };
    }

    void eachSceneTellsItsStoryByteForByte()
    {
        QFETCH(int, level);
        QFETCH(std::vector<ExpectedLine>, lines);
        // Two steps tie the box to the rows: the story text is held against the lines here, then
        // the box against the story text below. The last comparison takes the whole list of
        // messages, so a second box would fail too.
        CheckMessage(StoryMessage(level), lines);
        GameFixture game;
        runScene(game.form(), level);
        QCOMPARE(game.dialogs.messages(), std::vector<String>{StoryMessage(level)});
    }

    void aStoryStopsTheClockAndTheSoundsComeInOrder_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<std::vector<SoundRequest>>("beforeClosing");
        QTest::addColumn<std::vector<SoundRequest>>("afterClosing");
        using Requests = std::vector<SoundRequest>;
        // Level 1 keeps the menu music playing under its story.
        QTest::newRow("level 1, sound") << 1 << true << Requests{} << Requests{Stop, LevelSound};
        QTest::newRow("level 1, no sound") << 1 << false << Requests{} << Requests{Stop};
        // afterClosing is the whole record, not just what closing the box added. Level 3 with
        // sound has {Music} while the box is open and {Music, Stop, LevelSound} afterwards;
        // without sound only the stop request is left.
        for (int level = 2; level <= 6; ++level) {
            QTest::addRow("level %d, sound", level)
                << level << true << Requests{Music} << Requests{Music, Stop, LevelSound};
            QTest::addRow("level %d, no sound", level) << level << false << Requests{} << Requests{Stop};
        }
    }

    void aStoryStopsTheClockAndTheSoundsComeInOrder()
    {
        QFETCH(int, level);
        QFETCH(bool, soundOn);
        QFETCH(std::vector<SoundRequest>, beforeClosing);
        QFETCH(std::vector<SoundRequest>, afterClosing);
        GameFixture game;
        TForm1& f = game.form();
        f.CheckBoxZvuk->SetChecked(soundOn);
        // Started as a quick game so that play is reached without a story. The box is unticked
        // right after, so that the scene under test does tell one.
        StartGame(game, true);
        f.CheckBoxRR->SetChecked(false);
        // Just over one second, so the countdown has gone from 20 to 19 and the clock is known to
        // have been running before the scene.
        game.advance(1050);
        Level = level;
        const String caption = f.Caption();
        const int mug = f.Tuplak->Left();
        bool clockStopped = false;
        std::vector<SoundRequest> heard;
        // The callback only notes what it sees. A QVERIFY in here would leave just the lambda and
        // the test would run on, so the checks come after runScene.
        game.dialogs.whileOpen = [&](const RecordingDialogs::Box&) {
            clockStopped = !f.Timer1->Enabled() && !f.Casovac->Enabled();
            heard = game.sounds.requests;
            Place(f.Pito1, 545, 100); // a drink that would pull the mug if the game ran
            // Five seconds under the open box would take Cas from 19 to 14 if the countdown still
            // ran.
            game.advance(5000);
        };

        runScene(f, level);

        // clockStopped starts as false, so this also fails when no box was opened at all.
        QVERIFY(clockStopped);
        QCOMPARE(heard, beforeClosing);
        QCOMPARE(game.sounds.requests, afterClosing);
        QCOMPARE(Cas, 19);
        QCOMPARE(f.Caption(), caption);
        QCOMPARE(f.Tuplak->Left(), mug);
        QVERIFY(f.Timer1->Enabled() && f.Casovac->Enabled());
    }

    void inAQuickGameNoStoryIsToldAndTheClockIsLeftAsItIs_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("clockRunning");
        for (int level = 1; level <= 6; ++level) {
            QTest::addRow("level %d, clock running", level) << level << true;
            QTest::addRow("level %d, clock stopped", level) << level << false;
        }
    }

    void inAQuickGameNoStoryIsToldAndTheClockIsLeftAsItIs()
    {
        QFETCH(int, level);
        QFETCH(bool, clockRunning);
        GameFixture game;
        TForm1& f = game.form();
        f.CheckBoxRR->SetChecked(true);
        // Both states are set by hand: a handler that started the clock would fail the stopped
        // row, one that stopped it the running row.
        f.Timer1->SetEnabled(clockRunning);
        f.Casovac->SetEnabled(clockRunning);
        // Drops the requests made up to here, so that the comparison sees only the scene's own.
        game.sounds.clear();

        runScene(f, level);

        QVERIFY(game.dialogs.boxes.empty());
        // Only level 1 sends the stop request, which ends the menu music; later
        // levels leave a shot's sound playing.
        QCOMPARE(game.sounds.requests, level == 1 ? std::vector<SoundRequest>{Stop} : std::vector<SoundRequest>{});
        QCOMPARE(f.Timer1->Enabled(), clockRunning);
        QCOMPARE(f.Casovac->Enabled(), clockRunning);
    }

    void eachSceneLoadsItsLevelsPictures_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("drinksLoaded");
        // A level fills as many drinks as its number, up to the five there are: level 3 fills
        // Pito1 to Pito3, levels 5 and 6 all five.
        for (int level = 1; level <= 6; ++level)
            QTest::addRow("level %d", level) << level << std::min(level, 5);
    }

    void eachSceneLoadsItsLevelsPictures()
    {
        QFETCH(int, level);
        QFETCH(int, drinksLoaded);
        GameFixture game;
        TForm1& f = game.form();
        f.CheckBoxRR->SetChecked(true);
        TGIFImage* drinks[] = {f.Pito1, f.Pito2, f.Pito3, f.Pito4, f.Pito5};
        // Emptied first, so that a sprite loaded before the scene cannot pass for one the scene
        // loaded.
        for (TGIFImage* drink : drinks) {
            drink->LoadFromFile(".\\img\\menu.jpg"); // no GIF: the sprite is emptied
            QVERIFY(drink->Empty());
        }

        runScene(f, level);

        // The villain, the hero and the background have a file per level, such as
        // .\img\level2\Vodnak.jpg; the drink and the mug use the same file on all levels.
        const String folder = ".\\img\\level" + IntToStr(level) + "\\";
        QCOMPARE(CestaVodnak, folder + "Vodnak.jpg");
        QCOMPARE(CestaBumbal, folder + "Bumbal.jpg");
        QCOMPARE(CestaPozadi, folder + "Pozadi.jpg");
        QCOMPARE(CestaPito, String(".\\img\\Pito.gif"));
        QCOMPARE(CestaTuplak, String(".\\img\\Tuplak.gif"));
        QVERIFY(PlatformSide::data(f.Vodnak)->picture() == pictureOf(f, CestaVodnak));
        QVERIFY(PlatformSide::data(f.Bumbal)->picture() == pictureOf(f, CestaBumbal));
        QVERIFY(PlatformSide::data(f.Pozadi)->picture() == pictureOf(f, CestaPozadi));
        // Shows that the picture really changed with the level. Level 1 is left out because there
        // both sides are the same file.
        if (level > 1)
            QVERIFY(PlatformSide::data(f.Vodnak)->picture() != pictureOf(f, ".\\img\\level1\\Vodnak.jpg"));
        // The index counts from 0, so on level 2 the drinks at 0 and 1 are filled and those at 2
        // to 4 stay empty.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(drinks[i]->Empty(), i >= drinksLoaded);
        QVERIFY(!f.Tuplak->Empty());
        QVERIFY(!f.Vodnak->Visible() && !f.Pito1->Visible()); // a scene shows nothing itself
    }

    // With own pictures in use the scene still tells its story and sends its sounds, but loads
    // none of the level's pictures. Pito1 shows it: emptied beforehand, it stays empty, though
    // level 4 would otherwise fill it.
    void thePlayersOwnPicturesStayForEveryLevel()
    {
        GameFixture game;
        TForm1& f = game.form();
        const QImage own = UseOwnPictures(f);
        f.Pito1->LoadFromFile(".\\img\\menu.jpg"); // no GIF: the sprite is emptied
        game.sounds.clear();

        runScene(f, 4);

        QCOMPARE(game.dialogs.messages(), std::vector<String>{StoryMessage(4)});
        QCOMPARE(game.sounds.requests, (std::vector<SoundRequest>{Music, Stop, LevelSound}));
        QCOMPARE(CestaVodnak, String("./img/vlastni/vodnak.jpg"));
        QVERIFY(PlatformSide::data(f.Vodnak)->picture() == own);
        QVERIFY(f.Pito1->Empty());
    }

    void aLevelPictureThatCannotBeLoadedIsReportedWhileTheClockStandsStill_data()
    {
        QTest::addColumn<bool>("quick");
        QTest::newRow("quick game") << true;
        QTest::newRow("with the story") << false;
    }

    void aLevelPictureThatCannotBeLoadedIsReportedWhileTheClockStandsStill()
    {
        QFETCH(bool, quick);
        GameFixture game;
        TForm1& f = game.form();
        // Only the copy is damaged. It is declared after the fixture and so destroyed first, which
        // puts the working folder back before the form goes.
        ImgCopy img;
        // Two kinds of failure in one scene: the villain's file is missing, the background's is
        // there but holds no picture.
        QVERIFY(QFile::remove(img.path("img/level2/Vodnak.jpg")));
        QFile broken(img.path("img/level2/Pozadi.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("not a picture at all");
        broken.close();

        StartGame(game, quick);
        game.advance(50);
        // Kept to show further down that a failed load leaves the picture that was there before.
        const QImage levelOneVillain = PlatformSide::data(f.Vodnak)->picture();
        Cas = 0;
        struct Seen {
            bool clockStopped;
            int level;
            int cas;
        };
        std::vector<Seen> seen;
        game.dialogs.whileOpen = [&](const RecordingDialogs::Box& box) {
            // With the story told, its box comes through here as well; only the error boxes are to
            // be counted.
            if (!box.error)
                return;
            // Three seconds pass under each error box with Cas at 0. A running clock would find
            // the time up again and move on once more, which Level and Cas noted below would show.
            game.advance(3000);
            seen.push_back({!f.Timer1->Enabled() && !f.Casovac->Enabled(), Level, Cas});
        };

        Tick(game); // the tick finds the time up: on to level 2

        const std::vector<String> errors = game.dialogs.errors();
        // The size is checked before errors[0] is read. The casts are there because QCOMPARE wants
        // the same type on both sides.
        QCOMPARE(errors.size(), size_t(2)); // the villain and the background
        // rfind from position 0 that yields 0 means "starts with"; the rest of the message is left
        // open.
        QVERIFY(errors[0].rfind("Cannot open file", 0) == 0);
        QCOMPARE(seen.size(), size_t(2));
        for (const Seen& s : seen) {
            QVERIFY(s.clockStopped);
            QCOMPARE(s.level, 2);
            QCOMPARE(s.cas, 0);
        }
        QCOMPARE(game.dialogs.messages().size(), quick ? size_t(0) : size_t(1));
        // The rest of the scene was loaded and the level began.
        QVERIFY(PlatformSide::data(f.Bumbal)->picture() == pictureOf(f, ".\\img\\level2\\Bumbal.jpg"));
        QVERIFY(!f.Pito2->Empty());
        QVERIFY(PlatformSide::data(f.Vodnak)->picture() == levelOneVillain);
        QCOMPARE(Level, 2);
        // Level 2 starts with 30 seconds, and two seconds of play below bring it to 28.
        QCOMPARE(Cas, 30);
        QVERIFY(f.Timer1->Enabled() && f.Casovac->Enabled());

        game.advance(2000);
        QCOMPARE(Level, 2); // never advanced twice
        QCOMPARE(Cas, 28);
        QCOMPARE(game.dialogs.errors().size(), size_t(2));
    }

    // While a level is played the next one's pictures are made ready, off the
    // frame tick: its start takes them decoded and scaled for the zoom, so
    // that nothing is decoded or scaled when it begins; a file that changed
    // after it was made ready shows what it holds now.
    void theNextLevelsPicturesAreReadyBeforeItStarts()
    {
        GameFixture game;
        TForm1& f = game.form();
        ImgCopy img;
        f.SetZoom(2);
        QApplication::processEvents();
        // Clears whatever was made ready before, so that the counts below start from 0.
        DropPreparedPictures();
        StartGame(game, true);
        QCOMPARE(PreparedPictureCount(), 0); // nothing read in the handler
        // 999 and then 1 millisecond pin the moment down: nothing at 999, all three at 1000.
        game.advance(999);
        QCOMPARE(PreparedPictureCount(), 0); // nor in the level's first second
        game.advance(1);
        // Level 2's villain, hero and background; the drinks are not counted.
        QCOMPARE(PreparedPictureCount(), 3);
        // The worker must be done before the file is swapped. Otherwise it might read the new
        // background, and the case of outdated bytes would not be tested.
        FinishPreparedPictures(); // the worker's, at its lowest priority
        QVERIFY(QFile::remove(img.path("img/level2/Pozadi.jpg")));
        // QFile::copy does not overwrite, so the old file had to be removed first.
        QVERIFY(QFile::copy(img.path("img/level3/Pozadi.jpg"), img.path("img/level2/Pozadi.jpg")));

        Cas = 0;
        Tick(game); // on to level 2

        QCOMPARE(Level, 2);
        // The background is left out: its file changed, so it did not come from the prepared
        // pictures.
        for (TImage* image : {f.Vodnak, f.Bumbal}) {
            const PictureData& data = *PlatformSide::data(image);
            QVERIFY(!data.image.isNull()); // decoded, not waiting for a paint
            // A QImage's cacheKey changes when its contents do, so equal keys mean the scaled
            // picture was made from this very image and not from an earlier one.
            QVERIFY(data.zoomedFrom == data.image.cacheKey() && data.zoomedScale == 2.0);
            QCOMPARE(data.zoomed.size(), data.image.size() * 2);
        }
        // Three were ready and two were taken, so one is left.
        QCOMPARE(PreparedPictureCount(), 1); // the background's old bytes, not taken
        QVERIFY(PlatformSide::data(f.Vodnak)->picture() == pictureOf(f, ".\\img\\level2\\Vodnak.jpg"));
        QVERIFY(PlatformSide::data(f.Bumbal)->picture() == pictureOf(f, ".\\img\\level2\\Bumbal.jpg"));
        QVERIFY(PlatformSide::data(f.Pozadi)->picture() == pictureOf(f, ".\\img\\level3\\Pozadi.jpg"));
        // Without this, a level 1 background left standing could pass if it equalled level 3's.
        QVERIFY(PlatformSide::data(f.Pozadi)->picture() != pictureOf(f, ".\\img\\level1\\Pozadi.jpg"));
        game.advance(1000); // and level 3's are made ready in turn
        // At least 3, as the background left over from level 2 may still be counted beside level
        // 3's pictures.
        QVERIFY(PreparedPictureCount() >= 3);
    }

    // The hero's file is missing, yet his image is shown with the rest and the clock counts from
    // 20 to 19: a failed load does not break off the start of the game.
    void aGameStartsEvenWhenALevelOnePictureIsMissing()
    {
        GameFixture game;
        TForm1& f = game.form();
        ImgCopy img;
        QVERIFY(QFile::remove(img.path("img/level1/Bumbal.jpg")));

        StartGame(game, true);

        QVERIFY(f.Vodnak->Visible() && f.Bumbal->Visible() && f.Pito1->Visible());
        QVERIFY(f.Timer1->Enabled() && f.Casovac->Enabled());
        game.advance(1000);
        QCOMPARE(Cas, 19);
    }
};

// The moc file is included below because a class with Q_OBJECT is defined in this .cpp file and
// not in a header.
QTEST_MAIN(ScenesTest)
#include "test_scenes.moc"
