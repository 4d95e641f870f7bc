// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The three outcomes and the bonus screen: the texts byte for byte, sounds,
// the final caption, the name box or the bonus screen after a win, the end
// picture of the difficulty, the settings written on entering and on leaving
// the bonus screen, and the way back to the menu.
#include "GameDriving.h"
#include "MessageCheck.h"
#include "OutcomeTexts.h"
#include "SoundRecorder.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Runs the outcome handlers of the form on a quick game that lastLevel moves to level 6, then
// checks what the player would see, hear and find saved. The handlers open message boxes on their
// way, so watchBoxes copies the state of the clock, sounds and pictures at the moment a box is
// open, and the tests compare these copies apart from the state left after the handler returns.
// Body, Level, Cas, VysledneBody and BonusZobrazen are globals shared with the game; lastLevel
// writes two of them directly. It also deletes the settings file, so any later content comes from
// the outcome under test.
Q_DECLARE_METATYPE(std::vector<ExpectedLine>)

namespace {

// The flags are part of the expected request: SND_ASYNC lets the program go on while the sound
// plays, and only the music adds SND_LOOP.
const SoundRequest WinSound{".\\snd\\vyhra.wav", SND_ASYNC};
const SoundRequest LossSound{".\\snd\\prohra.wav", SND_ASYNC};
const SoundRequest Music{".\\snd\\music.wav", SND_ASYNC | SND_LOOP};

// The caption during a game, with two blanks before "Obtížnost". For "Malej píč", 12, 20 and 6 it
// ends in "Malej píč --- Body: 12 --- čas: 20 --- Level: 6".
String statusCaption(const String& difficulty, int body, int cas, int level)
{
    return "--- Vodnak 2 ---  Obtížnost: " + difficulty + " --- Body: " + IntToStr(body) + " --- čas: " + IntToStr(cas)
        + " --- Level: " + IntToStr(level);
}

// The value of a key in a settings file's text, "" when missing.
String iniValue(const std::string& bytes, const String& section, const String& key)
{
    // Decoded first, so that the search and the comparisons work on UTF-8, like the literals in
    // the tests.
    const String text = Win1250ToUtf8(bytes);
    size_t at = text.find("[" + section + "]");
    if (at == String::npos)
        return "";
    // In the last section no '[' follows and end is npos, the largest size_t, so the check "at >
    // end" below rejects nothing there. A '[' inside a value would count as the end of the
    // section.
    const size_t end = text.find('[', at + 1);
    // The leading "\n" ties the key to the start of a line, so a longer key that merely ends in
    // the same letters does not match.
    at = text.find("\n" + key + "=", at);
    if (at == String::npos || at > end)
        return "";
    // Skips the line break, the key and "=": for "Paty" that is 4 + 2 = 6 characters. An empty
    // value gives "", the same as a missing key.
    at += key.size() + 2;
    return text.substr(at, text.find_first_of("\r\n", at) - at);
}

// What the tests watch while a message box is open.
struct Snapshot {
    String text;
    // True only when Timer1 and Casovac are both off.
    bool clockStopped;
    // A copy of all requests recorded up to then, not just those made for this box.
    std::vector<SoundRequest> sounds;
    bool menuPicture;
    // Judged by Vodnak alone.
    bool playField;
};

// Replaces any earlier whileOpen hook. The hook keeps references to game and seen, so both must be
// alive whenever a box opens.
void watchBoxes(GameFixture& game, std::vector<Snapshot>& seen)
{
    TForm1& f = game.form();
    game.dialogs.whileOpen = [&game, &f, &seen](const RecordingDialogs::Box& box) {
        seen.push_back({box.text, !f.Timer1->Enabled() && !f.Casovac->Enabled(), game.sounds.requests,
            f.imgMenu->Visible(), f.Vodnak->Visible()});
    };
}

// A quick game in level 6 with the given score, ready for an outcome. The
// settings file that the start wrote is removed, so that every later write shows.
void lastLevel(GameFixture& game, int body)
{
    StartGame(game, true);
    // The removal fails if there is no file, so this also proves that the start wrote one. A
    // failed QVERIFY leaves only this helper; the calling test runs on with the failure recorded.
    QVERIFY(QFile::remove(QString::fromStdString(game.settingsPath())));
    // The game runs before the level and score are set, so nothing that happens in this time can
    // change them. Cas is not set here, which is why the tests read it instead of expecting a
    // fixed number.
    game.advance(1050);
    Level = 6;
    Body = body;
}

} // namespace

