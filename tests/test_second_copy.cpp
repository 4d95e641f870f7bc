// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A second copy of the game (or the player's editor) writes the settings file
// while this copy runs. A save writes only what this run changed; a win goes
// into the top five as the file holds it at that moment, and the table shown
// is the one saved.
#include "GameDriving.h"
#include "Peers.h"

#include <QtTest>

namespace {

const char* const RowKeys[] = {"Prvni", "Druhy", "Treti", "Ctvrty", "Paty"};
const char* const TableSections[] = {"NejlepsiSkore", "JmenaHracu", "Obtiznost"};

// The top five as "score name difficulty" lines, best first.
using Table = QStringList;

// The file's three sections of a table (its names without blanks).
std::vector<TIniFile::Entry> tableEntries(const Table& table)
{
    std::vector<TIniFile::Entry> entries;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 5; ++row)
            entries.push_back({TableSections[column], RowKeys[row], table[row].split(' ').value(column).toStdString()});
    return entries;
}

Table tableInFile(const GameFixture& game)
{
    const TIniFile file(game.settingsPath());
    Table table;
    for (int row = 0; row < 5; ++row) {
        QStringList cells;
        for (const char* section : TableSections)
            cells << QString::fromStdString(file.ReadString(section, RowKeys[row], "?"));
        table << cells.join(' ');
    }
    return table;
}

Table tableShown(TForm1& f)
{
    TLabel* const cells[5][3] = {{f.LabelSkore1, f.LabelSName1, f.LabelSObtiz1},
        {f.LabelSkore2, f.LabelSName2, f.LabelSObtiz2}, {f.LabelSkore3, f.LabelSName3, f.LabelSObtiz3},
        {f.LabelSkore4, f.LabelSName4, f.LabelSObtiz4}, {f.LabelSkore5, f.LabelSName5, f.LabelSObtiz5}};
    Table table;
    for (const auto& row : cells)
        table << QString::fromStdString(row[0]->Caption() + " " + row[1]->Caption() + " " + row[2]->Caption());
    return table;
}

// What the other copy does: its own save, through an object of its own.
void otherCopySaves(const GameFixture& game, const std::vector<TIniFile::Entry>& entries)
{
    TIniFile(game.settingsPath()).WriteStrings(entries);
}

String valueInFile(const GameFixture& game, const String& section, const String& key)
{
    return TIniFile(game.settingsPath()).ReadString(section, key, "<none>");
}

// A won game with that final score, on Norek, the name typed and Enter pressed.
void win(TForm1& f, int finalScore, const String& name)
{
    f.rbtnNorek->SetChecked(true);
    Body = finalScore;
    VysledneBody = finalScore;
    f.SkoreEdit->Show();
    f.SkoreEdit->SetText(name);
    QTest::keyClick(WidgetOf(f.SkoreEdit), Qt::Key_Return);
}

const Table Ours = {"9 Adam d1", "7 Bara d2", "5 Cyril d3", "3 Dana d4", "1 Emil d5"};

} // namespace

class SecondCopyTest : public QObject {
    Q_OBJECT

    static std::string fileWith(const Table& table)
    {
        std::string text;
        for (int column = 0; column < 3; ++column) {
            text += std::string("[") + TableSections[column] + "]\r\n";
            for (int row = 0; row < 5; ++row)
                text += std::string(RowKeys[row]) + "=" + table[row].split(' ')[column].toStdString() + "\r\n";
        }
        return text + "[RychlaHra]\r\nHodnota=0\r\n[Zvuk]\r\nHodnota=0\r\n"
                      "[Obtiznosti]\r\nNepic=0\r\nMalej=1\r\nStredni=0\r\nVelkej=0\r\nNorek=0\r\n";
    }

private slots:
    // Start saves: what this copy left alone stays as the other copy saved
    // it, what the player changed here is saved.
    void aSaveWithoutAWinKeepsWhatTheOtherCopySaved()
    {
        GameFixture game(1024, 768, fileWith(Ours));
        TForm1& f = game.form();
        const Table theirs = {"90 Olga Norek", "70 Pavel Norek", "9 Adam d1", "7 Bara d2", "5 Cyril d3"};
        std::vector<TIniFile::Entry> entries = tableEntries(theirs);
        entries.push_back({"Zvuk", "Hodnota", "1"});
        entries.push_back({"Obtiznosti", "Malej", "0"});
        entries.push_back({"Obtiznosti", "Stredni", "1"});
        otherCopySaves(game, entries);

        StartGame(game, true); // the quick game ticked: the one change made here

        QCOMPARE(tableInFile(game), theirs);
        QCOMPARE(valueInFile(game, "Zvuk", "Hodnota"), String("1"));
        QCOMPARE(valueInFile(game, "Obtiznosti", "Stredni"), String("1"));
        QCOMPARE(valueInFile(game, "Obtiznosti", "Malej"), String("0"));
        QCOMPARE(valueInFile(game, "RychlaHra", "Hodnota"), String("1"));

        // Back in the menu the other copy's table is shown.
        game.pressKey(Qt::Key_Escape);
        QCOMPARE(tableShown(f), theirs);
    }

