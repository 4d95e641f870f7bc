// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The menu's panels (intro, credits, help, score table, custom paths,
// options) as the five panel buttons switch them, the help and credits texts, "Konec" and the
// music switch "Zvuk". Buttons are pressed with real mouse clicks.
#include "GameFixture.h"
#include "Peers.h"
#include "SoundRecorder.h"

#include <QDir>
#include <QtTest>

namespace {

// The values index PanelNames, so both must keep the same order. A new panel also needs an entry
// in Panels, which the loops below run over, and a case in controlsOf.
enum Panel { Intro, Credits, Help, Table, Paths, Options };
const char* const PanelNames[] = {"intro", "credits", "help", "table", "paths", "options"};
constexpr Panel Panels[] = {Intro, Credits, Help, Table, Paths, Options};

// Defines what belongs to each panel for both openOnly and openPanels. A control left out here
// would be neither switched nor checked, and a panel that forgets to hide it would go unnoticed.
std::vector<TControl*> controlsOf(TForm1& form, Panel panel)
{
    switch (panel) {
    case Intro: return {form.Memo};
    case Credits: return {form.MlhovarMemo};
    case Help: return {form.MemoHelp};
    case Table:
        return {form.LabelSkore, form.LabelSkore1, form.LabelSkore2, form.LabelSkore3, form.LabelSkore4,
            form.LabelSkore5, form.LabelSName1, form.LabelSName2, form.LabelSName3, form.LabelSName4, form.LabelSName5,
            form.LabelSObtiz1, form.LabelSObtiz2, form.LabelSObtiz3, form.LabelSObtiz4, form.LabelSObtiz5};
    case Paths:
        return {form.LabelCesty, form.TuplakEdit, form.PitoEdit, form.PozadiEdit, form.VodnakEdit, form.BumbalEdit,
            form.btnNahrat};
    case Options:
        return {form.LabelNastaveni, form.LabelHudba, form.ComboBoxHudba, form.LabelEfekty, form.ComboBoxEfekty,
            form.LabelRychlost, form.ComboBoxRychlost, form.CheckBoxVetsiZasah, form.CheckBoxAsistence,
            form.CheckBoxPlynule, form.CheckBoxCelaObrazovka, form.LabelMimoSkore};
    }
    // Reached only with a value outside the enum, since each enumerator returns above.
    return {};
}

// Leaves exactly one panel open.
void openOnly(TForm1& form, Panel open)
{
    // Sets the visibility of each listed control directly, hiding as well as showing, so the
    // starting state does not depend on the buttons under test.
    for (Panel panel : Panels)
        for (TControl* control : controlsOf(form, panel))
            control->SetVisible(panel == open);
}

// The open panels joined by "+"; a panel shown only in part reads "part of X".
QString openPanels(TForm1& form)
{
    // Names come out in the order of Panels. Help and table both open give "help+table", and three
    // of the seven path controls give "part of paths". Comparing with a single name therefore also
    // proves that the other panels are completely hidden.
    QStringList open;
    for (Panel panel : Panels) {
        int shown = 0;
        const auto controls = controlsOf(form, panel);
        for (TControl* control : controls)
            shown += control->Visible() ? 1 : 0;
        // A panel counts as open only when all its controls are visible. An empty control list
        // would count as open too (0 == 0), so each panel needs at least one control.
        if (shown == int(controls.size()))
            open << PanelNames[panel];
        else if (shown > 0)
            open << QStringLiteral("part of ") + PanelNames[panel];
    }
    return open.join('+');
}

void clickOn(TControl* control)
{
    // The click goes to the Qt widget behind the control, so the path from mouse event to handler
    // is tested along with the handler.
    QWidget* widget = WidgetOf(control);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

size_t indentOf(const String& line)
{
    // Yields npos for an empty line or one made only of spaces, so it suits only lines that hold
    // text.
    return line.find_first_not_of(' ');
}

} // namespace

// Each test starts from a fresh GameFixture, clicks a control and compares what the form shows
// with what the fixture recorded: dialogs, sound requests and the bytes of the settings file. The
// Application object is the exception, being shared by all tests in the program. Qt Test runs the
// slots in the order they are declared, so that order matters where quitting is concerned.
class MenuPanelsTest : public QObject {
    Q_OBJECT

private slots:
    void eachPanelButtonSwitchesThePanelsAsTheMenuTableSays_data()
    {
        // The columns are the name of the button's control, the panel open before the click, and
        // the text openPanels should return after it. The panel travels as an int and is cast back
        // in the test.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("openBefore");
        QTest::addColumn<QString>("openAfter");

        // "Skore": to the table from any panel, from the table back to the intro.
        QTest::newRow("Skore over the intro") << "btnSkore" << int(Intro) << "table";
        QTest::newRow("Skore over the credits") << "btnSkore" << int(Credits) << "table";
        QTest::newRow("Skore over the help") << "btnSkore" << int(Help) << "table";
        QTest::newRow("Skore over the table") << "btnSkore" << int(Table) << "intro";
        QTest::newRow("Skore over the paths") << "btnSkore" << int(Paths) << "paths";
        // "Help".
        QTest::newRow("Help over the intro") << "btnHelp" << int(Intro) << "help";
        QTest::newRow("Help over the credits") << "btnHelp" << int(Credits) << "help";
        QTest::newRow("Help over the help") << "btnHelp" << int(Help) << "intro";
        QTest::newRow("Help over the table") << "btnHelp" << int(Table) << "help";
        QTest::newRow("Help over the paths") << "btnHelp" << int(Paths) << "paths";
        // "Mlhovar", the credits.
        QTest::newRow("Mlhovar over the intro") << "btnMlhovar" << int(Intro) << "credits";
        QTest::newRow("Mlhovar over the credits") << "btnMlhovar" << int(Credits) << "intro";
        QTest::newRow("Mlhovar over the help") << "btnMlhovar" << int(Help) << "credits";
        QTest::newRow("Mlhovar over the table") << "btnMlhovar" << int(Table) << "credits";
        QTest::newRow("Mlhovar over the paths") << "btnMlhovar" << int(Paths) << "paths";
        // "Vlastní Hra", the only button that acts while the path panel is open.
        QTest::newRow("Vlastni over the intro") << "btnVlastni" << int(Intro) << "paths";
        QTest::newRow("Vlastni over the credits") << "btnVlastni" << int(Credits) << "paths";
        QTest::newRow("Vlastni over the help") << "btnVlastni" << int(Help) << "paths";
        QTest::newRow("Vlastni over the table") << "btnVlastni" << int(Table) << "paths";
        QTest::newRow("Vlastni over the paths") << "btnVlastni" << int(Paths) << "intro";
        // "Nastavení", the options: as "Help", and every other button leaves
        // the options for its own panel.
        QTest::newRow("Nastaveni over the intro") << "btnNastaveni" << int(Intro) << "options";
        QTest::newRow("Nastaveni over the credits") << "btnNastaveni" << int(Credits) << "options";
        QTest::newRow("Nastaveni over the help") << "btnNastaveni" << int(Help) << "options";
        QTest::newRow("Nastaveni over the table") << "btnNastaveni" << int(Table) << "options";
        QTest::newRow("Nastaveni over the paths") << "btnNastaveni" << int(Paths) << "paths";
        QTest::newRow("Nastaveni over the options") << "btnNastaveni" << int(Options) << "intro";
        QTest::newRow("Skore over the options") << "btnSkore" << int(Options) << "table";
        QTest::newRow("Help over the options") << "btnHelp" << int(Options) << "help";
        QTest::newRow("Mlhovar over the options") << "btnMlhovar" << int(Options) << "credits";
        QTest::newRow("Vlastni over the options") << "btnVlastni" << int(Options) << "paths";
    }