// Qt Test runs each _data slot to fill the rows for the test of the same name. The tests call the
// outcome handlers directly and use a real click only for "Další hru".
class OutcomesTest : public QObject {
    Q_OBJECT

private slots:
    void theOutcomeTextsAreByteForByte_data()
    {
        // Bytes, not a QString, so that the message reaches the check without being decoded on the
        // way.
        QTest::addColumn<QByteArray>("text");
        // Q_DECLARE_METATYPE above lets this vector be a column. The numbers in each line are its
        // blanks before and after the text: 12 and 1 in the first line of the win.
        QTest::addColumn<std::vector<ExpectedLine>>("lines");
        QTest::newRow("win") << QByteArray::fromStdString(WinMessage())
                             << std::vector<ExpectedLine>{
                                    {"            Bumbal: \"Vyhrál sem... ale to snad bylo jasné! ", 12, 1},
                                    {"                            Vždyť ať je noc, či býlý den      ", 28, 6},
                                    {"                              já jsem stále Mlhovar*.       ", 30, 7},
                                    {"                            Mně víra v pivo nevyhasne!\"      ", 28, 6},
                                    {"", 0, 0},
                                    {" *(Mlhovar - nejlepší jsou v oboru, programátorských notorů!)", 1, 0},
                                };
        QTest::newRow("loss") << QByteArray::fromStdString(LossMessage())
                              << std::vector<ExpectedLine>{
                                     {" Vodnak: \"No tak vidíš Bumbale, ", 1, 1},
                                     {"            chlastači maj namále! ", 12, 1},
                                     {"          Pouze toho nechám být, ", 10, 1},
                                     {"          kdo jen PITO bude pít!!! ", 10, 1},
                                     {"", 0, 0},
                                     {" Bumbal: \"Já mám pivas, vždyť to víš, ", 1, 1},
                                     {"              no a to je piva skrýš! ", 14, 1},
                                     {"              Z toho budu žíti jen, ", 14, 1},
                                     {"          než ty kluci z Mlhovar, ", 10, 1},
                                     {"                   neudělaj 3.díl. ", 19, 1},
                                     {"           Pak nastane soudný den! ", 11, 1},
                                     {"           Pak tě navždy pohřbí jíl... ", 11, 1},
                                 };
        QTest::newRow("draw") << QByteArray::fromStdString(DrawMessage())
                              << std::vector<ExpectedLine>{{"------------- Nerozhodně -------------", 0, 0}};
        QTest::newRow("bonus") << QByteArray::fromStdString(BonusMessage())
                               << std::vector<ExpectedLine>{{"--- - ----- Bonus ----- - ---", 0, 0}};
    }

    void theOutcomeTextsAreByteForByte()
    {
        QFETCH(QByteArray, text);
        QFETCH(std::vector<ExpectedLine>, lines);
        CheckMessage(text.toStdString(), lines);
    }

    void aLossStopsTheClockTellsAndGoesBackToTheMenu_data()
    {
        QTest::addColumn<bool>("soundOn");
        QTest::newRow("sound on") << true;
        QTest::newRow("sound off") << false;
    }