    // The difficulty is one choice in five keys: a difficulty chosen here
    // replaces the other copy's whole, so that one stays checked.
    void aDifficultyChosenHereIsSavedWhole()
    {
        GameFixture game(1024, 768, fileWith(Ours));
        TForm1& f = game.form();
        otherCopySaves(game, {{"Obtiznosti", "Malej", "0"}, {"Obtiznosti", "Stredni", "1"}});
        f.rbtnVelkej->SetChecked(true);

        StartGame(game, false);

        std::vector<String> checked;
        for (const char* key : {"Nepic", "Malej", "Stredni", "Velkej", "Norek"})
            checked.push_back(valueInFile(game, "Obtiznosti", key));
        QCOMPARE(checked, (std::vector<String>{"0", "0", "0", "1", "0"}));
    }

    // A save into a file that lacks keys writes them, in the order a new
    // file has them: the Windows copy reads the same table as before.
    void aSaveFillsInWhatTheFileLacks()
    {
        GameFixture game(1024, 768, fileWith(Ours));
        QVERIFY(QFile::remove(QString::fromStdString(game.settingsPath())));

        StartGame(game, false);

        QCOMPARE(game.settingsBytes(), fileWith(Ours));
    }

    void aWinGoesIntoTheTableAsTheFileHoldsItThen_data()
    {
        QTest::addColumn<Table>("theirs"); // the other copy's table; empty: the file lost it
        QTest::addColumn<int>("finalScore");
        QTest::addColumn<Table>("saved");
        QTest::newRow("between the other copy's wins")
            << Table{"90 Olga Norek", "70 Pavel Norek", "9 Adam d1", "7 Bara d2", "5 Cyril d3"} << 8
            << Table{"90 Olga Norek", "70 Pavel Norek", "9 Adam d1", "8 Kaja Norek", "7 Bara d2"};
        QTest::newRow("below the rows with the same score")
            << Table{"90 Olga Norek", "8 Pavel Norek", "8 Adam d1", "7 Bara d2", "5 Cyril d3"} << 8
            << Table{"90 Olga Norek", "8 Pavel Norek", "8 Adam d1", "8 Kaja Norek", "7 Bara d2"};
        QTest::newRow("no row lower any more: the other copy's table stays")
            << Table{"90 Olga Norek", "70 Pavel Norek", "60 Adam d1", "50 Bara d2", "40 Cyril d3"} << 8
            << Table{"90 Olga Norek", "70 Pavel Norek", "60 Adam d1", "50 Bara d2", "40 Cyril d3"};
        QTest::newRow("a score that is no number is passed over")
            << Table{"90 Olga Norek", "x Pavel Norek", "9 Adam d1", "7 Bara d2", "5 Cyril d3"} << 8
            << Table{"90 Olga Norek", "x Pavel Norek", "9 Adam d1", "8 Kaja Norek", "7 Bara d2"};
        QTest::newRow("the table gone from the file: the first start's table")
            << Table() << 8
            << Table{"8 Kaja Norek", "1 Rybin a Kotel Mlhovar", "0 prázdno obtížnost", "0 prázdno obtížnost",
                   "0 prázdno obtížnost"};
    }

    void aWinGoesIntoTheTableAsTheFileHoldsItThen()
    {
        QFETCH(Table, theirs);
        QFETCH(int, finalScore);
        QFETCH(Table, saved);
        GameFixture game(1024, 768, fileWith(Ours));
        TForm1& f = game.form();
        if (theirs.isEmpty())
            QVERIFY(QFile::remove(QString::fromStdString(game.settingsPath())));
        else
            otherCopySaves(game, tableEntries(theirs));

        win(f, finalScore, "Kaja");

        QVERIFY(BonusZobrazen);
        QCOMPARE(tableInFile(game), saved);
        QCOMPARE(tableShown(f), saved);

        // "Další hru": the table is not written again, the other copy's next
        // win stays, and the menu shows it.
        const Table later = {"99 Olga Norek", "90 Olga Norek", "80 Olga Norek", "70 Olga Norek", "60 Olga Norek"};
        otherCopySaves(game, tableEntries(later));
        QTest::mouseClick(WidgetOf(f.btnDalsi), Qt::LeftButton);
        QVERIFY(f.btnPrvni->Visible());
        QCOMPARE(tableInFile(game), later);
        QCOMPARE(tableShown(f), later);
    }
};

QTEST_MAIN(SecondCopyTest)
#include "test_second_copy.moc"
