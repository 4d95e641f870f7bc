// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line: --help and --version answer on standard output and end the
// program; anything else ends it with the usage on standard error.
#include "CommandLine.h"
#include "Language.h"

#include <QRegularExpression>
#include <QTest>

#include <sstream>

// The table of the first test carries the action in a column of its own, and QTest keeps column
// values in Qt's meta-type system, so the type is made known here, at global scope, before
// addColumn and QFETCH name it.
Q_DECLARE_METATYPE(CommandLine::Action)

namespace {

// Makes by hand what a parse would return, so the answers can be tested without ReadCommandLine;
// the fields not set here keep CommandLine's own defaults.
CommandLine lineOf(CommandLine::Action action, const String& refused)
{
    CommandLine line;
    line.action = action;
    line.refused = refused;
    return line;
}

} // namespace

// The two steps are tested apart: ReadCommandLine turns arguments into a CommandLine, and
// AnswerCommandLine turns a CommandLine into texts and an exit code.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void theFirstArgumentThatDecidesWins_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Action>("action");
        QTest::addColumn<QString>("refused");
        using A = CommandLine::Action;
        QTest::newRow("none") << QStringList{} << A::Play << "";
        QTest::newRow("help") << QStringList{"--help"} << A::ShowHelp << "";
        QTest::newRow("short help") << QStringList{"-h"} << A::ShowHelp << "";
        QTest::newRow("version") << QStringList{"--version"} << A::ShowVersion << "";
        QTest::newRow("unknown option") << QStringList{"--window"} << A::Refuse << "--window";
        // The refused text is the whole argument, option and value together; AnswerCommandLine
        // later takes the value out of it for its message.
        QTest::newRow("unknown motion") << QStringList{"--motion=fast"} << A::Refuse << "--motion=fast";
        QTest::newRow("full screen takes no value") << QStringList{"--fullscreen=1"} << A::Refuse << "--fullscreen=1";
        QTest::newRow("a file name") << QStringList{"Default.vd2"} << A::Refuse << "Default.vd2";
        // The refused text is empty here just as in the rows that play, so the action is what
        // tells a refused empty argument from nothing refused.
        QTest::newRow("empty argument") << QStringList{""} << A::Refuse << "";
        // This row and the next hold the order of reading: after --help the bad option is not
        // reported, and after the bad option --help is not answered.
        QTest::newRow("help before a bad one") << QStringList{"--help", "--bad"} << A::ShowHelp << "";
        QTest::newRow("bad one before help") << QStringList{"--bad", "--help"} << A::Refuse << "--bad";
        QTest::newRow("a prefix is not the option") << QStringList{"--vers"} << A::Refuse << "--vers";
        QTest::newRow("a language") << QStringList{"--lang=en"} << A::Play << "";
        QTest::newRow("an unknown language") << QStringList{"--lang=xx"} << A::Refuse << "--lang=xx";
        // This shows just that "cz" is accepted; the code it turns into is checked in
        // theLanguageIsTakenInAnyLetterCase.
        QTest::newRow("the country for the language") << QStringList{"--lang=cz"} << A::Play << "";
        QTest::newRow("no language") << QStringList{"--lang="} << A::Refuse << "--lang=";
        QTest::newRow("Qt's own options are not taken")
            << QStringList{"-platform", "offscreen"} << A::Refuse << "-platform";
    }

    void theFirstArgumentThatDecidesWins()
    {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Action, action);
        QFETCH(QString, refused);
        std::vector<String> list;
        for (const QString& a : arguments)
            list.push_back(a.toStdString());
        const CommandLine line = ReadCommandLine(list);
        QCOMPARE(line.action, action);
        // Compared as QString, which QTest can print when the two differ.
        QCOMPARE(QString::fromStdString(line.refused), refused);
    }

    void theLanguageIsTakenInAnyLetterCase()
    {
        QCOMPARE(ReadCommandLine({"--lang=EN", "--zoom=2"}).language, "en");
        QCOMPARE(ReadCommandLine({"--lang=cs"}).language, "cs");
        QCOMPARE(ReadCommandLine({"--lang=CZ"}).language, "cs"); // the country, as many Czechs type it
        // Without --lang the language stays empty, which sets it apart from a chosen code.
        QCOMPARE(ReadCommandLine({}).language, "");
    }

    void eachAnswerGoesToItsStreamWithItsExitCode()
    {
        // One parsed line with its exit code and the exact text of both streams; an empty text
        // means that nothing may be written there, so an answer on the wrong stream fails too.
        struct Case {
            CommandLine line;
            int code;
            String out;
            String err;
        };
        // Compared to the letter, after each refusal and at the start of the help, so a new option
        // in the usage has to be added here as well.
        const String usage
            = "Usage: vodnak2 [--help] [--version] [--zoom=FACTOR] [--lang=CODE] [--motion=classic|smooth]\n"
              "              [--fullscreen]\n";
        // Every language of the catalogues beside the test, Czech first.
        String offered;
        // Nothing goes before the first code, " or " before the last and ", " before those
        // between: three codes a, b and c give "a, b or c".
        for (const Language& language : Languages())
            offered += (offered.empty() ? "" : language == Languages().back() ? " or " : ", ") + language;
        // The expected list comes from Languages() itself and would agree with the message even if
        // no catalogue were found, so the count is checked apart.
        QVERIFY(Languages().size() >= 2);
        // An unknown option is quoted whole, while a known option with a bad value has just the
        // value quoted, as '4' from --zoom=4.
        const Case cases[] = {
            {lineOf(CommandLine::Action::ShowVersion, ""), 0, VersionText(), ""},
            {lineOf(CommandLine::Action::ShowHelp, ""), 0, HelpText(), ""},
            {lineOf(CommandLine::Action::Refuse, "--bad"), 2, "", "vodnak2: unknown option '--bad'\n" + usage},
            {lineOf(CommandLine::Action::Refuse, "--zoom=4"), 2, "",
                "vodnak2: unknown zoom '4' (use 1, 1.5, 2, 3 or fit)\n" + usage},
            {lineOf(CommandLine::Action::Refuse, "--lang=xx"), 2, "",
                "vodnak2: unknown language 'xx' (use " + offered + ")\n" + usage},
            {lineOf(CommandLine::Action::Refuse, "--motion=Smooth"), 2, "",
                "vodnak2: unknown motion 'Smooth' (use classic or smooth)\n" + usage},
        };
        for (const Case& c : cases) {
            // New streams for each case, so that no text of the case before is compared again.
            std::ostringstream out;
            std::ostringstream err;
            QCOMPARE(AnswerCommandLine(c.line, out, err), c.code);
            QCOMPARE(out.str(), c.out);
            QCOMPARE(err.str(), c.err);
        }
        // Any three numbers will do, so a new version needs no change here.
        QVERIFY(QRegularExpression("^vodnak2 \\d+\\.\\d+\\.\\d+\n$")
                    .match(QString::fromStdString(VersionText()))
                    .hasMatch());
        const String help = HelpText();
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this asks that the help opens with the usage.
        QVERIFY(help.rfind(usage, 0) == 0);
        for (const char* needed : {"--help", "--version", "--zoom=", "--lang=", "--motion=", "--fullscreen", "F11",
                 "F1", "Esc", "Ctrl+0", "Default.vd2", "Space", "gamepad", "touch screen", "AsistenceMireni"})
            QVERIFY2(help.find(needed) != String::npos, needed);
    }

    void theDisplayOptionsAreTaken()
    {
        const auto read = [](std::vector<String> arguments) { return ReadCommandLine(arguments); };
        CommandLine line = read({});
        QCOMPARE(QString::fromStdString(line.motion), QString());
        QVERIFY(!line.fullScreen);
        // None of these options ends the reading, so one call gives the motion, the full screen
        // and the zoom, with the action still Play.
        line = read({"--motion=classic", "--fullscreen", "--zoom=fit"});
        QCOMPARE(line.action, CommandLine::Action::Play);
        QCOMPARE(QString::fromStdString(line.motion), QStringLiteral("classic"));
        QVERIFY(line.fullScreen);
        QCOMPARE(QString::fromStdString(line.zoom), QStringLiteral("fit"));
        line = read({"--motion=classic", "--motion=smooth"}); // the last one counts
        QCOMPARE(QString::fromStdString(line.motion), QStringLiteral("smooth"));
    }
};

// No widget is made here, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