    void aLossStopsTheClockTellsAndGoesBackToTheMenu()
    {
        QFETCH(bool, soundOn);
        GameFixture game;
        TForm1& f = game.form();
        // Set before the start, so the whole game runs with this choice.
        f.CheckBoxZvuk->SetChecked(soundOn);
        lastLevel(game, 30);
        std::vector<Snapshot> seen;
        watchBoxes(game, seen);

        f.ProhraClick(f.Prohra);

        QCOMPARE(seen.size(), size_t(1));
        QCOMPARE(seen[0].text, LossMessage());
        QVERIFY(seen[0].clockStopped);
        QVERIFY(seen[0].playField); // told over the frozen play field
        // The copy taken in the box is compared, so sounds asked for on the way back to the menu
        // do not count.
        QCOMPARE(seen[0].sounds, soundOn ? std::vector<SoundRequest>{LossSound} : std::vector<SoundRequest>{});
        QVERIFY(f.btnPrvni->Visible() && !f.Vodnak->Visible());
        QCOMPARE(f.Caption(), String("--- Vodnak 2 ---"));
        QCOMPARE(Body, 0);
        QCOMPARE(Level, 1);
        QCOMPARE(Cas, 20);
        // No bytes means no write since lastLevel removed the file.
        QVERIFY(game.settingsBytes().empty()); // not saved
    }

    void aDrawTellsWithoutASoundAndGoesBackToTheMenu()
    {
        GameFixture game;
        TForm1& f = game.form();
        lastLevel(game, 30);
        std::vector<Snapshot> seen;
        watchBoxes(game, seen);

        f.NerozhodneClick(f.Nerozhodne);

        QCOMPARE(seen.size(), size_t(1));
        QCOMPARE(seen[0].text, DrawMessage());
        QVERIFY(seen[0].clockStopped);
        // Silent up to the box; the live list is left out, since the return to the menu comes
        // after it.
        QVERIFY(seen[0].sounds.empty());
        QVERIFY(f.btnPrvni->Visible());
        QCOMPARE(Body, 0);
        QCOMPARE(f.Tuplak->Left(), FieldV() + 300);
    }

    // The score must be strictly higher than the fifth: 5 against 4 asks for a name, 5 against 5
    // does not. With 0 against 0 a game without points stays out even of an empty table.
    void aWinIsComparedWithTheFifthRowOfTheTable_data()
    {
        QTest::addColumn<QString>("fifthBest");
        QTest::addColumn<int>("body");
        QTest::addColumn<bool>("nameEntry");
        QTest::newRow("nothing stored yet") << "0" << 5 << true;
        QTest::newRow("one more than the fifth") << "4" << 5 << true;
        QTest::newRow("equal to the fifth") << "5" << 5 << false;
        QTest::newRow("below the fifth") << "6" << 5 << false;
        QTest::newRow("no points") << "0" << 0 << false;
    }

    void aWinIsComparedWithTheFifthRowOfTheTable()
    {
        QFETCH(QString, fifthBest);
        QFETCH(int, body);
        QFETCH(bool, nameEntry);
        GameFixture game;
        TForm1& f = game.form();
        // The win compares with the caption of this label, so setting it is enough to choose the
        // fifth score.
        f.LabelSkore5->SetCaption(fifthBest.toStdString());
        lastLevel(game, body);
        std::vector<Snapshot> seen;
        watchBoxes(game, seen);

        f.VyhraClick(f.Vyhra);

        QCOMPARE(VysledneBody, body);
        QCOMPARE(f.Caption(), statusCaption("Malej píč", body, Cas, 6));
        QVERIFY(!f.Timer1->Enabled() && !f.Casovac->Enabled());
        QVERIFY(!seen.empty());
        QCOMPARE(seen[0].text, WinMessage());
        QVERIFY(seen[0].clockStopped && seen[0].playField);
        QCOMPARE(seen[0].sounds, std::vector<SoundRequest>{WinSound});
        QCOMPARE(f.SkoreEdit->Visible(), nameEntry);
        if (nameEntry) {
            // The bonus message waits until the name is entered, and so does the saving.
            QCOMPARE(seen.size(), size_t(1));
            QVERIFY(f.Vodnak->Visible() && !f.btnDalsi->Visible()); // the field stays while the name is typed
            QVERIFY(game.settingsBytes().empty());
        } else {
            // With no name to wait for, the same call goes on to the bonus screen and opens its
            // box.
            QCOMPARE(seen.size(), size_t(2));
            QCOMPARE(seen[1].text, BonusMessage());
            QVERIFY(f.btnDalsi->Visible());
        }
    }

