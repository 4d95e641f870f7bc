// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The options panel: its button on the menu picture, the settings it keeps in
// [Nastaveni] and what each option does to a game: the volumes asked of the
// sound, the game's speed on the virtual clock, the larger hit area under
// real clicks, and a slowed or widened game kept out of the top five.
#include "Aim.h"
#include "GameDriving.h"
#include "MenuPlaces.h"
#include "SoundRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QtTest>

#include <set>

namespace {

// The player picks the item that reads text, as a click in the open list does.
void pick(TComboBox* box, const QString& text)
{
    auto* widget = static_cast<QComboBox*>(WidgetOf(box));
    const int index = widget->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    widget->setCurrentIndex(index);
    emit widget->activated(index);
}

QString shown(const TComboBox* box)
{
    return box->ItemIndex() < 0 ? QString() : QString::fromStdString(box->Items()[size_t(box->ItemIndex())]);
}

// A click on a button, or on a check box's mark.
void clickOn(TControl* control)
{
    QWidget* widget = WidgetOf(control);
    const QPoint at = qobject_cast<QCheckBox*>(widget) ? QPoint(8, widget->height() / 2) : widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// The value of a key in the settings file's text, "" when missing.
String iniValue(const std::string& bytes, const String& section, const String& key)
{
    const String text = Win1250ToUtf8(bytes);
    size_t at = text.find("[" + section + "]");
    if (at == String::npos)
        return "";
    const size_t end = text.find('[', at + 1);
    at = text.find("\n" + key + "=", at);
    if (at == String::npos || at > end)
        return "";
    at += key.size() + 2;
    return text.substr(at, text.find_first_of("\r\n", at) - at);
}

// The options panel opened from the menu.
void openOptions(TForm1& f)
{
    if (!f.OptionsShown())
        clickOn(f.btnNastaveni);
    QVERIFY(f.OptionsShown());
}

// A game at the speed given, with the larger hit area or not, set in the panel
// and started with "Start" (a quick game).
void startWith(GameFixture& game, const QString& speed, bool largerHitArea)
{
    TForm1& f = game.form();
    openOptions(f);
    pick(f.ComboBoxRychlost, speed);
    if (f.CheckBoxVetsiZasah->Checked() != largerHitArea)
        clickOn(f.CheckBoxVetsiZasah);
    StartGame(game, true);
}

// Virtual milliseconds until done holds, in steps of 10 ms; -1 after limitMs.
long long msUntil(GameFixture& game, const std::function<bool()>& done, long long limitMs)
{
    for (long long ms = 0; ms <= limitMs; ms += 10) {
        if (done())
            return ms;
        game.advance(10);
    }
    return -1;
}

} // namespace

class OptionsTest : public QObject {
    Q_OBJECT

private slots:
    // The button lies on the menu picture, in the column of "Start" and
    // "Skore", and covers no control of the menu; its panel covers none of
    // the menu's controls either.
    void theButtonAndThePanelCoverNoControlOfTheMenu()
    {
        GameFixture game;
        TForm1& f = game.form();
        openOptions(f);
        const std::set<TControl*> options = {f.btnNastaveni, f.LabelNastaveni, f.LabelHudba, f.ComboBoxHudba,
            f.LabelEfekty, f.ComboBoxEfekty, f.LabelRychlost, f.ComboBoxRychlost, f.CheckBoxVetsiZasah,
            f.CheckBoxAsistence, f.CheckBoxPlynule, f.CheckBoxCelaObrazovka, f.LabelMimoSkore};
        const QRect picture(f.imgMenu->Left(), f.imgMenu->Top(), f.imgMenu->Width(), f.imgMenu->Height());
        for (TControl* option : options) {
            QVERIFY(option->Visible());
            const QRect mine(option->Left(), option->Top(), option->Width(), option->Height());
            QVERIFY2(picture.contains(mine), option->Name().c_str());
            for (TControl* other : f.Controls()) {
                if (options.count(other) || !other->Visible() || other == f.imgMenu || other == f.Memo)
                    continue;
                const QRect theirs(other->Left(), other->Top(), other->Width(), other->Height());
                QVERIFY2(!mine.intersects(theirs), (option->Name() + " covers " + other->Name()).c_str());
            }
        }
        QCOMPARE(f.btnNastaveni->Left(), f.btnSkore->Left());
        QVERIFY(!f.Memo->Visible());
    }

