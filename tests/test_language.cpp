// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game in Czech and English: reading catalogues, choosing the language at
// start, the menu's switch re-lettering the window, Czech left exactly as it
// was, and a settings file that stays Czech whichever language wrote it.
#include "Catalogue.h"
#include "GameFixture.h"
#include "LanguageChoice.h"
#include "OutcomeTexts.h"
#include "StoryTexts.h"
#include "Peers.h"

#include <QAbstractButton>
#include <QFile>
#include <QTextEdit>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

QString testCatalogue(const char* order)
{
    return qEnvironmentVariable("TEST_LOCALE_DIR") + "/" + order + "/en.mo";
}

std::string bytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

// The English catalogue the build made, read apart from the game's own look-up.
const Catalogue& english()
{
    static Catalogue catalogue;
    static const bool read = catalogue.Load(QCoreApplication::applicationDirPath().toStdString() + "/locale/en.mo");
    (void)read;
    return catalogue;
}

// The text a control shows on the screen: a button's widget text, a label's
// painted caption, a memo's document.
QString onScreen(TControl* control)
{
    if (auto* label = dynamic_cast<TLabel*>(control))
        return QString::fromStdString(label->ShownCaption());
    if (auto* memo = dynamic_cast<TMemo*>(control))
        return static_cast<QTextEdit*>(WidgetOf(memo))->toPlainText();
    if (auto* button = qobject_cast<QAbstractButton*>(WidgetOf(control)))
        return button->text();
    return {};
}

// The Czech text the game gave a control, as the screen would show it in Czech.
QString czechOf(TControl* control)
{
    if (auto* label = dynamic_cast<TLabel*>(control))
        return QString::fromStdString(label->Caption());
    if (auto* memo = dynamic_cast<TMemo*>(control)) {
        QStringList lines;
        for (int i = 0; i < memo->Lines.Count(); ++i)
            lines << QString::fromStdString(memo->Lines[i]);
        return lines.join('\n');
    }
    if (auto* button = dynamic_cast<TButton*>(control))
        return QString::fromStdString(button->Caption());
    if (auto* box = dynamic_cast<TCheckBox*>(control))
        return QString::fromStdString(box->Caption());
    if (auto* radio = dynamic_cast<TRadioButton*>(control))
        return QString::fromStdString(radio->Caption());
    return {};
}

bool hasText(TControl* control)
{
    return !dynamic_cast<TEdit*>(control) && (control->IsWindowed() || dynamic_cast<TLabel*>(control));
}

