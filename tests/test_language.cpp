// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game in Czech and its translations: reading catalogues, the languages
// found as data, choosing the language at start, the menu's chooser
// re-lettering the window, Czech left exactly as it was, and a settings file
// that stays Czech whichever language wrote it.
#include "Catalogue.h"
#include "CommandLine.h"
#include "GameFixture.h"
#include "LanguageChoice.h"
#include "OutcomeTexts.h"
#include "Paths.h"
#include "StoryTexts.h"
#include "Peers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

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

// A catalogue the build made, read apart from the game's own look-up.
const Catalogue& built(const Language& language)
{
    static std::map<Language, Catalogue> read;
    if (!read.count(language))
        read[language].Load(QCoreApplication::applicationDirPath().toStdString() + "/locale/" + language + ".mo");
    return read[language];
}

const Catalogue& english()
{
    return built("en");
}

// Standard error while `run` runs.
String errorsOf(const std::function<void()>& run)
{
    std::ostringstream caught;
    std::streambuf* was = std::cerr.rdbuf(caught.rdbuf());
    run();
    std::cerr.rdbuf(was);
    return caught.str();
}

// Compiles a catalogue from the text of a .po file.
bool compile(const QString& po, const QString& mo)
{
    QFile source(mo + ".po");
    if (!source.open(QIODevice::WriteOnly) || source.write(po.toUtf8()) < 0)
        return false;
    source.close();
    return QProcess::execute("msgfmt", {"-o", mo, mo + ".po"}) == 0;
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
    if (auto* box = qobject_cast<QComboBox*>(WidgetOf(control)))
        return box->currentText();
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
    if (auto* box = dynamic_cast<TComboBox*>(control)) // the language names, in no look-up
        return box->ItemIndex() < 0 ? QString() : QString::fromStdString(box->Items()[box->ItemIndex()]);
    return {};
}

