// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The run-time helpers: numbers to text and back, random numbers, Windows-1250,
// and the game's Windows-style paths.
#include "Clock.h"
#include "Exception.h"
#include "Paths.h"
#include "Random.h"
#include "Strings.h"
#include "VirtualClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Checks the helpers by feeding them fixed inputs and comparing the results with written-out
// values. Qt Test runs each private slot as a test of its own, and QTEST_MAIN supplies the
// program's entry point. The random seed, the installed clock and the current folder belong to the
// whole process, so the tests that depend on them set them up first.
class RuntimeTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with the slot of the same name without _data and runs that slot once per
    // row. In rows marked invalid the value is only a filler and is not compared.
    void strToIntReadsTheRunTimeNotation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << "42" << true << 42;
        QTest::newRow("signed") << "-17" << true << -17;
        QTest::newRow("plus") << "+5" << true << 5;
        QTest::newRow("hex") << "$10" << true << 16;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483648LL);
        QTest::newRow("too large") << "2147483648" << false << 0;
        // Twenty digits overflow even a 64-bit integer, whereas the row above is just one past the
        // largest int.
        QTest::newRow("far too large") << "99999999999999999999" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("word") << "ano" << false << 0;
        QTest::newRow("blank inside") << "1 2" << false << 0;
        QTest::newRow("trailing blank") << "12 " << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
    }

    void strToIntReadsTheRunTimeNotation()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const String input = text.toStdString();
        if (valid) {
            QCOMPARE(StrToInt(input), value);
            return;
        }
        try {
            StrToInt(input);
            QFAIL("no error raised");
        } catch (const Exception& error) {
            // The message must quote the rejected text unchanged, blanks included, so "12 " gives
            // "'12 ' is not a valid integer value".
            QCOMPARE(error.Message(), "'" + input + "' is not a valid integer value");
        }
    }

    void intToStrWritesPlainDecimal()
    {
        QCOMPARE(IntToStr(0), String("0"));
        QCOMPARE(IntToStr(-12), String("-12"));
        QCOMPARE(IntToStr(150), String("150"));
    }

    void randomStaysInRangeAndCoversIt()
    {
        SetRandSeed(12345);
        std::vector<int> seen(395);
        for (int i = 0; i < 40000; ++i) {
            const int r = Random(395);
            QVERIFY(r >= 0 && r < 395);
            ++seen[size_t(r)];
        }
        // 40000 draws over 395 values average about 101 each, so the bounds leave room for chance
        // but catch a value that is missed or strongly favoured. The fixed seed makes the counts
        // repeatable.
        for (int count : seen)
            QVERIFY(count > 50 && count < 160);
    }

    void randomizeInTheSameMillisecondGivesTheSameSequence()
    {
        VirtualClock clock;
        InstallClock(&clock);
        Randomize();
        const int a = Random(100), b = Random(100);
        // The virtual clock has not been advanced since the first call, so the sequence must start
        // again with a and b.
        Randomize();
        QCOMPARE(Random(100), a);
        QCOMPARE(Random(100), b);
        clock.advance(1);
        Randomize();
        QVERIFY(RandSeed() != 0);
        InstallClock(nullptr);
    }

    void czechTextRoundTripsThroughWindows1250()
    {
        const String czech = "Středni píč, obtížnost, prázdno, ĎAS";
        const std::string bytes = Utf8ToWin1250(czech);
        // The text has 36 characters, each one byte in Windows-1250; in UTF-8 the seven accented
        // letters take two bytes each, 43 in all.
        QCOMPARE(bytes.size(), size_t(36));
        QCOMPARE(static_cast<unsigned char>(bytes[2]), 0xF8); // ř
        QCOMPARE(Win1250ToUtf8(bytes), czech);
        QVERIFY(FitsWin1250(czech));
        QVERIFY(!FitsWin1250("Ahoj 😀"));
        // A character without a Windows-1250 code becomes a single question mark, not one for each
        // of its four UTF-8 bytes.
        QCOMPARE(Utf8ToWin1250("a😀b"), std::string("a?b"));
    }

    void gamePathsResolveWithoutRegardToLetterCase()
    {
        QTemporaryDir dir;
        const QString old = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // The path is relative, so the current folder must already be the temporary one.
        QDir().mkpath("img/level1");
        QFile("img/level1/Vodnak.jpg").open(QIODevice::WriteOnly);
        QCOMPARE(ResolvePath(".\\img\\level1\\vodnak.jpg"), String("img/level1/Vodnak.jpg"));
        QCOMPARE(ResolvePath("./IMG/Level1/VODNAK.JPG"), String("img/level1/Vodnak.jpg"));
        // No level2 folder exists, so there is no real spelling to adopt: the letters stay as
        // given, while the slashes are still turned and the leading dot part dropped.
        QCOMPARE(ResolvePath(".\\img\\level2\\Vodnak.jpg"), String("img/level2/Vodnak.jpg"));
        const String absolute = (dir.path() + "/img/level1/VODNAK.jpg").toStdString();
        QCOMPARE(ResolvePath(absolute), (dir.path() + "/img/level1/Vodnak.jpg").toStdString());
        QDir::setCurrent(old);
    }

    void theExtensionIsTakenFromTheLastPart()
    {
        QCOMPARE(ExtensionOf(".\\img\\level1\\Pozadi.JPG"), String("JPG"));
        // The only dot after the leading one is in a folder name, which must not count as an
        // extension.
        QCOMPARE(ExtensionOf("./img.d/picture"), String(""));
        QCOMPARE(ExtensionOf(""), String(""));
    }
};

QTEST_MAIN(RuntimeTest)
#include "test_runtime.moc"
