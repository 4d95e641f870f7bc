// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The top-five table: a new entry after a won game, typed into the name box
// and put in with Enter (real key events), and what the name box accepts.
#include "GameFixture.h"
#include "Peers.h"

#include <QtTest>

namespace {

// Puts the form in the state of a won game, enters a name and checks where the entry lands in the
// five rows of labels and in the settings file. The starting table has to be handed to GameFixture
// when it is made; winWith then sets the score and opens the name box, and only after that are
// text and keys sent to it. The labels are read back row by row and compared with the expected
// columns. A row is taken only if its score is lower than the final one, and the rows from there
// on move down, the fifth dropping out.
const char* const RowKeys[] = {"Prvni", "Druhy", "Treti", "Ctvrty", "Paty"};
// The name and the difficulty differ from row to row, so a row that moved can be recognised even
// where scores are equal.
const QStringList Names = {"Adam", "Bara", "Cyril", "Dana", "Emil"};
const QStringList Difficulties = {"d1", "d2", "d3", "d4", "d5"};

// A settings file with the given scores, the names Adam to Emil and the
// difficulties d1 to d5; none at all for an empty list.
std::string tableFile(const QStringList& scores)
{
    // An empty text makes the fixture start without a settings file, so the form shows its default
    // table.
    if (scores.isEmpty())
        return {};
    std::string file;
    // The file is laid out by column, not by row: all five scores under one section, then the
    // names, then the difficulties. Scores 9, 7, 7, 5, 3 begin with [NejlepsiSkore], Prvni=9,
    // Druhy=7. The list needs five scores, since at() does not allow an index past the end.
    const QStringList* columns[] = {&scores, &Names, &Difficulties};
    const char* const sections[] = {"NejlepsiSkore", "JmenaHracu", "Obtiznost"};
    for (int column = 0; column < 3; ++column) {
        file += std::string("[") + sections[column] + "]\r\n";
        // Cells are written in Windows-1250 and lines end in CR LF; some tests compare the saved
        // file with this text byte for byte.
        for (int row = 0; row < 5; ++row)
            file += std::string(RowKeys[row]) + "=" + Utf8ToWin1250(columns[column]->at(row).toStdString()) + "\r\n";
    }
    return file;
}

QStringList column(std::initializer_list<TLabel*> labels)
{
    QStringList captions;
    for (TLabel* label : labels)
        captions << QString::fromStdString(label->Caption());
    return captions;
}

QStringList scoresOf(TForm1& f)
{
    return column({f.LabelSkore1, f.LabelSkore2, f.LabelSkore3, f.LabelSkore4, f.LabelSkore5});
}
QStringList namesOf(TForm1& f)
{
    return column({f.LabelSName1, f.LabelSName2, f.LabelSName3, f.LabelSName4, f.LabelSName5});
}
QStringList difficultiesOf(TForm1& f)
{
    return column({f.LabelSObtiz1, f.LabelSObtiz2, f.LabelSObtiz3, f.LabelSObtiz4, f.LabelSObtiz5});
}

// The moment a won game opens the name box.
void winWith(TForm1& form, int finalScore)
{
    // Sets the score by hand instead of playing for it. Both globals get the same value before the
    // box is shown.
    Body = finalScore;
    VysledneBody = finalScore;
    form.SkoreEdit->Show();
}

void pressEnterIn(TEdit* box)
{
    QTest::keyClick(WidgetOf(box), Qt::Key_Return);
}

void typeInto(TEdit* box, const QString& text)
{
    QWidget* widget = WidgetOf(box);
    // Goes by code points, not UTF-16 units: the beer mug emoji takes two units but must arrive as
    // one key event, not as two halves.
    for (const char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        // The character travels in the event's text; Key_unknown serves for letters that have no
        // key code of their own.
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, character, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, character, Qt::NoModifier);
    }
}

} // namespace