    void aWinWithTheSoundOffIsSilent()
    {
        GameFixture game;
        TForm1& f = game.form();
        f.CheckBoxZvuk->SetChecked(false);
        lastLevel(game, 5);
        // Drops whatever the start asked for, so the list holds the win's requests alone.
        game.sounds.clear();
        f.VyhraClick(f.Vyhra);
        QVERIFY(game.sounds.requests.empty());
        // The name box proves that the win ran, so the silence is not that of a handler that did
        // nothing.
        QVERIFY(f.SkoreEdit->Visible());
    }

    void theBonusScreenShowsTheEndPictureOfTheDifficultyPlayed_data()
    {
        QTest::addColumn<QString>("difficulty");
        QTest::addColumn<int>("endPicture"); // 0: none
        QTest::newRow("Nepíč") << "Nepíč" << 1;
        QTest::newRow("Malej") << "Malej píč" << 2;
        QTest::newRow("Středni") << "Středni píč" << 3;
        QTest::newRow("Velkej") << "Velkej píč" << 4;
        QTest::newRow("Norek") << "Norek" << 5;
        QTest::newRow("none checked") << "" << 0;
    }

    void theBonusScreenShowsTheEndPictureOfTheDifficultyPlayed()
    {
        QFETCH(QString, difficulty);
        QFETCH(int, endPicture);
        GameFixture game;
        TForm1& f = game.form();
        // A fresh form has "Malej píč" checked; unchecking it leaves no difficulty at all.
        if (difficulty.isEmpty())
            f.rbtnMalej->SetChecked(false);
        else
            DifficultyNamed(f, difficulty)->SetChecked(true);
        lastLevel(game, 5);
        // Shown by hand, so that the check below finds a drink that really had to be hidden.
        f.Pito3->Show();
        std::vector<Snapshot> seen;
        watchBoxes(game, seen);

        // Enters the bonus screen without the win's message and score check, hence a single box.
        f.btnUlozClick(f.Vyhra);

        QCOMPARE(seen.size(), size_t(1));
        QCOMPARE(seen[0].text, BonusMessage());
        // The box opens over the menu picture with the field already gone; the picture itself goes
        // only after the box closes.
        QVERIFY(seen[0].menuPicture && !seen[0].playField);
        QVERIFY(!f.imgMenu->Visible());
        for (TControl* c : std::initializer_list<TControl*>{
                 f.Vodnak, f.Bumbal, f.Pozadi, f.Tuplak, f.Pito1, f.Pito2, f.Pito3, f.Pito4, f.Pito5})
            QVERIFY2(!c->Visible(), c->Name().c_str());
        TImage* ends[] = {f.ImgKonec1, f.ImgKonec2, f.ImgKonec3, f.ImgKonec4, f.ImgKonec5};
        // Pictures count from 1 and i from 0: for 2 only ends[1] may show, and 0 matches none.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(ends[i]->Visible(), i + 1 == endPicture);
        QVERIFY(f.btnDalsi->Visible());
        QVERIFY(BonusZobrazen);
    }