void click(TControl* control)
{
    QWidget* widget = WidgetOf(control);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// The menu with every panel the game can show in it open in turn: the
// controls with text that are shown on each.
std::vector<TControl*> shownWithText(TForm1& form)
{
    std::vector<TControl*> shown;
    for (TControl* control : form.Controls())
        if (control->Visible() && hasText(control))
            shown.push_back(control);
    return shown;
}

String iniValue(const std::string& bytes, const String& section, const String& key)
{
    const String text = Win1250ToUtf8(bytes);
    const size_t start = text.find("[" + section + "]");
    if (start == String::npos)
        return "";
    const size_t at = text.find("\n" + key + "=", start);
    const size_t next = text.find("\n[", start + 1);
    if (at == String::npos || (next != String::npos && at > next))
        return "";
    const size_t begin = at + key.size() + 2;
    return text.substr(begin, text.find_first_of("\r\n", begin) - begin);
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SetLanguage(Language::Czech); }

    void readsCatalogueInBothByteOrders_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("little-endian") << "little";
        QTest::newRow("big-endian") << "big";
    }

    void readsCatalogueInBothByteOrders()
    {
        QFETCH(QString, order);
        Catalogue catalogue;
        QVERIFY(catalogue.Load(testCatalogue(order.toUtf8()).toStdString()));
        const auto find = [&](const char* context, const String& id) {
            const String* found = catalogue.Find(context, id);
            return found ? QString::fromStdString(*found) : QStringLiteral("<none>");
        };
        QCOMPARE(find(nullptr, "Start"), "Go!");
        QCOMPARE(find(nullptr, "Nepíč"), "Sober");
        QCOMPARE(find("score table", "prázdno"), "nobody");
        QCOMPARE(find(nullptr, "prázdno"), "<none>"); // only in its context
        QCOMPARE(find("score table", "Start"), "<none>");
        QCOMPARE(find(nullptr, "first line\nsecond line"), "one\ntwo\nthree");
        QCOMPARE(find(nullptr, "Konec"), "<none>"); // left untranslated
        QCOMPARE(find(nullptr, ""), "<none>");      // the header is no text
    }

    void refusesWhatIsNoCatalogue_data()
    {
        const std::string good = bytesOf(testCatalogue("little"));
        QVERIFY(good.size() > 28);
        const auto patched = [&](size_t at, uint32_t value) {
            std::string bytes = good;
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = static_cast<char>(value >> (8 * i));
            return bytes;
        };
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("msgid \"Start\"\nmsgstr \"Go!\"\n");
        QTest::newRow("cut in the header") << QByteArray::fromStdString(good.substr(0, 14));
        QTest::newRow("cut in the strings") << QByteArray::fromStdString(good.substr(0, good.size() - 8));
        QTest::newRow("unknown revision") << QByteArray::fromStdString(patched(4, 0x20000));
        QTest::newRow("more texts than bytes") << QByteArray::fromStdString(patched(8, 0x7fffffff));
        QTest::newRow("id table beyond the end") << QByteArray::fromStdString(patched(12, 0xfffffff0));
        QTest::newRow("translation table beyond the end") << QByteArray::fromStdString(patched(16, 0xfffffff0));
    }

    void refusesWhatIsNoCatalogue()
    {
        QFETCH(QByteArray, bytes);
        Catalogue catalogue;
        QVERIFY(!catalogue.Parse(bytes.toStdString()));
        QVERIFY(catalogue.Empty());
        QVERIFY(catalogue.Find(nullptr, "Start") == nullptr);
    }

    void aMissingCatalogueLeavesTheTextsCzech()
    {
        SetCatalogueFolders({"/nonexistent"});
        SetLanguage(Language::English);
        QCOMPARE(CurrentLanguage(), Language::English);
        QCOMPARE(CatalogueInUse(), "");
        QCOMPARE(Tr("Start"), "Start");
        SetCatalogueFolders({qEnvironmentVariable("TEST_LOCALE_DIR").toStdString() + "/big"});
        SetLanguage(Language::English);
        QCOMPARE(Tr("Nepíč"), "Sober");
        QCOMPARE(TrIn("score table", "prázdno"), "nobody");
        SetLanguage(Language::Czech);
        QCOMPARE(Tr("Nepíč"), "Nepíč");
        SetCatalogueFolders({QCoreApplication::applicationDirPath().toStdString() + "/locale"});
    }

    void choosesTheLanguage_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<bool>("english");
        QTest::newRow("nothing: Czech") << ""
                                        << "" << QStringList{} << false;
        QTest::newRow("LANG English") << ""
                                      << "" << QStringList{"LANG=en_US.UTF-8"} << true;
        QTest::newRow("LANG Czech") << ""
                                    << "" << QStringList{"LANG=cs_CZ.UTF-8"} << false;
        QTest::newRow("LANG Slovak") << ""
                                     << "" << QStringList{"LANG=sk_SK.UTF-8"} << false;
        QTest::newRow("LANG German") << ""
                                     << "" << QStringList{"LANG=de_DE@euro"} << true;
        QTest::newRow("LANG C") << ""
                                << "" << QStringList{"LANG=C"} << false;
        QTest::newRow("LANG C.UTF-8") << ""
                                      << "" << QStringList{"LANG=C.UTF-8"} << false;
        QTest::newRow("LANG POSIX") << ""
                                    << "" << QStringList{"LANG=POSIX"} << false;
        QTest::newRow("LC_MESSAGES over LANG")
            << ""
            << "" << QStringList{"LC_MESSAGES=en_GB.UTF-8", "LANG=cs_CZ.UTF-8"} << true;
        QTest::newRow("LC_ALL over LC_MESSAGES")
            << ""
            << "" << QStringList{"LC_ALL=cs_CZ.UTF-8", "LC_MESSAGES=en_GB.UTF-8"} << false;
        QTest::newRow("LC_ALL C over LANG") << ""
                                            << "" << QStringList{"LC_ALL=C", "LANG=en_US.UTF-8"} << false;
        QTest::newRow("LANGUAGE list over LC_ALL")
            << ""
            << "" << QStringList{"LANGUAGE=en_GB:cs", "LC_ALL=cs_CZ.UTF-8"} << true;
        QTest::newRow("LANGUAGE Slovak first") << ""
                                               << "" << QStringList{"LANGUAGE=sk:en", "LANG=en_US"} << false;
        QTest::newRow("empty LANGUAGE passed over") << ""
                                                    << "" << QStringList{"LANGUAGE=", "LANG=en_US.UTF-8"} << true;
        QTest::newRow("setting over the desktop") << ""
                                                  << "en" << QStringList{"LANG=cs_CZ.UTF-8"} << true;
        QTest::newRow("Czech setting over the desktop") << ""
                                                        << "cs" << QStringList{"LANG=en_US.UTF-8"} << false;
        QTest::newRow("unknown setting passed over") << ""
                                                     << "xx" << QStringList{"LANG=en_US.UTF-8"} << true;
        QTest::newRow("option over the setting") << "cs"
                                                 << "en" << QStringList{"LANG=en_US.UTF-8"} << false;
        QTest::newRow("English option over all") << "en"
                                                 << "cs" << QStringList{"LC_ALL=C"} << true;
    }

    void choosesTheLanguage()
    {
        QFETCH(QString, option);
        QFETCH(QString, setting);
        QFETCH(QStringList, environment);
        QFETCH(bool, english);
        std::map<String, String> variables;
        for (const QString& entry : environment)
            variables[entry.section('=', 0, 0).toStdString()] = entry.section('=', 1).toStdString();
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = variables.find(name);
            return found == variables.end() ? nullptr : found->second.c_str();
        };
        QCOMPARE(ChooseLanguage(option.toStdString(), setting.toStdString(), lookup),
            english ? Language::English : Language::Czech);
    }

    // The English catalogue has a translation for every Czech text a control
    // shows, and the switch puts it on the screen at once; the language names
    // and the scores and names in the table are no texts of the game and stay
    // as they are. Back in Czech, every text is the Czech one again.
    void theSwitchReLettersEveryShownControlAndComesBack()
    {
        QVERIFY2(!english().Empty(), "no English catalogue beside the test");
        GameFixture game;
        TForm1& form = game.form();
        QCOMPARE(CurrentLanguage(), Language::Czech);
        QVERIFY(form.btnCestina->Down() && !form.btnEnglish->Down());

        const std::set<TControl*> theirOwn = {form.btnCestina, form.btnEnglish, form.LabelJazyk, form.LabelSkore1,
            form.LabelSkore2, form.LabelSkore3, form.LabelSkore4, form.LabelSkore5, form.LabelSName1};
        const auto translation = [&](TControl* control) {
            const bool name = dynamic_cast<TLabel*>(control) && control->Name().rfind("LabelSName", 0) == 0;
            return english().Find(name ? "score table" : nullptr, czechOf(control).toStdString());
        };
        // Each panel of the menu in turn: the intro, the table, the help, the
        // credits, the paths.
        const std::vector<std::function<void()>> panels = {[] {}, [&] { form.btnSkoreClick(nullptr); },
            [&] { form.btnHelpClick(nullptr); }, [&] { form.btnMlhovarClick(nullptr); },
            [&] {
                form.btnMlhovarClick(nullptr);
                form.btnVlastniClick(nullptr);
            }};
        click(form.btnEnglish);
        QCOMPARE(CurrentLanguage(), Language::English);
        QVERIFY(form.btnEnglish->Down() && !form.btnCestina->Down());
        int checked = 0;
        for (const auto& open : panels) {
            open();
            QApplication::processEvents();
            for (TControl* control : shownWithText(form)) {
                const String* found = translation(control);
                QVERIFY2(found || theirOwn.count(control), control->Name().c_str());
                QCOMPARE(onScreen(control), found ? QString::fromStdString(*found) : czechOf(control));
                ++checked;
            }
        }
        QVERIFY(checked > 30);
        QCOMPARE(iniValue(game.settingsBytes(), "Zobrazeni", "Jazyk"), "en");

        click(form.btnCestina);
        QCOMPARE(CurrentLanguage(), Language::Czech);
        for (TControl* control : form.Controls())
            if (hasText(control) && (control->Visible() || !control->IsWindowed()))
                QCOMPARE(onScreen(control), czechOf(control));
        QCOMPARE(iniValue(game.settingsBytes(), "Zobrazeni", "Jazyk"), "cs");
    }

    // The boxes' texts and the title bar: each looked up whole, its lines
    // parted by a carriage return in the box as in Czech.
    void theBoxesAndTheTitleBarSpeakTheChosenLanguage()
    {
        QVERIFY2(!english().Empty(), "no English catalogue beside the test");
        const std::vector<std::function<String()>> boxes = {[] { return StoryMessage(1); },
            [] { return StoryMessage(2); }, [] { return StoryMessage(3); }, [] { return StoryMessage(4); },
            [] { return StoryMessage(5); }, [] { return StoryMessage(6); }, WinMessage, LossMessage, DrawMessage,
            BonusMessage};
        const auto lines = [](String text, char from, char to) {
            std::replace(text.begin(), text.end(), from, to);
            return text;
        };
        for (const auto& box : boxes) {
            SetLanguage(Language::Czech);
            const String czech = box();
            QVERIFY(czech.find('\n') == String::npos);
            SetLanguage(Language::English);
            const String* english = ::english().Find(nullptr, lines(czech, '\r', '\n'));
            QVERIFY2(english, czech.c_str());
            QCOMPARE(box(), lines(*english, '\n', '\r'));
        }
        NazevObtiznosti = "Norek";
        Body = 12;
        Cas = 7;
        Level = 3;
        SetLanguage(Language::Czech);
        QCOMPARE(StatusCaption(), "--- Vodnak 2 ---  Obtížnost: Norek --- Body: 12 --- čas: 7 --- Level: 3");
        SetLanguage(Language::English);
        const auto in = [](const char* context, const String& czech) { return *english().Find(context, czech); };
        QCOMPARE(StatusCaption(),
            "--- Vodnak 2 ---  " + in("title bar", "Obtížnost:") + " " + in(nullptr, "Norek") + " --- "
                + in("title bar", "Body:") + " 12 --- " + in("title bar", "čas:") + " 7 --- "
                + in("title bar", "Level:") + " 3");
        ResetUnitVariables();
    }

    // Czech is the game's own language: with it every control shows exactly
    // the text the game gave it, whatever catalogue there is.
    void czechShowsTheGameUnchanged()
    {
        GameFixture game;
        for (auto open : {&TForm1::btnHelpClick, &TForm1::btnMlhovarClick, &TForm1::btnSkoreClick}) {
            (game.form().*open)(nullptr);
            for (TControl* control : shownWithText(game.form()))
                QCOMPARE(onScreen(control), czechOf(control));
        }
        QCOMPARE(Tr("Start"), "Start");
        QCOMPARE(TrIn("score table", "prázdno"), "prázdno");
    }

    void theStartUpChoiceHoldsTheSavedOne()
    {
        {
            GameFixture game(1024, 768, "[Zobrazeni]\r\nJazyk=en\r\n");
            game.form().UseLanguage("");
            QCOMPARE(CurrentLanguage(), Language::English);
            QVERIFY(game.form().btnEnglish->Down());
            QCOMPARE(onScreen(game.form().btnKonec), QString::fromStdString(*english().Find(nullptr, "Konec")));
            game.form().UseLanguage("cs");
            QCOMPARE(CurrentLanguage(), Language::Czech);
            QCOMPARE(onScreen(game.form().btnKonec), "Konec");
        }
        // The command line's choice is not remembered.
        GameFixture game(1024, 768, "[Zobrazeni]\r\nJazyk=en\r\n");
        game.form().UseLanguage("cs");
        QCOMPARE(iniValue(game.settingsBytes(), "Zobrazeni", "Jazyk"), "en");
    }

    // The settings file keeps the Czech difficulty names whichever language is
    // on the screen: a table written in English reads back in Czech with the
    // same rows, and shows the same names translated in English again.
    void aTableWrittenInEnglishReadsBackTheSameInCzech()
    {
        std::string written;
        QStringList rows;
        {
            GameFixture game;
            TForm1& form = game.form();
            form.ChooseLanguageClick(Language::English);
            form.rbtnVelkej->SetChecked(true);
            NazevObtiznosti = form.rbtnVelkej->Caption();
            Body = VysledneBody = 40;
            form.SkoreEdit->SetText("Pepa");
            char32_t enter = 13;
            form.SkoreEditKeyPress(form.SkoreEdit, enter);
            written = game.settingsBytes();
            for (TLabel* label : {form.LabelSObtiz1, form.LabelSName1, form.LabelSkore1, form.LabelSObtiz2,
                     form.LabelSName2, form.LabelSkore2})
                rows << QString::fromStdString(label->Caption());
            QCOMPARE(form.LabelSObtiz1->ShownCaption(), *english().Find(nullptr, "Velkej píč"));
            QCOMPARE(form.LabelSName3->ShownCaption(), *english().Find("score table", "prázdno"));
        }
        QCOMPARE(rows, (QStringList{"Velkej píč", "Pepa", "40", "Mlhovar", "Rybin a Kotel", "1"}));
        QCOMPARE(iniValue(written, "Obtiznost", "Prvni"), "Velkej píč");
        QCOMPARE(iniValue(written, "Obtiznost", "Treti"), "obtížnost");
        QCOMPARE(iniValue(written, "JmenaHracu", "Treti"), "prázdno");
        QVERIFY(written.find(Utf8ToWin1250("Velkej píč")) != std::string::npos);

        GameFixture game(1024, 768, written);
        TForm1& form = game.form();
        form.UseLanguage("cs");
        QStringList read;
        for (TLabel* label : {form.LabelSObtiz1, form.LabelSName1, form.LabelSkore1, form.LabelSObtiz2,
                 form.LabelSName2, form.LabelSkore2})
            read << QString::fromStdString(label->ShownCaption());
        QCOMPARE(read, rows);
        // Written again in Czech, the file is the same as the English run left it.
        form.FormClose();
        QCOMPARE(iniValue(game.settingsBytes(), "Obtiznost", "Prvni"), iniValue(written, "Obtiznost", "Prvni"));
        QCOMPARE(iniValue(game.settingsBytes(), "JmenaHracu", "Druhy"), iniValue(written, "JmenaHracu", "Druhy"));
    }
    // A language that cannot be remembered is said once in the run, as a
    // zoom or full screen is: the switch goes on working for this run.
    void aSwitchWithAnUnwritableSettingsFileSaysSoOnce()
    {
        const std::string saved = "[Zobrazeni]\r\nJazyk=cs\r\n";
        GameFixture game(1024, 768, saved);
        TForm1& form = game.form();
        QVERIFY(QFile::setPermissions(QString::fromStdString(game.settingsPath()), QFile::ReadOwner));

        for (int switches = 0; switches < 6; ++switches) {
            const Language wanted = switches % 2 ? Language::Czech : Language::English;
            Application->Dispatch(&form, [&] { form.ChooseLanguageClick(wanted); });
            QCOMPARE(CurrentLanguage(), wanted);
        }

        QCOMPARE(game.dialogs.errors(),
            std::vector<String>{"Unable to write to " + game.settingsPath() + ".\rThe file is read-only."});
        QCOMPARE(game.settingsBytes(), saved);
        form.FormZoom(&form); // nor does the zoom say it again
        QCOMPARE(game.dialogs.boxes.size(), size_t(1));
    }
};

QTEST_MAIN(LanguageTest)
#include "test_language.moc"
