// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line: --help and --version answer on standard output and end the
// program; anything else ends it with the usage on standard error.
#include "CommandLine.h"

#include <QRegularExpression>
#include <QTest>

#include <sstream>

Q_DECLARE_METATYPE(CommandLine::Action)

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
        QTest::newRow("unknown option") << QStringList{"--fullscreen"} << A::Refuse << "--fullscreen";
        QTest::newRow("a file name") << QStringList{"Default.vd2"} << A::Refuse << "Default.vd2";
        QTest::newRow("empty argument") << QStringList{""} << A::Refuse << "";
        QTest::newRow("help before a bad one") << QStringList{"--help", "--bad"} << A::ShowHelp << "";
        QTest::newRow("bad one before help") << QStringList{"--bad", "--help"} << A::Refuse << "--bad";
        QTest::newRow("a prefix is not the option") << QStringList{"--vers"} << A::Refuse << "--vers";
        QTest::newRow("a language") << QStringList{"--lang=en"} << A::Play << "";
        QTest::newRow("an unknown language") << QStringList{"--lang=de"} << A::Refuse << "--lang=de";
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
        QCOMPARE(QString::fromStdString(line.refused), refused);
    }

    void theLanguageIsTakenInAnyLetterCase()
    {
        QCOMPARE(ReadCommandLine({"--lang=EN", "--zoom=2"}).language, "en");
        QCOMPARE(ReadCommandLine({"--lang=cs"}).language, "cs");
        QCOMPARE(ReadCommandLine({}).language, "");
    }

    void eachAnswerGoesToItsStreamWithItsExitCode()
    {
        struct Case {
            CommandLine line;
            int code;
            String out;
            String err;
        };
        const String usage = "Usage: vodnak2 [--help] [--version] [--zoom=FACTOR] [--lang=cs|en]\n";
        const Case cases[] = {
            {{CommandLine::Action::ShowVersion, "", "", ""}, 0, VersionText(), ""},
            {{CommandLine::Action::ShowHelp, "", "", ""}, 0, HelpText(), ""},
            {{CommandLine::Action::Refuse, "--bad", "", ""}, 2, "", "vodnak2: unknown option '--bad'\n" + usage},
            {{CommandLine::Action::Refuse, "--zoom=4", "", ""}, 2, "",
                "vodnak2: unknown zoom '4' (use 1, 1.5, 2, 3 or fit)\n" + usage},
            {{CommandLine::Action::Refuse, "--lang=de", "", ""}, 2, "",
                "vodnak2: unknown language 'de' (use cs or en)\n" + usage},
        };
        for (const Case& c : cases) {
            std::ostringstream out;
            std::ostringstream err;
            QCOMPARE(AnswerCommandLine(c.line, out, err), c.code);
            QCOMPARE(out.str(), c.out);
            QCOMPARE(err.str(), c.err);
        }
        QVERIFY(QRegularExpression("^vodnak2 \\d+\\.\\d+\\.\\d+\n$")
                    .match(QString::fromStdString(VersionText()))
                    .hasMatch());
        const String help = HelpText();
        QVERIFY(help.rfind(usage, 0) == 0);
        for (const char* needed : {"--help", "--version", "--zoom=", "--lang=", "F1", "Esc", "Ctrl+0", "Default.vd2"})
            QVERIFY2(help.find(needed) != String::npos, needed);
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