    // Tab reaches the button, Enter opens the panel, Tab goes on into it, and
    // Esc goes back to the intro.
    void theKeyboardOpensThePanelAndEscClosesIt()
    {
        GameFixture game;
        TForm1& f = game.form();
        QWidget* button = WidgetOf(f.btnNastaveni);
        for (int tabs = 0; tabs < 40 && QApplication::focusWidget() != button; ++tabs)
            game.pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button);
        game.pressKey(Qt::Key_Return);
        QVERIFY(f.OptionsShown());
        QVERIFY(!f.Memo->Visible());
        game.pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), WidgetOf(f.ComboBoxHudba));
        game.pressKey(Qt::Key_Up); // a step down: 90 %
        QCOMPARE(game.sounds.musicVolume, 90);
        game.pressKey(Qt::Key_Escape);
        QVERIFY(!f.OptionsShown());
        QVERIFY(f.Memo->Visible());
    }

    // Screen readers hear each list box by what it sets, in the language shown.
    void theListBoxesAreNamedForScreenReaders()
    {
        GameFixture game;
        TForm1& f = game.form();
        openOptions(f);
        QCOMPARE(WidgetOf(f.ComboBoxHudba)->accessibleName(), QString("Hlasitost hudby"));
        QCOMPARE(WidgetOf(f.ComboBoxEfekty)->accessibleName(), QString("Hlasitost zvuků"));
        QCOMPARE(WidgetOf(f.ComboBoxRychlost)->accessibleName(), QString("Rychlost hry"));
        SetLanguage("en");
        QCOMPARE(WidgetOf(f.ComboBoxHudba)->accessibleName(), QString("Music volume"));
        SetLanguage("cs");
    }

    void theOptionsGoToTheSettingsFileAtOnceAndComeBack()
    {
        std::string saved;
        {
            GameFixture game;
            TForm1& f = game.form();
            openOptions(f);
            pick(f.ComboBoxHudba, "30 %");
            QCOMPARE(iniValue(game.settingsBytes(), "Nastaveni", "HlasitostHudby"), String("30"));
            pick(f.ComboBoxEfekty, "0 %");
            pick(f.ComboBoxRychlost, "75 %");
            clickOn(f.CheckBoxVetsiZasah);
            clickOn(f.CheckBoxAsistence);
            clickOn(f.CheckBoxPlynule); // off the default: smooth motion is off in tests
            saved = game.settingsBytes();
            QCOMPARE(iniValue(saved, "Nastaveni", "HlasitostEfektu"), String("0"));
            QCOMPARE(iniValue(saved, "Nastaveni", "RychlostHry"), String("75"));
            QCOMPARE(iniValue(saved, "Nastaveni", "VetsiZasah"), String("1"));
            QCOMPARE(iniValue(saved, "Nastaveni", "AsistenceMireni"), String("0"));
            QCOMPARE(iniValue(saved, "Zobrazeni", "Pohyb"), String("smooth"));
            QVERIFY(f.SmoothMotion());
            QCOMPARE(game.sounds.musicVolume, 30);
            QCOMPARE(game.sounds.effectsVolume, 0);
            // Esc in the menu rebuilds it: the options stay as set.
            game.pressKey(Qt::Key_Escape);
            openOptions(f);
            QCOMPARE(shown(f.ComboBoxRychlost), QString("75 %"));
        }
        GameFixture game(1024, 768, saved);
        TForm1& f = game.form();
        openOptions(f);
        QCOMPARE(shown(f.ComboBoxHudba), QString("30 %"));
        QCOMPARE(shown(f.ComboBoxEfekty), QString("0 %"));
        QCOMPARE(shown(f.ComboBoxRychlost), QString("75 %"));
        QVERIFY(f.CheckBoxVetsiZasah->Checked());
        QVERIFY(!f.CheckBoxAsistence->Checked());
        QVERIFY(!AimAssist(&f));
        QCOMPARE(game.sounds.musicVolume, 30);
        QCOMPARE(game.sounds.effectsVolume, 0);
        QCOMPARE(game.settingsBytes(), saved); // reading writes nothing
    }

    // A volume set by hand between the steps is offered among them; the
    // items picked after it are the ones they read.
    void aVolumeBetweenTheStepsIsOfferedAmongThem()
    {
        GameFixture game(1024, 768, "[Nastaveni]\r\nHlasitostHudby=55\r\n");
        TForm1& f = game.form();
        openOptions(f);
        QCOMPARE(shown(f.ComboBoxHudba), QString("55 %"));
        QCOMPARE(f.ComboBoxHudba->Items().size(), size_t(12));
        pick(f.ComboBoxHudba, "60 %");
        QCOMPARE(game.sounds.musicVolume, 60);
        pick(f.ComboBoxHudba, "70 %");
        QCOMPARE(game.sounds.musicVolume, 70);
        pick(f.ComboBoxHudba, "55 %");
        QCOMPARE(game.sounds.musicVolume, 55);
        QCOMPARE(iniValue(game.settingsBytes(), "Nastaveni", "HlasitostHudby"), String("55"));
    }

    // Full screen in the panel is F11's: either switches it, the other shows
    // it, and the file keeps it.
    void fullScreenIsTheSameSwitchAsF11()
    {
        GameFixture game;
        TForm1& f = game.form();
        openOptions(f);
        clickOn(f.CheckBoxCelaObrazovka);
        QVERIFY(f.FullScreen());
        QCOMPARE(iniValue(game.settingsBytes(), "Zobrazeni", "CelaObrazovka"), String("1"));
        game.pressKey(Qt::Key_F11);
        QVERIFY(!f.FullScreen());
        QVERIFY(!f.CheckBoxCelaObrazovka->Checked());
        QCOMPARE(iniValue(game.settingsBytes(), "Zobrazeni", "CelaObrazovka"), String("0"));
        game.pressKey(Qt::Key_F11);
        QVERIFY(f.CheckBoxCelaObrazovka->Checked());
    }

    void badOrMissingValuesFallBackToTheDefaults_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("music");
        QTest::addColumn<QString>("effects");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<bool>("larger");
        const auto file = [](const char* lines) { return QByteArray("[Nastaveni]\r\n") + lines; };
        QTest::newRow("no file") << QByteArray() << "100 %"
                                 << "100 %"
                                 << "100 %" << false;
        QTest::newRow("good values") << file(
            "HlasitostHudby=0\r\nHlasitostEfektu=50\r\nRychlostHry=50\r\nVetsiZasah=1\r\n")
                                     << "0 %"
                                     << "50 %"
                                     << "50 %" << true;
        QTest::newRow("a volume between the steps") << file("HlasitostHudby=55\r\nHlasitostEfektu=7\r\n") << "55 %"
                                                    << "7 %"
                                                    << "100 %" << false;
        QTest::newRow("above 100") << file("HlasitostHudby=101\r\nHlasitostEfektu=1000\r\n") << "100 %"
                                   << "100 %"
                                   << "100 %" << false;
        QTest::newRow("negative and words")
            << file("HlasitostHudby=-5\r\nHlasitostEfektu=half\r\nRychlostHry=fast\r\nVetsiZasah=yes\r\n") << "100 %"
            << "100 %"
            << "100 %" << false;
        QTest::newRow("empty values") << file("HlasitostHudby=\r\nHlasitostEfektu=\r\nRychlostHry=\r\nVetsiZasah=\r\n")
                                      << "100 %"
                                      << "100 %"
                                      << "100 %" << false;
        QTest::newRow("a speed not offered") << file("RychlostHry=60\r\n") << "100 %"
                                             << "100 %"
                                             << "100 %" << false;
        QTest::newRow("a speed of 0") << file("RychlostHry=0\r\n") << "100 %"
                                      << "100 %"
                                      << "100 %" << false;
        QTest::newRow("numbers with signs or blanks")
            << file("HlasitostHudby=+50\r\nHlasitostEfektu=5 0\r\nRychlostHry=075\r\nVetsiZasah=2\r\n") << "100 %"
            << "100 %"
            << "100 %" << false;
    }

    void badOrMissingValuesFallBackToTheDefaults()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, music);
        QFETCH(QString, effects);
        QFETCH(QString, speed);
        QFETCH(bool, larger);
        GameFixture game(1024, 768, settings.toStdString());
        TForm1& f = game.form();
        openOptions(f);
        QCOMPARE(shown(f.ComboBoxHudba), music);
        QCOMPARE(shown(f.ComboBoxEfekty), effects);
        QCOMPARE(shown(f.ComboBoxRychlost), speed);
        QCOMPARE(f.CheckBoxVetsiZasah->Checked(), larger);
        QCOMPARE(QString::number(game.sounds.musicVolume) + " %", music);
        QCOMPARE(QString::number(game.sounds.effectsVolume) + " %", effects);
    }

    // A settings file that cannot be written: one box in the run, and the
    // panel keeps what the player set, also across a rebuild of the menu.
    void anUnwritableFileIsToldOnceAndTheOptionsHoldForTheRun()
    {
        GameFixture game;
        TForm1& f = game.form();
        const QString folder = QFileInfo(QString::fromStdString(game.settingsPath())).path();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(QString::fromStdString(game.settingsPath()))); // a folder where the file should be
        openOptions(f);
        pick(f.ComboBoxHudba, "20 %");
        pick(f.ComboBoxRychlost, "50 %");
        QCOMPARE(game.dialogs.errors().size(), size_t(1));
        game.pressKey(Qt::Key_Escape);
        openOptions(f);
        QCOMPARE(shown(f.ComboBoxHudba), QString("20 %"));
        QCOMPARE(shown(f.ComboBoxRychlost), QString("50 %"));
        QCOMPARE(game.sounds.musicVolume, 20);
        QCOMPARE(game.dialogs.errors().size(), size_t(1));
    }

    // At 50 % a drink takes twice as long to cross the field, and the level
    // twice as long to end; at 75 % four thirds.
    void aSlowerGameIsTheSameGameInSlowMotion_data()
    {
        QTest::addColumn<QString>("speed");
        QTest::addColumn<double>("factor");
        QTest::newRow("75 %") << "75 %" << 4.0 / 3;
        QTest::newRow("50 %") << "50 %" << 2.0;
    }

    void aSlowerGameIsTheSameGameInSlowMotion()
    {
        QFETCH(QString, speed);
        QFETCH(double, factor);
        struct Timing {
            long long crossing;
            long long level;
            int mug; // where the mug is when level 2 begins
        };
        const auto measure = [](const QString& at) -> Timing {
            GameFixture game;
            TForm1& f = game.form();
            startWith(game, at, false);
            const int launch = f.Pito1->Left();
            const long long crossing = msUntil(
                game, [&] { return f.Pito1->Left() >= FieldV() + 550; }, 60000);
            const long long level = crossing
                + msUntil(
                    game, [&] { return Level == 2; }, 60000);
            return {launch == FieldV() + 50 ? crossing : -1, level, f.Tuplak->Left() - FieldV()};
        };
        const Timing full = measure("100 %");
        const Timing slow = measure(speed);
        QVERIFY(full.crossing > 0 && slow.crossing > 0);
        QVERIFY2(std::abs(slow.crossing - full.crossing * factor) <= full.crossing * 0.01 + 20,
            qPrintable(QString("%1 ms against %2 ms").arg(slow.crossing).arg(full.crossing)));
        QVERIFY2(std::abs(slow.level - full.level * factor) <= full.level * 0.01 + 20,
            qPrintable(QString("%1 ms against %2 ms").arg(slow.level).arg(full.level)));
        QVERIFY(full.level >= 20000 && full.level <= 20050); // the level's 20 s, and the tick that ends it
        // The same game: the mug dragged as far. (The tick that ends the level
        // and the countdown's last second fall on the same millisecond, and
        // the clock wakes either first: a tick more or less of dragging.)
        QVERIFY2(std::abs(slow.mug - full.mug) <= 1, qPrintable(QString("%1 and %2").arg(slow.mug).arg(full.mug)));
    }

    // With the larger hit area a click within 10 px around a drink's picture
    // hits it; without, a click 1 px beside it misses.
    void theLargerHitAreaReachesTenPixelsAroundADrink_data()
    {
        QTest::addColumn<bool>("larger");
        QTest::addColumn<int>("dx"); // from the drink's left edge
        QTest::addColumn<int>("dy"); // from its top edge
        QTest::addColumn<bool>("hits");
        QTest::newRow("on: 10 px right of it") << true << 50 + 9 << 12 << true;
        QTest::newRow("on: 11 px right of it") << true << 50 + 10 << 12 << false;
        QTest::newRow("on: 10 px left of it") << true << -10 << 12 << true;
        QTest::newRow("on: 11 px left of it") << true << -11 << 12 << false;
        QTest::newRow("on: 10 px above it") << true << 25 << -10 << true;
        QTest::newRow("on: 11 px below it") << true << 25 << 25 + 10 << false;
        QTest::newRow("on: diagonally off the corner") << true << 50 + 9 << 25 + 9 << true;
        QTest::newRow("on: on it") << true << 25 << 12 << true;
        QTest::newRow("off: 1 px right of it") << false << 50 << 12 << false;
        QTest::newRow("off: 1 px above it") << false << 25 << -1 << false;
        QTest::newRow("off: on it") << false << 25 << 12 << true;
    }

    void theLargerHitAreaReachesTenPixelsAroundADrink()
    {
        QFETCH(bool, larger);
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(bool, hits);
        GameFixture game;
        TForm1& f = game.form();
        startWith(game, "100 %", larger);
        Place(f.Pito1, 300, 100);
        QCOMPARE(f.Pito1->Width(), 50);
        QCOMPARE(f.Pito1->Height(), 25);

        game.clickAt(FieldV() + 300 + dx, FieldT() + 100 + dy);

        QCOMPARE(Body, hits ? 1 : 0);
        QCOMPARE(f.Pito1->Left(), FieldV() + (hits ? 50 : 300));
    }

    // Aim assist keeps its reach of 40 px from a drink's picture with the
    // larger hit area: the wider area counts for a click, not for the reach.
    void aimAssistKeepsItsReachWithTheLargerHitArea_data()
    {
        QTest::addColumn<int>("gap"); // from the drink's right edge
        QTest::addColumn<int>("points");
        QTest::newRow("40 px away") << 40 << 1;
        QTest::newRow("41 px away: a miss") << 41 << 0;
    }

    void aimAssistKeepsItsReachWithTheLargerHitArea()
    {
        QFETCH(int, gap);
        QFETCH(int, points);
        GameFixture game;
        TForm1& f = game.form();
        startWith(game, "100 %", true);
        QVERIFY(AimAssist(&f));
        Place(f.Pito1, 300, 100);
        const QPoint aim(FieldV() + 350 + gap, FieldT() + 112);
        QTest::mouseMove(WidgetOf(&f), aim + QPoint(1, 1));
        QTest::mouseMove(WidgetOf(&f), aim);
        game.pressKey(Qt::Key_Space);
        QCOMPARE(Body, points);
    }

    // A win of a slowed or widened game shows the bonus picture without the
    // name box and leaves the table in the file as it was; a game at full
    // speed enters it.
    void onlyAGameAtFullSpeedWithoutTheLargerHitAreaEntersTheTopFive_data()
    {
        QTest::addColumn<QString>("speed");
        QTest::addColumn<bool>("larger");
        QTest::addColumn<bool>("enters");
        QTest::newRow("100 %") << "100 %" << false << true;
        QTest::newRow("75 %") << "75 %" << false << false;
        QTest::newRow("50 %") << "50 %" << false << false;
        QTest::newRow("100 %, larger hit area") << "100 %" << true << false;
    }

    void onlyAGameAtFullSpeedWithoutTheLargerHitAreaEntersTheTopFive()
    {
        QFETCH(QString, speed);
        QFETCH(bool, larger);
        QFETCH(bool, enters);
        GameFixture game;
        TForm1& f = game.form();
        startWith(game, speed, larger);
        const std::string before = game.settingsBytes();
        // The last second of level 6, the mug on Bumbal's side.
        Level = 6;
        Cas = 0;
        Body = 77;
        Place(f.Tuplak, 400, 170);
        Tick(game);
        QVERIFY(!f.Timer1->Enabled());
        QCOMPARE(f.SkoreEdit->Visible(), enters);
        if (enters) {
            f.SkoreEdit->SetText("Pepa");
            QTest::keyClick(WidgetOf(f.SkoreEdit), Qt::Key_Return);
        }
        QVERIFY(f.btnDalsi->Visible());
        QVERIFY(f.ImgKonec2->Visible()); // the bonus picture of "Malej píč"
        clickOn(f.btnDalsi);
        QVERIFY(f.btnPrvni->Visible());
        const std::string after = game.settingsBytes();
        // The table before the win is the one a new file starts with, its
        // first row 1 point.
        QCOMPARE(iniValue(before, "NejlepsiSkore", "Prvni"), String("1"));
        if (enters) {
            QCOMPARE(iniValue(after, "NejlepsiSkore", "Prvni"), String("77"));
            QCOMPARE(iniValue(after, "JmenaHracu", "Prvni"), String("Pepa"));
        } else {
            for (const char* section : {"NejlepsiSkore", "JmenaHracu", "Obtiznost"})
                for (const char* key : {"Prvni", "Druhy", "Treti", "Ctvrty", "Paty"})
                    QCOMPARE(iniValue(after, section, key), iniValue(before, section, key));
        }
        QCOMPARE(f.LabelSkore1->Caption(), String(enters ? "77" : "1"));
    }
};

QTEST_MAIN(OptionsTest)
#include "test_options.moc"