class ScoreTableTest : public QObject {
    Q_OBJECT

private slots:
    void enterPutsTheWinnerInAtTheFirstLowerRow_data()
    {
        QTest::addColumn<QStringList>("table"); // scores of rows 1 to 5; empty: no settings file
        QTest::addColumn<int>("finalScore");
        QTest::addColumn<QString>("difficulty"); // the checked button; empty: none
        QTest::addColumn<QStringList>("scores");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("difficulties");

        const QStringList t97753 = {"9", "7", "7", "5", "3"};
        // The default row 1 has the score 1, which is not lower than 1, so the entry goes to row
        // 2, the first with 0.
        QTest::newRow("a first win of 1 goes below the default row 1")
            << QStringList() << 1 << "rbtnMalej" << QStringList{"1", "1", "0", "0", "0"}
            << QStringList{"Rybin a Kotel", "Kája", "prázdno", "prázdno", "prázdno"}
            << QStringList{"Mlhovar", "Malej píč", "obtížnost", "obtížnost", "obtížnost"};
        // 7 is not higher than either 7, so row 4 with its 5 is the first lower one. The 5 moves
        // to row 5 and the 3 drops out.
        QTest::newRow("an equal score goes below the rows it equals")
            << t97753 << 7 << "rbtnVelkej" << QStringList{"9", "7", "7", "7", "5"}
            << QStringList{"Adam", "Bara", "Cyril", "Kája", "Dana"}
            << QStringList{"d1", "d2", "d3", "Velkej píč", "d4"};
        QTest::newRow("a score above every row becomes row 1")
            << t97753 << 10 << "rbtnNepic" << QStringList{"10", "9", "7", "7", "5"}
            << QStringList{"Kája", "Adam", "Bara", "Cyril", "Dana"} << QStringList{"Nepíč", "d1", "d2", "d3", "d4"};
        QTest::newRow("a score above only row 5 replaces it")
            << t97753 << 4 << "rbtnNorek" << QStringList{"9", "7", "7", "5", "4"}
            << QStringList{"Adam", "Bara", "Cyril", "Dana", "Kája"} << QStringList{"d1", "d2", "d3", "d4", "Norek"};
        // Row 2 is copied down to row 3 and then gets a new score and name only, so d2 stands in
        // both rows.
        QTest::newRow("with no difficulty checked the new row keeps the one it had")
            << t97753 << 8 << "" << QStringList{"9", "8", "7", "7", "5"}
            << QStringList{"Adam", "Kája", "Bara", "Cyril", "Dana"} << QStringList{"d1", "d2", "d2", "d3", "d4"};
        // The search stops at the first lower row, here the 2 in row 1, and does not look at the
        // 9s below it.
        QTest::newRow("a table out of order is not sorted")
            << QStringList{"2", "9", "9", "9", "9"} << 5 << "rbtnStredni" << QStringList{"5", "2", "9", "9", "9"}
            << QStringList{"Kája", "Adam", "Bara", "Cyril", "Dana"}
            << QStringList{"Středni píč", "d1", "d2", "d3", "d4"};
        // 8 finds its place at the 7 in row 2 before the search reaches "12a", which is therefore
        // moved as text and not read as a number.
        QTest::newRow("a cell that is no number below the new row just moves down")
            << QStringList{"9", "7", "12a", "5", "3"} << 8 << "rbtnMalej" << QStringList{"9", "8", "7", "12a", "5"}
            << QStringList{"Adam", "Kája", "Bara", "Cyril", "Dana"} << QStringList{"d1", "Malej píč", "d2", "d3", "d4"};
    }

    void enterPutsTheWinnerInAtTheFirstLowerRow()
    {
        QFETCH(QStringList, table);
        QFETCH(int, finalScore);
        QFETCH(QString, difficulty);
        GameFixture fixture(1024, 768, tableFile(table));
        TForm1& form = fixture.form();
        // An empty difficulty matches no button's name, so all five end up unchecked.
        for (TRadioButton* button : {form.rbtnNepic, form.rbtnMalej, form.rbtnStredni, form.rbtnVelkej, form.rbtnNorek})
            button->SetChecked(QString::fromStdString(button->Name()) == difficulty);
        winWith(form, finalScore);
        form.SkoreEdit->SetText("Kája");

        pressEnterIn(form.SkoreEdit);

        // QTEST compares with the column of that name in the current row, so the expected lists
        // need no QFETCH.
        QTEST(scoresOf(form), "scores");
        QTEST(namesOf(form), "names");
        QTEST(difficultiesOf(form), "difficulties");
        QVERIFY(!form.SkoreEdit->Visible());
        QVERIFY(fixture.dialogs.errors().empty());
    }

