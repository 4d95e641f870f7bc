// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bonus pictures' boards: a win at each difficulty in each language
// shows the difficulty's name on its picture's board in that language, as
// its radio button shows it, within the board; the name box comes filled in
// that language; the top five in the settings file keeps the Czech name.
#include "Catalogue.h"
#include "GameDriving.h"
#include "PictureDecoder.h"
#include "PictureWriting.h"

#include <QCoreApplication>
#include <QResource>
#include <QtTest>

#include <map>

namespace {

// A catalogue the build made, read apart from the game's own look-up; the
// Czech text itself for Czech.
String translated(const Language& language, const char* context, const String& czech)
{
    if (language == Czech)
        return czech;
    static std::map<Language, Catalogue> read;
    if (!read.count(language))
        read[language].Load(QCoreApplication::applicationDirPath().toStdString() + "/locale/" + language + ".mo");
    const String* found = read[language].Find(context, czech);
    return found ? *found : czech;
}

// The bonus picture as drawn in tools/assets, without any words, decoded
// as the game decodes it.
QImage blankBoard(int picture)
{
    const QResource resource(QStringLiteral(":/resources/bonus%1.jpg").arg(picture));
    return DecodeJpeg(resource.uncompressedData());
}

// Where the pixels of two pictures of the same size differ.
QRect differing(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    QRect found;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column)
            if (x.pixel(column, row) != y.pixel(column, row))
                found |= QRect(column, row, 1, 1);
    return found;
}

TImage* endPicture(TForm1& f, int picture)
{
    TImage* ends[] = {f.ImgKonec1, f.ImgKonec2, f.ImgKonec3, f.ImgKonec4, f.ImgKonec5};
    return ends[picture - 1];
}

TRadioButton* difficulty(TForm1& f, int picture)
{
    TRadioButton* buttons[] = {f.rbtnNepic, f.rbtnMalej, f.rbtnStredni, f.rbtnVelkej, f.rbtnNorek};
    return buttons[picture - 1];
}

// The board of each picture, with room for the chalk's dust and the glow:
// the name is written there and nowhere else.
const QRect Boards[] = {
    QRect(62, 62, 146, 92),   // the pub's blackboard, inside its frame
    QRect(6, 150, 150, 50),   // the garden's wooden sign
    QRect(116, 310, 360, 70), // the blue ribbon with its tails
    QRect(50, 60, 252, 110),  // the laurel wreath
    QRect(0, 300, 592, 100),  // under the fireworks
};

// The value of a key in a settings file's text, "" when missing.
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

} // namespace

class BonusBoardsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SetLanguage(Czech); }

    void aWinShowsTheDifficultyOnItsBoardInTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("picture");
        for (const char* language : {"cs", "en", "de"})
            for (int picture = 1; picture <= 5; ++picture)
                QTest::addRow("%s %d", language, picture) << language << picture;
    }

    void aWinShowsTheDifficultyOnItsBoardInTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(int, picture);
        const Language code = language.toStdString();
        GameFixture game;
        TForm1& f = game.form();
        SetLanguage(code);
        QCOMPARE(CurrentLanguage(), code);
        TRadioButton* played = difficulty(f, picture);
        played->SetChecked(true);
        f.LabelSkore5->SetCaption("0");
        StartGame(game, true);
        game.advance(1050);
        Level = 6;
        Body = 40;

        f.VyhraClick(f.Vyhra);
        QVERIFY(f.SkoreEdit->Visible());
        QCOMPARE(f.SkoreEdit->Text(), translated(code, "name box", "jmeno"));
        QTest::keyClick(WidgetOf(f.SkoreEdit), Qt::Key_Return);

        TImage* shown = endPicture(f, picture);
        QVERIFY(shown->Visible() && BonusZobrazen);
        const String name = translated(code, nullptr, played->Caption());
        QCOMPARE(shown->Picture.WrittenText(), name);
        // The pixels are those of the blank board with that very name on it.
        PictureData& data = *PlatformSide::data(shown);
        const QImage drawn = data.picture();
        const QImage blank = blankBoard(picture);
        TWriting expected = data.writing;
        expected.Text = name;
        QCOMPARE(drawn, WrittenOver(blank, expected));
        // The name is written, on its board and nowhere else.
        const QRect written = differing(drawn, blank);
        QVERIFY(written.width() > 20 && written.height() > 10);
        QVERIFY2(Boards[picture - 1].contains(written),
            qPrintable(QStringLiteral("written at %1,%2 %3x%4")
                           .arg(written.x())
                           .arg(written.y())
                           .arg(written.width())
                           .arg(written.height())));
        // The table in the file keeps the difficulty in Czech.
        QCOMPARE(iniValue(game.settingsBytes(), "Obtiznost", "Prvni"), played->Caption());
        QCOMPARE(iniValue(game.settingsBytes(), "JmenaHracu", "Prvni"), translated(code, "name box", "jmeno"));
    }

    // A change of language writes the boards anew, each language its own.
    void eachLanguageWritesItsOwnBoards()
    {
        GameFixture game;
        TForm1& f = game.form();
        std::map<Language, std::vector<QImage>> drawn;
        for (const Language& language : {Language("cs"), Language("en"), Language("de"), Language("cs")}) {
            SetLanguage(language);
            for (int picture = 1; picture <= 5; ++picture) {
                TImage* end = endPicture(f, picture);
                QCOMPARE(end->Picture.WrittenText(), translated(language, nullptr, difficulty(f, picture)->Caption()));
                const QImage image = PlatformSide::data(end)->picture();
                if (drawn[language].size() == 5)
                    QCOMPARE(image, drawn[language][picture - 1]); // back to Czech: as it was
                else
                    drawn[language].push_back(image);
            }
        }
        for (int i = 0; i < 5; ++i) {
            QVERIFY(drawn["cs"][i] != drawn["en"][i]);
            QVERIFY(drawn["cs"][i] != drawn["de"][i]);
            QVERIFY(drawn["en"][i] != drawn["de"][i]);
        }
    }

    // A translator's long name shrinks, or goes on two lines, to stay on the
    // board.
    void aLongNameStaysOnItsBoard_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<QString>("name");
        QTest::newRow("chalk, two words") << 1 << "Abstinenzlerischer Kleinsttrinker";
        QTest::newRow("chalk, one word") << 1 << "Antialkoholikerverband";
        QTest::newRow("sign") << 2 << "Trinker der kleinen Sorte";
        QTest::newRow("ribbon") << 3 << "Mittelmäßiger Biertrinker aus Pilsen";
        QTest::newRow("laurel") << 4 << "Großer Biertrinker vom Lande";
        QTest::newRow("capitals") << 5 << "Unübertroffener Weltmeister";
    }

    void aLongNameStaysOnItsBoard()
    {
        QFETCH(int, picture);
        QFETCH(QString, name);
        GameFixture game;
        TForm1& f = game.form();
        difficulty(f, picture)->SetCaption(name.toStdString()); // no catalogue has it: shown as it is
        SetLanguage(Czech);
        TImage* end = endPicture(f, picture);
        QCOMPARE(end->Picture.WrittenText(), name.toStdString());
        const QRect written = differing(PlatformSide::data(end)->picture(), blankBoard(picture));
        QVERIFY(!written.isEmpty());
        QVERIFY2(Boards[picture - 1].contains(written),
            qPrintable(QStringLiteral("written at %1,%2 %3x%4")
                           .arg(written.x())
                           .arg(written.y())
                           .arg(written.width())
                           .arg(written.height())));
    }
};

QTEST_MAIN(BonusBoardsTest)
#include "test_bonus_boards.moc"