    void theSettingsAreWrittenOnEnteringAndOnLeavingTheBonusScreen()
    {
        GameFixture game;
        TForm1& f = game.form();
        // 12 points stay below 50, so no name box interrupts the win. The 50 also serves as the
        // mark to look for in the file.
        f.LabelSkore5->SetCaption("50");
        lastLevel(game, 12);
        // Stays false if the bonus box never opens, so the check after the win covers that too.
        bool savedBeforeTheBonusMessage = false;
        game.dialogs.whileOpen = [&](const RecordingDialogs::Box& box) {
            if (box.text == BonusMessage())
                savedBeforeTheBonusMessage = iniValue(game.settingsBytes(), "NejlepsiSkore", "Paty") == "50";
        };

        f.VyhraClick(f.Vyhra);
        QVERIFY(savedBeforeTheBonusMessage);
        // Separates the two writes: what is read after the click can only come from leaving the
        // screen.
        QVERIFY(QFile::remove(QString::fromStdString(game.settingsPath())));
        game.sounds.clear();

        QTest::mouseClick(WidgetOf(f.btnDalsi), Qt::LeftButton); // "Další hru"

        QCOMPARE(iniValue(game.settingsBytes(), "NejlepsiSkore", "Paty"), String("50"));
        QVERIFY(!f.btnDalsi->Visible() && !f.ImgKonec2->Visible());
        QVERIFY(f.btnPrvni->Visible() && f.imgMenu->Visible());
        QCOMPARE(f.Caption(), String("--- Vodnak 2 ---"));
        QCOMPARE(Body, 0);
        QCOMPARE(VysledneBody, 0);
        QVERIFY(!BonusZobrazen);
        QCOMPARE(game.sounds.requests, std::vector<SoundRequest>{Music});
        QCOMPARE(game.dialogs.messages().size(), size_t(2)); // win, bonus: nothing more
    }

    // A win that cannot be saved still ends with the bonus screen; the
    // player hears of the settings file back in the menu.
    void aWinWithAnUnwritableSettingsFileShowsTheBonusScreenAndTellsInTheMenu()
    {
        GameFixture game;
        TForm1& f = game.form();
        f.LabelSkore5->SetCaption("50");
        lastLevel(game, 12);
        // Made after lastLevel, which needs a real file to remove. A folder at this path makes
        // writing fail even for a user whom file permissions would not stop.
        QVERIFY(QDir().mkpath(QString::fromStdString(game.settingsPath()))); // a folder where the file goes

        f.VyhraClick(f.Vyhra);
        QCOMPARE(game.dialogs.messages(), (std::vector<String>{WinMessage(), BonusMessage()}));
        // No error box yet: the failed write is held back while the bonus screen shows.
        QVERIFY(game.dialogs.errors().empty());
        QVERIFY(f.btnDalsi->Visible() && f.ImgKonec2->Visible());

        QTest::mouseClick(WidgetOf(f.btnDalsi), Qt::LeftButton); // "Další hru"
        QVERIFY(f.btnPrvni->Visible() && f.imgMenu->Visible());
        QCOMPARE(game.dialogs.errors(),
            std::vector<String>{"Unable to write to " + game.settingsPath() + ".\rIs a directory."});
    }

    void aFifthScoreThatIsNotANumberEndsTheWinInTheErrorBox()
    {
        GameFixture game;
        TForm1& f = game.form();
        f.LabelSkore5->SetCaption("hodne");
        lastLevel(game, 12);

        // Run through Dispatch, where the exception from the failed conversion ends in the error
        // box; from a bare call it would escape into the test.
        Application->Dispatch(f.Vyhra, [&] { f.VyhraClick(f.Vyhra); });

        QCOMPARE(game.dialogs.messages(), std::vector<String>{WinMessage()});
        QCOMPARE(game.dialogs.errors(), std::vector<String>{"'hodne' is not a valid integer value."});
        // The win breaks off between its message and the choice of name box or bonus screen, with
        // the clock stopped and the caption already set.
        QVERIFY(!f.SkoreEdit->Visible() && !f.btnDalsi->Visible());
        QVERIFY(f.Vodnak->Visible());
        QVERIFY(!f.Timer1->Enabled() && !f.Casovac->Enabled());
        QCOMPARE(f.Caption(), statusCaption("Malej píč", 12, Cas, 6));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included below.
QTEST_MAIN(OutcomesTest)
#include "test_outcomes.moc"