bool hasText(TControl* control)
{
    return !dynamic_cast<TEdit*>(control) && (control->IsWindowed() || dynamic_cast<TLabel*>(control));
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
    void cleanup()
    {
        SetLanguage(Czech);
        SetCatalogueFolders({});
    }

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

    // A language whose catalogue is gone or refused gives Czech, shown as
    // chosen, and standard error names the file and what was wrong with it.
    void aCatalogueThatCannotBeReadLeavesCzechAndSaysWhy()
    {
        String said = errorsOf([] {
            SetCatalogueFolders({"/nonexistent"});
            SetLanguage("en");
        });
        QCOMPARE(CurrentLanguage(), Czech);
        QCOMPARE(CatalogueInUse(), "");
        QCOMPARE(Tr("Start"), "Start");
        QVERIFY2(said.find("en.mo") != String::npos && said.find("/nonexistent") != String::npos, said.c_str());

        SetCatalogueFolders({qEnvironmentVariable("TEST_LOCALE_DIR").toStdString() + "/big"});
        SetLanguage("en");
        QCOMPARE(CurrentLanguage(), "en");
        QCOMPARE(Tr("Nepíč"), "Sober");
        QCOMPARE(TrIn("score table", "prázdno"), "nobody");
        SetLanguage(Czech);
        QCOMPARE(Tr("Nepíč"), "Nepíč");

        // Damaged, or far too large: not offered, and said so.
        QTemporaryDir folder;
        QFile damaged(folder.filePath("en.mo"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray::fromStdString(bytesOf(testCatalogue("little")).substr(0, 40)));
        damaged.close();
        QFile large(folder.filePath("fr.mo"));
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(9 << 20));
        large.close();
        said = errorsOf([&] {
            SetCatalogueFolders({folder.path().toStdString()});
            QCOMPARE(Languages(), std::vector<Language>{Czech});
        });
        QVERIFY2(said.find(folder.filePath("en.mo").toStdString() + " is not used: it is no catalogue") != String::npos,
            said.c_str());
        QVERIFY2(said.find(folder.filePath("fr.mo").toStdString() + " is not used: it is larger than") != String::npos,
            said.c_str());
    }

    // An empty translation counts as none, also when it is an empty first
    // plural form ("\0..."): the Czech text shows, not a blank.
    void anEmptyTranslationShowsTheCzechText()
    {
        QTemporaryDir folder;
        QVERIFY(
            compile("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                    "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n"
                    "msgid \"Start\"\nmsgid_plural \"Starts\"\nmsgstr[0] \"\"\nmsgstr[1] \"Go\"\n\n"
                    "msgid \"Konec\"\nmsgid_plural \"Konce\"\nmsgstr[0] \"Quit\"\nmsgstr[1] \"\"\n",
                folder.filePath("en.mo")));
        Catalogue catalogue;
        QVERIFY(catalogue.Load(folder.filePath("en.mo").toStdString()));
        QVERIFY(catalogue.Find(nullptr, "Start") == nullptr);
        QCOMPARE(*catalogue.Find(nullptr, "Konec"), "Quit");
    }

    // A translator's work is a catalogue and nothing else: one compiled into
    // the locale folder of a copy of the data folder is offered (the chooser,
    // --lang, --help, the refusal's list, the desktop's language) under the
    // name it gives itself, and used.
    void aNewCatalogueInTheDataFolderIsOfferedAndUsed()
    {
        QTemporaryDir data;
        {
            GameFixture game; // the working folder is the source tree
            TForm1& form = game.form();
            const QDir source(QDir::currentPath());
            QVERIFY(source.exists("img") && source.exists("snd"));
            for (const char* folder : {"img", "snd"})
                QVERIFY(QFile::link(source.absoluteFilePath(folder), data.filePath(folder)));
            QVERIFY(QDir(data.path()).mkdir("locale"));
            QVERIFY(
                compile("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                        "msgctxt \"language name\"\nmsgid \"Čeština\"\nmsgstr \"tlhIngan Hol\"\n\n"
                        "msgid \"Konec\"\nmsgstr \"mej\"\n",
                    data.filePath("locale/tlh.mo")));
            SetDataFolder(data.path().toStdString());
            const std::vector<Language> offered = Languages();
            QVERIFY(std::find(offered.begin(), offered.end(), "tlh") != offered.end());
            QCOMPARE(offered.front(), Czech);
            QCOMPARE(LanguageName("tlh"), "tlhIngan Hol");
            QCOMPARE(LanguageName(Czech), "Čeština");

            QCOMPARE(ReadCommandLine({"--lang=TLH"}).language, "tlh");
            QVERIFY(HelpText().find("tlh (tlhIngan Hol)") != String::npos);
            std::ostringstream out, err;
            AnswerCommandLine(ReadCommandLine({"--lang=klingon"}), out, err);
            QVERIFY2(err.str().find("tlh") != String::npos, err.str().c_str());
            const auto desktop = [](const char* name) -> const char* {
                return String(name) == "LANGUAGE" ? "fr:tlh:de" : String(name) == "LANG" ? "fr_FR.UTF-8" : nullptr;
            };
            QCOMPARE(ChooseLanguage("", "", desktop, offered), "tlh");

            form.ShowLanguageChooser();
            auto* chooser = static_cast<QComboBox*>(WidgetOf(form.ComboBoxJazyk));
            const int at = chooser->findText("tlhIngan Hol");
            QVERIFY(at > 0);
            chooser->setCurrentIndex(at);
            emit chooser->activated(at);
            QCOMPARE(CurrentLanguage(), "tlh");
            QCOMPARE(onScreen(form.btnKonec), "mej");
            QCOMPARE(onScreen(form.btnPrvni), "Start"); // untranslated: Czech
            QCOMPARE(iniValue(game.settingsBytes(), "Zobrazeni", "Jazyk"), "tlh");
        }
        SetDataFolder("");
    }

    // A language taken out of po/LINGUAS leaves no catalogue behind in a
    // build folder: the build's clean-up takes the throw-away catalogue out
    // of the folder, which then no longer offers it, and keeps the listed ones.
    void aLanguageTakenOutOfTheListIsNoLongerOffered()
    {
        QTemporaryDir build;
        QDir folder(build.path());
        QVERIFY(folder.mkdir("locale") && folder.cd("locale"));
        for (const char* language : {"de", "en"})
            QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/locale/" + language + ".mo",
                folder.filePath(QString(language) + ".mo")));
        QVERIFY(
            compile("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                    "msgctxt \"language name\"\nmsgid \"Čeština\"\nmsgstr \"tlhIngan Hol\"\n",
                folder.filePath("tlh.mo")));
        SetCatalogueFolders({folder.path().toStdString()});
        QCOMPARE(Languages(), (std::vector<Language>{"cs", "de", "en", "tlh"}));

        QFile list(build.filePath("LINGUAS"));
        QVERIFY(list.open(QIODevice::WriteOnly) && list.write("# what is left\nde\nen\n") > 0);
        list.close();
        const int status = QProcess::execute(CMAKE_COMMAND_PATH,
            {"-DLINGUAS=" + list.fileName(), "-DFOLDER=" + folder.path(), "-P", "po/RemoveUnlisted.cmake"});
        QCOMPARE(status, 0);

        QVERIFY(!folder.exists("tlh.mo"));
        SetCatalogueFolders({}); // the next run of the program looks again
        Languages();
        SetCatalogueFolders({folder.path().toStdString()});
        QCOMPARE(Languages(), (std::vector<Language>{"cs", "de", "en"}));
    }

    void choosesTheLanguage_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("language");
        QTest::newRow("nothing: Czech") << QString("") << QString("") << QStringList{} << QString("cs");
        QTest::newRow("LANG English") << QString("") << QString("") << QStringList{"LANG=en_US.UTF-8"} << QString("en");
        QTest::newRow("LANG Czech") << QString("") << QString("") << QStringList{"LANG=cs_CZ.UTF-8"} << QString("cs");
        QTest::newRow("LANG Slovak") << QString("") << QString("") << QStringList{"LANG=sk_SK.UTF-8"} << QString("cs");
        QTest::newRow("LANG German") << QString("") << QString("") << QStringList{"LANG=de_DE@euro"} << QString("de");
        QTest::newRow("LANG Austrian German")
            << QString("") << QString("") << QStringList{"LANG=de_AT.UTF-8"} << QString("de");
        QTest::newRow("LANG French: English")
            << QString("") << QString("") << QStringList{"LANG=fr_FR.UTF-8"} << QString("en");
        QTest::newRow("LANG C") << QString("") << QString("") << QStringList{"LANG=C"} << QString("cs");
        QTest::newRow("LANG C.UTF-8") << QString("") << QString("") << QStringList{"LANG=C.UTF-8"} << QString("cs");
        QTest::newRow("LANG POSIX") << QString("") << QString("") << QStringList{"LANG=POSIX"} << QString("cs");
        QTest::newRow("LC_MESSAGES over LANG")
            << QString("") << QString("") << QStringList{"LC_MESSAGES=en_GB.UTF-8", "LANG=cs_CZ.UTF-8"}
            << QString("en");
        QTest::newRow("LC_ALL over LC_MESSAGES")
            << QString("") << QString("") << QStringList{"LC_ALL=cs_CZ.UTF-8", "LC_MESSAGES=en_GB.UTF-8"}
            << QString("cs");
        QTest::newRow("LC_ALL C over LANG")
            << QString("") << QString("") << QStringList{"LC_ALL=C", "LANG=en_US.UTF-8"} << QString("cs");
        QTest::newRow("a locale the game lacks falls through")
            << QString("") << QString("") << QStringList{"LC_MESSAGES=fr_FR.UTF-8", "LANG=de_DE.UTF-8"}
            << QString("de");
        QTest::newRow("LANGUAGE list over LC_ALL")
            << QString("") << QString("") << QStringList{"LANGUAGE=en_GB:cs", "LC_ALL=cs_CZ.UTF-8"} << QString("en");
        QTest::newRow("LANGUAGE: the first the game has")
            << QString("") << QString("") << QStringList{"LANGUAGE=fr:de", "LANG=fr_FR.UTF-8"} << QString("de");
        QTest::newRow("LANGUAGE: Czech after one it lacks")
            << QString("") << QString("") << QStringList{"LANGUAGE=xx:cs", "LANG=en_US.UTF-8"} << QString("cs");
        QTest::newRow("LANGUAGE lacking all, then LANG")
            << QString("") << QString("") << QStringList{"LANGUAGE=fr:it", "LANG=de_DE.UTF-8"} << QString("de");
        QTest::newRow("LANGUAGE Slovak first")
            << QString("") << QString("") << QStringList{"LANGUAGE=sk:en", "LANG=en_US"} << QString("cs");
        QTest::newRow("LANGUAGE ignored under C")
            << QString("") << QString("") << QStringList{"LANGUAGE=de", "LANG=C"} << QString("cs");
        QTest::newRow("LANGUAGE ignored under LC_ALL POSIX")
            << QString("") << QString("") << QStringList{"LANGUAGE=de:en", "LC_ALL=POSIX", "LANG=de_DE.UTF-8"}
            << QString("cs");
        QTest::newRow("LANGUAGE alone is no locale")
            << QString("") << QString("") << QStringList{"LANGUAGE=de"} << QString("cs");
        QTest::newRow("empty LANGUAGE passed over")
            << QString("") << QString("") << QStringList{"LANGUAGE=", "LANG=en_US.UTF-8"} << QString("en");
        QTest::newRow("empty LANGUAGE entries passed over")
            << QString("") << QString("") << QStringList{"LANGUAGE=::de", "LANG=en_US.UTF-8"} << QString("de");
        QTest::newRow("setting over the desktop")
            << QString("") << QString("en") << QStringList{"LANG=cs_CZ.UTF-8"} << QString("en");
        QTest::newRow("German setting") << QString("") << QString("de") << QStringList{"LANG=en_US.UTF-8"}
                                        << QString("de");
        QTest::newRow("Czech setting over the desktop")
            << QString("") << QString("cs") << QStringList{"LANG=en_US.UTF-8"} << QString("cs");
        QTest::newRow("unknown setting passed over")
            << QString("") << QString("xx") << QStringList{"LANG=en_US.UTF-8"} << QString("en");
        QTest::newRow("option over the setting")
            << QString("cs") << QString("en") << QStringList{"LANG=en_US.UTF-8"} << QString("cs");
        QTest::newRow("English option over all")
            << QString("en") << QString("cs") << QStringList{"LC_ALL=C"} << QString("en");
        QTest::newRow("the country cz for Czech") << QString("cz") << QString("en") << QStringList{} << QString("cs");
        QTest::newRow("letter case of the option") << QString("DE") << QString("") << QStringList{} << QString("de");
    }

    // The game offering Czech, German and English.
    void choosesTheLanguage()
    {
        QFETCH(QString, option);
        QFETCH(QString, setting);
        QFETCH(QStringList, environment);
        QFETCH(QString, language);
        std::map<String, String> variables;
        for (const QString& entry : environment)
            variables[entry.section('=', 0, 0).toStdString()] = entry.section('=', 1).toStdString();
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = variables.find(name);
            return found == variables.end() ? nullptr : found->second.c_str();
        };
        QCOMPARE(ChooseLanguage(option.toStdString(), setting.toStdString(), lookup, {"cs", "de", "en"}),
            language.toStdString());
    }

    // Without English among the languages, a desktop in a language the game
    // lacks gets Czech.
    void withoutEnglishTheLastFallbackIsCzech()
    {
        const auto french = [](const char* name) -> const char* { return String(name) == "LANG" ? "fr_FR" : nullptr; };
        QCOMPARE(DesktopLanguage(french, {"cs", "de"}), Czech);
        QCOMPARE(DesktopLanguage(french, {"cs", "de", "en"}), "en");
    }

    // Each translation has a text for every Czech text a control shows, and
    // the chooser, worked by keyboard, puts it on the screen at once; the
    // scores and names in the table are no texts of the game and stay as they
    // are. Back in Czech, every text is the Czech one again.
    void theChooserReLettersEveryShownControlAndComesBack()
    {
        GameFixture game;
        TForm1& form = game.form();
        QCOMPARE(CurrentLanguage(), Czech);
        const std::vector<Language> offered = Languages();
        QVERIFY2(offered.size() >= 3, "no German and English catalogues beside the test");
        auto* chooser = static_cast<QComboBox*>(WidgetOf(form.ComboBoxJazyk));
        QCOMPARE(chooser->count(), static_cast<int>(offered.size()));
        QCOMPARE(chooser->currentText(), "Čeština");

        const std::set<TControl*> theirOwn = {form.ComboBoxJazyk, form.LabelSkore1, form.LabelSkore2, form.LabelSkore3,
            form.LabelSkore4, form.LabelSkore5, form.LabelSName1};
        // Each panel of the menu in turn: the intro, the table, the help, the
        // credits, the paths.
        const std::vector<std::function<void()>> panels = {[] {}, [&] { form.btnSkoreClick(nullptr); },
            [&] { form.btnHelpClick(nullptr); }, [&] { form.btnMlhovarClick(nullptr); },
            [&] {
                form.btnMlhovarClick(nullptr);
                form.btnVlastniClick(nullptr);
            }};
        for (size_t i = 1; i < offered.size(); ++i) {
            const Language language = offered[i];
            const Catalogue& catalogue = built(language);
            QVERIFY2(!catalogue.Empty(), language.c_str());
            chooser->setFocus();
            QTest::keyClick(chooser, Qt::Key_Down);
            QCOMPARE(CurrentLanguage(), language);
            QCOMPARE(chooser->currentText(), QString::fromStdString(LanguageName(language)));
            QVERIFY(LanguageName(language) != language); // the catalogue names its language
            const auto translation = [&](TControl* control) {
                const bool name = dynamic_cast<TLabel*>(control) && control->Name().rfind("LabelSName", 0) == 0;
                return catalogue.Find(name ? "score table" : nullptr, czechOf(control).toStdString());
            };
            int checked = 0;
            for (const auto& open : panels) {
                open();
                QApplication::processEvents();
                for (TControl* control : shownWithText(form)) {
                    if (control == form.ComboBoxJazyk)
                        continue;
                    const String* found = translation(control);
                    QVERIFY2(found || theirOwn.count(control), (language + ": " + control->Name()).c_str());
                    QCOMPARE(onScreen(control), found ? QString::fromStdString(*found) : czechOf(control));
                    ++checked;
                }
            }
            QVERIFY(checked > 30);
            QCOMPARE(iniValue(game.settingsBytes(), "Zobrazeni", "Jazyk"), language);
        }
        form.btnMlhovarClick(nullptr); // back to the intro
        chooser->setFocus();
        QTest::keyClick(chooser, Qt::Key_Home);
        QCOMPARE(CurrentLanguage(), Czech);
        QCOMPARE(chooser->currentText(), "Čeština");
        for (TControl* control : form.Controls())
            if (control != form.ComboBoxJazyk && hasText(control) && (control->Visible() || !control->IsWindowed()))
                QCOMPARE(onScreen(control), czechOf(control));
        QCOMPARE(iniValue(game.settingsBytes(), "Zobrazeni", "Jazyk"), "cs");
    }

    // The name box's pre-filled name follows the language until the player
    // types over it; what is typed stays whatever the language.
    void theNameBoxPrefillFollowsTheLanguage()
    {
        GameFixture game;
        TEdit* box = game.form().SkoreEdit;
        QCOMPARE(box->Text(), "jmeno");
        for (const Language& language : Languages()) {
            SetLanguage(language);
            QCOMPARE(box->Text(), TrIn("name box", "jmeno"));
        }
        SetLanguage("en");
        QCOMPARE(box->Text(), *english().Find("name box", "jmeno"));
        box->SetText("Pepa");
        SetLanguage(Czech);
        QCOMPARE(box->Text(), "Pepa");
    }

    // Qt's own words (the context menu of a path box or a memo) speak the
    // game's language too, Czech included.
    void qtsOwnMenusSpeakTheChosenLanguage()
    {
        GameFixture game;
        const auto menuTexts = [&] {
            auto* edit = static_cast<QLineEdit*>(WidgetOf(game.form().TuplakEdit));
            std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
            QStringList texts;
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    texts << action->text().section('\t', 0, 0).remove('&');
            return texts;
        };
        for (const Language& language : Languages()) {
            SetLanguage(language);
            const QStringList texts = menuTexts();
            QVERIFY(texts.size() >= 5);
            if (language != "en")
                for (const char* english : {"Copy", "Paste", "Select All", "Undo"})
                    QVERIFY2(!texts.contains(english),
                        qPrintable(QString::fromStdString(language) + ": " + texts.join(", ")));
        }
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
            SetLanguage(Czech);
            const String czech = box();
            QVERIFY(czech.find('\n') == String::npos);
            SetLanguage("en");
            const String* english = ::english().Find(nullptr, lines(czech, '\r', '\n'));
            QVERIFY2(english, czech.c_str());
            QCOMPARE(box(), lines(*english, '\n', '\r'));
        }
        NazevObtiznosti = "Norek";
        Body = 12;
        Cas = 7;
        Level = 3;
        SetLanguage(Czech);
        QCOMPARE(StatusCaption(), "--- Vodnak 2 ---  Obtížnost: Norek --- Body: 12 --- čas: 7 --- Level: 3");
        SetLanguage("en");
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
            QCOMPARE(CurrentLanguage(), "en");
            QCOMPARE(WidgetOf(game.form().ComboBoxJazyk)->property("currentText").toString(), "English");
            QCOMPARE(onScreen(game.form().btnKonec), QString::fromStdString(*english().Find(nullptr, "Konec")));
            game.form().UseLanguage("cs");
            QCOMPARE(CurrentLanguage(), Czech);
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
            form.ChooseLanguageClick("en");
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
            const Language wanted = switches % 2 ? Czech : Language("en");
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
