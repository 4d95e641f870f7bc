// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up pass, the settings file it reads and the save routine writes,
// the layout pass, and the return to the menu.
#include "GameFixture.h"
#include "MessageBox.h"
#include "Peers.h"
#include "PictureDecoder.h"
#include "Strings.h"
#include "SoundRecorder.h"
#include "WindowSize.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

// Each line gets its own CRLF, the last one too, so {"[Zvuk]", "Hodnota=0"} becomes
// "[Zvuk]\r\nHodnota=0\r\n". The text is then turned from UTF-8 into Windows-1250, the encoding of
// the settings bytes, so the result serves both as a file to read and as the exact bytes expected
// of a save.
String ini(std::initializer_list<const char*> lines)
{
    String text;
    for (const char* line : lines)
        text += String(line) + "\r\n";
    return Utf8ToWin1250(text);
}

// Captions come back in the order the labels are given, so one comparison covers a whole column of
// the score table, rows in the right order included.
std::vector<String> column(std::initializer_list<TLabel*> labels)
{
    std::vector<String> out;
    for (TLabel* label : labels)
        out.push_back(label->Caption());
    return out;
}

} // namespace

// Each case builds a GameFixture of its own, which runs the start-up pass on the settings text it
// is given. Cas, Body, Level and the picture paths are globals outside the form, so the cases read
// or set them directly.
class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void withoutASettingsFileTheMenuShowsTheDefaults()
    {
        GameFixture game;
        TForm1& f = game.form();
        QVERIFY(game.dialogs.boxes.empty());
        QVERIFY(f.rbtnMalej->Checked());
        QVERIFY(!f.rbtnNepic->Checked() && !f.rbtnStredni->Checked() && !f.rbtnVelkej->Checked()
            && !f.rbtnNorek->Checked());
        QVERIFY(!f.CheckBoxRR->Checked());
        QVERIFY(f.CheckBoxZvuk->Checked());
        // The whole list is compared, so a second request, or the music without its loop flag,
        // would fail here.
        QCOMPARE(game.sounds.requests, (std::vector<SoundRequest>{{".\\snd\\music.wav", SND_ASYNC | SND_LOOP}}));
        QCOMPARE(column({f.LabelSkore1, f.LabelSkore2, f.LabelSkore3, f.LabelSkore4, f.LabelSkore5}),
            (std::vector<String>{"1", "0", "0", "0", "0"}));
        QCOMPARE(column({f.LabelSName1, f.LabelSName2, f.LabelSName3, f.LabelSName4, f.LabelSName5}),
            (std::vector<String>{"Rybin a Kotel", "prázdno", "prázdno", "prázdno", "prázdno"}));
        QCOMPARE(column({f.LabelSObtiz1, f.LabelSObtiz2, f.LabelSObtiz3, f.LabelSObtiz4, f.LabelSObtiz5}),
            (std::vector<String>{"Mlhovar", "obtížnost", "obtížnost", "obtížnost", "obtížnost"}));
        QCOMPARE(f.VodnakEdit->Text(), String("./img/vlastni/vodnak.jpg"));
        QCOMPARE(f.PitoEdit->Text(), String("./img/vlastni/pito.jpg"));
        QCOMPARE(f.Caption(), String("--- Vodnak 2 ---"));
        QVERIFY(f.imgMenu->Visible() && f.Memo->Visible() && f.btnPrvni->Visible());
        QVERIFY(!f.Vodnak->Visible() && !f.Pito1->Visible() && !f.Tuplak->Visible() && !f.ImgKonec5->Visible());
        QCOMPARE(Cas, 20);
        QCOMPARE(CestaPito, String(".\\img\\Pito.jpg"));
        QCOMPARE(Screen->Cursor(), crArrow);
        QVERIFY(game.settingsBytes().empty()); // reading never creates the file
    }

    void theAimingCursorAndTheIconTravelWithTheProgram()
    {
        GameFixture game;
        const TCursorHandle aim = LoadCursor("CRTERC");
        QVERIFY(aim != 0);
        QCOMPARE(LoadCursor("no such cursor"), TCursorHandle(0));
        // Every start-up pass loads it again: the same cursor, nothing new kept.
        QCOMPARE(LoadCursor("crTerc"), aim);
        game.form().btnZnovuClick(&game.form());
        QCOMPARE(LoadCursor("CRTERC"), aim);
        // A loaded handle is first stored under a number, and the cursor is then chosen by that
        // number, so these two calls must keep this order.
        Screen->SetCursors(1, aim);
        Screen->SetCursor(1);
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->hotSpot(), QPoint(15, 15));
        QCOMPARE(QApplication::overrideCursor()->pixmap().size(), QSize(32, 32));
        Screen->SetCursor(crArrow);
        // Going back to the arrow still leaves an override cursor in place, now with the arrow's
        // shape; this line dereferences it and so depends on that.
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        UseProgramIcon(); // what the program does once its window has shown
        QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(32, 32)));
        QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(48, 48)));
        // The picture counts as present and the control has its full size although its JPEG need
        // not have been decoded yet; the next case checks that the decoding waits.
        QVERIFY(!game.form().ImgKonec3->Picture.Empty());
        QCOMPARE(game.form().ImgKonec3->Width(), 592);
        QCOMPARE(game.form().ImgKonec3->Height(), 400);
    }

    void aBonusPhotographIsDecodedWhenItIsFirstShownAndShowsItsOwnPicture()
    {
        GameFixture game;
        TForm1& f = game.form();
        // Nothing decoded for the menu. (The fixture shows the window before the
        // start-up pass, so ImgKonec5, shown in the design, has been painted.)
        for (TImage* end : {f.ImgKonec1, f.ImgKonec2, f.ImgKonec3, f.ImgKonec4})
            QVERIFY(PlatformSide::data(end)->image.isNull());
        QFile file(":/resources/bonus4.jpg");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The expected image goes through the program's own decoder, so the last comparison can
        // ask for identical pixels instead of allowing for differences between JPEG decoders.
        const QImage expected = DecodeJpeg(file.readAll());

        for (TControl* control : f.Controls()) // as on the bonus screen: the picture alone
            if (!control->IsWindowed())
                control->Hide();
        f.ImgKonec4->Show();
        QWidget* window = WidgetOf(&f);
        // QImage equality takes in the pixel format as well as the pixels, so the format chosen
        // here matters to the comparison at the end.
        QImage shown(window->size(), QImage::Format_RGB32);
        // Rendering is what sets off the decoding: afterwards ImgKonec4 holds an image while
        // ImgKonec3, hidden in the loop above, still holds none. Without the DrawChildren flag the
        // windowed controls, which the loop left visible, stay out of the picture.
        window->render(&shown, QPoint(), QRegion(), QWidget::DrawWindowBackground); // no buttons over it
        QVERIFY(!PlatformSide::data(f.ImgKonec4)->image.isNull());
        QVERIFY(PlatformSide::data(f.ImgKonec3)->image.isNull());
        QCOMPARE(shown.copy(f.ImgKonec4->Left(), f.ImgKonec4->Top(), 592, 400), expected);
    }

    void booleanSettingsReadEveryIntegerForm_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("quickGame");
        // Any integer other than zero means true, negative ones included, and hexadecimal may be
        // written with 0x or with $: "$10" is 16, hence true.
        for (const char* v : {"1", "2", "-1", "0x1", "$10"})
            QTest::newRow(v) << v << true;
        QTest::newRow("0") << "0" << false;
        // The default of this setting is false, so text that is no number ends up the same as 0.
        QTest::newRow("ano gives the default") << "ano" << false;
        QTest::newRow("empty gives the default") << "" << false;
    }

    void booleanSettingsReadEveryIntegerForm()
    {
        QFETCH(QString, value);
        // Kept in a named variable because ini() takes plain pointers: the string behind c_str()
        // must live until the call has copied it.
        const String line = "Hodnota=" + value.toStdString();
        GameFixture game(1024, 768, ini({"[RychlaHra]", line.c_str()}));
        QTEST(game.form().CheckBoxRR->Checked(), "quickGame");
    }

    // The music starts before the saved sound setting takes effect, so the setting has to stop it
    // with a second request, "null". The order of the two requests is part of what is checked.
    void soundSavedAsOffStopsTheMusicStartedAtStartUp()
    {
        GameFixture game(1024, 768, ini({"[Zvuk]", "Hodnota=0"}));
        QVERIFY(!game.form().CheckBoxZvuk->Checked());
        QCOMPARE(game.sounds.requests,
            (std::vector<SoundRequest>{{".\\snd\\music.wav", SND_ASYNC | SND_LOOP}, {"null", SND_ASYNC | SND_LOOP}}));
    }

    void theLaterOfTwoMarkedDifficultiesWinsAndNoneMarkedChecksNone()
    {
        {
            // The inner block ends this fixture before the next one is built. Three difficulties
            // are marked, and Velkej, the last of them, is left checked.
            GameFixture game(1024, 768, ini({"[Obtiznosti]", "Nepic=1", "Malej=1", "Velkej=1", "Norek=0"}));
            TForm1& f = game.form();
            QVERIFY(f.rbtnVelkej->Checked() && !f.rbtnNepic->Checked() && !f.rbtnMalej->Checked());
        }
        // Malej has to be written as 0 here, since it is the difficulty checked when the file says
        // nothing.
        GameFixture game(1024, 768, ini({"[Obtiznosti]", "Nepic=0", "Malej=0", "Stredni=0", "Velkej=0", "Norek=0"}));
        TForm1& f = game.form();
        for (TRadioButton* b : {f.rbtnNepic, f.rbtnMalej, f.rbtnStredni, f.rbtnVelkej, f.rbtnNorek})
            QVERIFY(!b->Checked());
    }

    void theSaveRoutineWritesThisFileIntoAnEmptyOne()
    {
        GameFixture game;
        game.form().FormClose();
        const String expected = ini({"[NejlepsiSkore]", "Prvni=1", "Druhy=0", "Treti=0", "Ctvrty=0", "Paty=0",
            "[JmenaHracu]", "Prvni=Rybin a Kotel", "Druhy=prázdno", "Treti=prázdno", "Ctvrty=prázdno", "Paty=prázdno",
            "[Obtiznost]", "Prvni=Mlhovar", "Druhy=obtížnost", "Treti=obtížnost", "Ctvrty=obtížnost", "Paty=obtížnost",
            "[RychlaHra]", "Hodnota=0", "[Zvuk]", "Hodnota=1", "[Obtiznosti]", "Nepic=0", "Malej=1", "Stredni=0",
            "Velkej=0", "Norek=0"});
        // The comparison is byte for byte, so the order of sections and keys, the 1 and 0 for
        // booleans, the line ends and the encoding are all fixed by it.
        QCOMPARE(game.settingsBytes(), expected);
    }

    void aFileWrittenOnWindowsReadsCorrectly()
    {
        // Hand-edited forms gathered in one file: a comment line, names in another case, spaces
        // around the equals sign and after a value, and values in quotes. The labels below must
        // show the values without the quotes and outer spaces.
        const String windows = ini({"; Vodnak 2", "[nejlepsiskore]", "  Prvni =  \"120\" ", "Druhy=77", "[JmenaHracu]",
            "Prvni=\"Pepa Zdepa\"", "druhy = Jiří Řehoř ", "[Obtiznost]", "PRVNI=Středni píč", "[CestyKObrazkum]",
            "Vodnak=C:\\Obrazky\\vodnik.bmp", "[Obtiznosti]", "Malej=0", "Norek=1"});
        GameFixture game(1024, 768, windows);
        TForm1& f = game.form();
        QCOMPARE(f.LabelSkore1->Caption(), String("120"));
        QCOMPARE(f.LabelSkore2->Caption(), String("77"));
        QCOMPARE(f.LabelSName1->Caption(), String("Pepa Zdepa"));
        QCOMPARE(f.LabelSName2->Caption(), String("Jiří Řehoř"));
        QCOMPARE(f.LabelSObtiz1->Caption(), String("Středni píč"));
        QCOMPARE(f.VodnakEdit->Text(), String("C:\\Obrazky\\vodnik.bmp"));
        QVERIFY(f.rbtnNorek->Checked() && !f.rbtnMalej->Checked());
        // Our save keeps the comment, the lines of the keys it leaves as they
        // were, and the file's own spelling of a key it changes.
        f.LabelSObtiz1->SetCaption("Norek");
        f.FormClose();
        const String saved = game.settingsBytes();
        // rfind with position 0 can match only at the very start, so this asks whether the file
        // begins with these lines. The score is still 120, so its line keeps its indent and
        // quotes.
        QVERIFY(
            saved.rfind(Utf8ToWin1250("; Vodnak 2\r\n[nejlepsiskore]\r\n  Prvni =  \"120\" \r\nDruhy=77\r\n"), 0) == 0);
        QVERIFY(saved.find(Utf8ToWin1250("druhy = Jiří Řehoř \r\n")) != String::npos);
        QVERIFY(saved.find("PRVNI=Norek\r\n") != String::npos);
    }

    // The expected corner follows from a field of 680 by 420 pixels: (1024 - 680) / 2 = 172 and
    // (768 - 420) / 2 = 174. For 1025 by 769 the halves, 172.5 and 174.5, are rounded down, giving
    // the same corner.
    void theFieldSitsInTheMiddleOfTheClientArea_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("V");
        QTest::addColumn<int>("T");
        QTest::newRow("1024 x 768") << 1024 << 768 << 172 << 174;
        QTest::newRow("odd width and height") << 1025 << 769 << 172 << 174;
        QTest::newRow("1920 x 1080") << 1920 << 1080 << 620 << 330;
    }

    void theFieldSitsInTheMiddleOfTheClientArea()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, V);
        QFETCH(int, T);
        GameFixture game(width, height);
        TForm1& f = game.form();
        QCOMPARE(f.Vodnak->Left(), V);
        QCOMPARE(f.Vodnak->Top(), T);
        QCOMPARE(f.Bumbal->Left(), V + 580);
        QCOMPARE(f.Pozadi->Left(), V); // its picture centred: 50 px further left, cut at the field's edge
        QCOMPARE(f.imgMenu->Left(), V);
        QCOMPARE(f.Tuplak->Left(), V + 300);
        QCOMPARE(f.Tuplak->Top(), T + 170);
        QCOMPARE(f.Pito1->Left(), V + 50);
        // The height is checked as a band of a hundred pixels with its upper end left out: with T
        // = 174, Pito1 may lie from 374 to 473.
        QVERIFY(f.Pito1->Top() >= T + 200 && f.Pito1->Top() < T + 300);
        QVERIFY(f.Pito5->Top() >= T + 320 && f.Pito5->Top() < T + 420);
        QCOMPARE(f.btnPrvni->Left(), V + 176);
        QCOMPARE(f.btnPrvni->Top(), T + 288);
        QCOMPARE(f.LabelSObtiz3->Left(), V + 228);
        QCOMPARE(f.LabelSObtiz3->Top(), T + 144);
        QCOMPARE(f.ImgKonec1->Left(), V + 42);
        QCOMPARE(f.Vodnak->Width(), 100);
        QCOMPARE(f.Pozadi->Width(), 580);
        QCOMPARE(f.Pito3->Width(), 50);
        QCOMPARE(f.Pito3->Height(), 25);
    }

    void aWindowMadeTooSmallIsSetBackToTheMinimumAndStaysOnTop()
    {
        GameFixture game;
        TForm1& f = game.form();
        WidgetOf(&f)->resize(500, 300);
        // The resize is handled through events, so they must be processed before the size is read.
        QApplication::processEvents();
        QVERIFY(f.Height() >= MinOuterHeight);
        QVERIFY(f.Width() >= MinOuterWidth);
        QCOMPARE(f.FormStyle(), TFormStyle::StayOnTop);
    }

    void resizingDuringAGameKeepsTheTugOfWarAsItWas()
    {
        GameFixture game;
        TForm1& f = game.form();
        // Places that differ from the starting layout: a pass that laid the field out anew would
        // put Tuplak at 300 + 300, not at the 300 + 123 expected below.
        f.Tuplak->SetLeft(f.Vodnak->Left() + 123);
        f.Pito2->SetLeft(f.Vodnak->Left() + 550);
        const int pitoTop = f.Pito2->Top() - f.Vodnak->Top();
        WidgetOf(&f)->resize(1280, 900);
        QApplication::processEvents();
        // The new corner is (1280 - 680) / 2 = 300 and (900 - 420) / 2 = 240; the pieces must keep
        // their distance from it.
        QCOMPARE(f.Vodnak->Left(), 300);
        QCOMPARE(f.Vodnak->Top(), 240);
        QCOMPARE(f.Tuplak->Left(), 300 + 123);
        QCOMPARE(f.Pito2->Left(), 300 + 550);
        QCOMPARE(f.Pito2->Top(), 240 + pitoTop);
        QCOMPARE(f.btnPrvni->Left(), 300 + 176);
    }

    void theReturnToTheMenuKeepsAnOpenPanelAndShowsTheIntro()
    {
        GameFixture game;
        TForm1& f = game.form();
        f.Memo->Hide();
        f.MemoHelp->Show();
        f.SkoreEdit->Show();
        f.btnDalsi->Show();
        Body = 12;
        Level = 4;
        f.btnZnovuClick(&f);
        QVERIFY(f.MemoHelp->Visible());
        QVERIFY(f.Memo->Visible());
        QVERIFY(!f.SkoreEdit->Visible());
        QVERIFY(!f.btnDalsi->Visible());
        QCOMPARE(Body, 0);
        QCOMPARE(Level, 1);
        QCOMPARE(Cas, 20);

        // The second return differs in that btnNahrat is showing and MemoHelp is not: this time
        // the intro must stay hidden.
        f.MemoHelp->Hide();
        f.Memo->Hide();
        f.btnNahrat->Show();
        f.btnZnovuClick(&f);
        QVERIFY(!f.Memo->Visible());
    }

    void theReturnToTheMenuPutsBackTheSavedChoices()
    {
        // The file names no difficulty, so the return must bring back Malej, the default, while
        // the sound comes from the file.
        GameFixture game(1024, 768, ini({"[Zvuk]", "Hodnota=1"}));
        TForm1& f = game.form();
        f.CheckBoxZvuk->SetChecked(false);
        f.rbtnNorek->SetChecked(true);
        // Drops the requests made at start-up, so that the first one left belongs to the return to
        // the menu.
        game.sounds.clear();
        f.btnZnovuClick(&f);
        QVERIFY(f.CheckBoxZvuk->Checked());
        QVERIFY(f.rbtnMalej->Checked() && !f.rbtnNorek->Checked());
        QCOMPARE(game.sounds.requests.front(), (SoundRequest{".\\snd\\music.wav", SND_ASYNC | SND_LOOP}));
    }

    void aPictureThatCannotBeLoadedIsReportedAndTheMenuIsStillWhole()
    {
        GameFixture game;
        TForm1& f = game.form();
        VlastniObrazky = true;
        CestaVodnak = ".\\img\\vlastni\\no-such-villain.jpg";
        CestaBumbal = ".\\img\\vlastni\\hero.gif";
        // Hidden beforehand so that finding it visible later proves the pass went on past both
        // pictures that failed.
        f.btnPrvni->Hide();
        f.btnZnovuClick(&f);
        // Both messages are expected, in this order: the first failure must not keep the second
        // picture from being tried.
        QCOMPARE(game.dialogs.errors(),
            (std::vector<String>{
                "Cannot open file .\\img\\vlastni\\no-such-villain.jpg.", "Unknown picture file extension (.gif)."}));
        QVERIFY(f.btnPrvni->Visible() && f.CheckBoxZvuk->Visible() && f.Memo->Visible());
        QVERIFY(f.imgMenu->Visible());
        QCOMPARE(Cas, 20);
        QCOMPARE(f.Caption(), String("--- Vodnak 2 ---"));
    }
};

// Makes a QApplication, which the widgets need. The moc file is included after it because the
// class with Q_OBJECT is declared in this source file and must be known by then.
QTEST_MAIN(StartUpTest)
#include "test_startup.moc"