    void theNewEntryIsHandedOnToBeSavedWithTheBonusScreen()
    {
        GameFixture fixture;
        TForm1& form = fixture.form();
        winWith(form, 25);
        form.SkoreEdit->SetText("Kája");

        char32_t enter = 13;
        // The handler is called directly because it takes the key by reference; a key event would
        // not show what it left in the variable.
        form.SkoreEditKeyPress(form.SkoreEdit, enter);

        QCOMPARE(enter, U'\r'); // the key goes on to the box unchanged
        const std::string saved = fixture.settingsBytes();
        // 25 beats the default 1, which moves to row 2; the file must already hold both rows when
        // the handler returns.
        QVERIFY2(saved.find("[NejlepsiSkore]\r\nPrvni=25\r\nDruhy=1\r\n") != std::string::npos, saved.c_str());
        QVERIFY(saved.find("[JmenaHracu]\r\nPrvni=" + Utf8ToWin1250("Kája") + "\r\n") != std::string::npos);
        QVERIFY(BonusZobrazen);
    }

    // A 5 against five 5s finds no lower row, so the box stays open, the file keeps its bytes and
    // the bonus screen does not come.
    void noRowLowerThanTheFinalScoreLeavesEverythingWaiting()
    {
        const QStringList table = {"5", "5", "5", "5", "5"};
        GameFixture fixture(1024, 768, tableFile(table));
        TForm1& form = fixture.form();
        winWith(form, 5);

        pressEnterIn(form.SkoreEdit);

        QCOMPARE(scoresOf(form), table);
        QCOMPARE(namesOf(form), Names);
        QVERIFY(form.SkoreEdit->Visible());
        QCOMPARE(fixture.settingsBytes(), tableFile(table));
        QVERIFY(!BonusZobrazen);
    }

    // The search passes the 9 and has to read "abc" in row 2 before any lower row is found. The
    // error comes before anything is moved or saved, and the box stays open for another try.
    void aScoreCellThatIsNoNumberStopsTheEntryWithAnErrorAndChangesNothing()
    {
        const QStringList table = {"9", "abc", "5", "3", "1"};
        GameFixture fixture(1024, 768, tableFile(table));
        TForm1& form = fixture.form();
        winWith(form, 7);

        pressEnterIn(form.SkoreEdit);

        QCOMPARE(fixture.dialogs.errors(), std::vector<String>{"'abc' is not a valid integer value."});
        QCOMPARE(scoresOf(form), table);
        QCOMPARE(namesOf(form), Names);
        QCOMPARE(difficultiesOf(form), Difficulties);
        QVERIFY(form.SkoreEdit->Visible());
        QCOMPARE(fixture.settingsBytes(), tableFile(table));
    }

    void anyOtherKeyOnlyTypesIntoTheBox()
    {
        GameFixture fixture;
        TForm1& form = fixture.form();
        winWith(form, 25);

        typeInto(form.SkoreEdit, "x");

        // The box held "jmeno" when it opened, and the typed letter went to its end.
        QCOMPARE(form.SkoreEdit->Text(), String("jmenox"));
        QCOMPARE(scoresOf(form), (QStringList{"1", "0", "0", "0", "0"}));
        QVERIFY(form.SkoreEdit->Visible());
    }

    // The limit is Windows-1250, which has ł, ő and the euro sign but neither Ж nor ñ. A character
    // outside it is left out on its own and the rest of the name stays: "Niño" becomes "Nio".
    void theNameBoxTakesOnlyWhatTheSettingsFileCanKeep_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("Czech letters") << "ěščřžýáíéúůťďňĚŠČŘŽÝÁÍÉÚŮŤĎŇ"
                                       << "ěščřžýáíéúůťďňĚŠČŘŽÝÁÍÉÚŮŤĎŇ";
        QTest::newRow("Polish and Hungarian letters, euro, quotes") << "łőű€„“"
                                                                    << "łőű€„“";
        QTest::newRow("Cyrillic") << "PetrЖ"
                                  << "Petr";
        QTest::newRow("Spanish ñ") << "Niño"
                                   << "Nio";
        QTest::newRow("emoji") << "Pivo🍺!"
                               << "Pivo!";
    }

    void theNameBoxTakesOnlyWhatTheSettingsFileCanKeep()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        GameFixture fixture;
        TForm1& form = fixture.form();
        winWith(form, 25);
        // Clears the text the box opens with, so that only typed characters are compared.
        form.SkoreEdit->SetText("");

        typeInto(form.SkoreEdit, typed);

        QCOMPARE(QString::fromStdString(form.SkoreEdit->Text()), kept);
    }
};

QTEST_MAIN(ScoreTableTest)
#include "test_score_table.moc"