    void eachPanelButtonSwitchesThePanelsAsTheMenuTableSays()
    {
        QFETCH(QString, button);
        QFETCH(int, openBefore);
        QFETCH(QString, openAfter);
        GameFixture fixture;
        TForm1& form = fixture.form();
        QCOMPARE(openPanels(form), QString("intro")); // as the start-up leaves it
        // Replaces the start-up state with the row's panel; without it each row would begin at the
        // intro.
        openOnly(form, Panel(openBefore));

        clickOn(form.FindControl(button.toStdString()));

        // One string covers the whole menu: "Help over the table" must read "help", while
        // "help+table" would mean the table was left open.
        QCOMPARE(openPanels(form), openAfter);
        QVERIFY(fixture.dialogs.boxes.empty());
    }

    void theHelpMemoHoldsTheWholeHelpText()
    {
        GameFixture fixture;
        const TStrings& lines = fixture.form().MemoHelp->Lines;
        QCOMPARE(lines.Count(), 60);
        QCOMPARE(lines[0], String("Help file Vodnak 2"));
        QCOMPARE(lines[24], String("Nepíč je nejlehčí. Norek nejtezsi."));
        // The options button, after "Zvuk".
        QCOMPARE(lines[29], String("Zvuk: se zvukem ci bez."));
        QCOMPARE(lines[31], String("Tlacitko nastaveni: hlasitost hudby"));
        QCOMPARE(lines[35], String("nebo s vetsim zasahem nejde do skore."));
        // The keys, then the aim's keys, the pad and the touch screen.
        QCOMPARE(lines[39], String("F1: pauza (max 2x za jednu hru)"));
        QCOMPARE(lines[42], String("Gamepad: packa a krizak miri, A strili,"));
        QCOMPARE(lines[59], String("Hra ma 6 urovni a trva 2,5 minuty. "));
        // Each line has to be representable in Windows-1250; the offending line is printed on
        // failure.
        for (int i = 0; i < lines.Count(); ++i)
            QVERIFY2(FitsWin1250(lines[i]), lines[i].c_str());
    }

    void theCreditsKeepTheirTwelveLineLayout()
    {
        GameFixture fixture;
        const TStrings& lines = fixture.form().MlhovarMemo->Lines;
        QCOMPARE(lines.Count(), 12);
        const size_t indents[] = {38, 0, 23, 0, 12, 8, 0, 0, 0, 26, 20, 44};
        for (int line : {0, 2, 4, 5, 9, 10, 11}) {
            QVERIFY2(lines[line].size() > indents[line], lines[line].c_str());
            QCOMPARE(indentOf(lines[line]), indents[line]);
        }
        for (int empty : {1, 3, 8})
            QCOMPARE(lines[empty], String());
        // A single space, not an empty line. indentOf would return npos here, so the line is
        // compared directly.
        QCOMPARE(lines[6], String(" "));
        QCOMPARE(lines[7], String(84, '-'));
        // Exactly one trailing space is part of the layout, so trimming the text would fail here.
        QVERIFY(lines[10].ends_with(' ') && !lines[10].ends_with("  "));
        QCOMPARE(lines[11], String(44, ' ') + "Díky všem");
        for (int i = 0; i < lines.Count(); ++i) {
            QVERIFY2(FitsWin1250(lines[i]), lines[i].c_str());
            // the team has no public address: no line offers one
            QVERIFY2(lines[i].find('@') == String::npos, lines[i].c_str());
        }
    }

    void clickingZvukStopsAndRestartsTheMusicWithoutSaving()
    {
        GameFixture fixture;
        TForm1& form = fixture.form();
        // The first click below must turn the sound off, which holds only if the box starts out
        // checked.
        QVERIFY(form.CheckBoxZvuk->Checked());
        // Forgets the music request made at start-up, so the next comparison sees only what the
        // click caused.
        fixture.sounds.clear();

        clickOn(form.CheckBoxZvuk);
        QVERIFY(!form.CheckBoxZvuk->Checked());
        // Stopping is itself a request: "null" is played with the same looping flags as the music.
        // The list must hold this one entry and nothing else.
        QCOMPARE(fixture.sounds.requests, (std::vector<SoundRequest>{{"null", SND_ASYNC | SND_LOOP}}));

        fixture.sounds.clear();
        clickOn(form.CheckBoxZvuk);
        QVERIFY(form.CheckBoxZvuk->Checked());
        QCOMPARE(fixture.sounds.requests, (std::vector<SoundRequest>{{".\\snd\\music.wav", SND_ASYNC | SND_LOOP}}));

        QCOMPARE(fixture.settingsBytes(), std::string()); // a click is saved only by a later save
    }

    void soundSavedAsOffStopsTheMusicTheStartUpBegan()
    {
        // The settings text is handed to the constructor because the form reads it while starting
        // up; setting it later would not test the start.
        GameFixture fixture(1024, 768, "[Zvuk]\r\nHodnota=0\r\n");
        QVERIFY(!fixture.form().CheckBoxZvuk->Checked());
        // The order counts: the music is requested first, and the saved switch then replaces it
        // with "null".
        QCOMPARE(fixture.sounds.requests,
            (std::vector<SoundRequest>{{".\\snd\\music.wav", SND_ASYNC | SND_LOOP}, {"null", SND_ASYNC | SND_LOOP}}));
    }

    // Runs before the test that quits: the application object keeps its
    // terminated state for the rest of the program.
    void konecWithAnUnwritableSettingsFileShowsTheErrorAndDoesNotQuit()
    {
        GameFixture fixture;
        // A folder at the file's path makes the write fail without changing any permissions. It is
        // created after the fixture, so the start-up is not affected.
        QVERIFY(QDir().mkpath(QString::fromStdString(fixture.settingsPath()))); // a folder where the file goes

        clickOn(fixture.form().btnKonec);

        QCOMPARE(fixture.dialogs.errors(),
            std::vector<String>{"Unable to write to " + fixture.settingsPath() + ".\rIs a directory."});
        // A failed save has to cancel the quit. If it terminated here, the next test would fail
        // its check that the application is still running.
        QVERIFY(!Application->Terminated());
    }

    void konecSavesTheMenuChoicesThenQuits()
    {
        GameFixture fixture;
        TForm1& form = fixture.form();
        clickOn(form.rbtnNorek);
        clickOn(form.CheckBoxRR);
        // Confirms that both clicks took effect, so the values found in the file below come from
        // the clicks.
        QVERIFY(form.rbtnNorek->Checked() && form.CheckBoxRR->Checked());
        // Without this check the last one on Terminated could pass because of an earlier test and
        // not because of the button.
        QVERIFY(!Application->Terminated());

        clickOn(form.btnKonec);

        const std::string saved = fixture.settingsBytes();
        // CheckBoxRR is stored in this section as 1 when checked.
        QVERIFY2(saved.find("[RychlaHra]\r\nHodnota=1\r\n") != std::string::npos, saved.c_str());
        // Searching for both keys in one string also fixes their order, and shows that choosing
        // Norek stores 0 for Velkej.
        QVERIFY2(saved.find("Velkej=0\r\nNorek=1\r\n") != std::string::npos, saved.c_str());
        // The score table is written by the same save, although this test never touched it.
        QVERIFY2(saved.find("[NejlepsiSkore]\r\nPrvni=1\r\n") != std::string::npos, saved.c_str());
        QVERIFY(Application->Terminated());
        QVERIFY(fixture.dialogs.boxes.empty());
    }
};

QTEST_MAIN(MenuPanelsTest)
#include "test_menu_panels.moc"
