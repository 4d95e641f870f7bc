// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The player's own pictures: "Nahrát" with the example set in img/vlastni/,
// with a villain picture that cannot be loaded and with a settings file that
// cannot be written, and the set kept through every level and the next game.
#include "GameFixture.h"
#include "Peers.h"

#include <QDir>
#include <QtTest>

namespace {

// What the window's own loaders make of a file, through a spare control.
QImage pictureFrom(TForm1& form, const String& path)
{
    // The probe is a real child of the form but lives only for this call. The QImage is returned
    // by value, so it outlasts the control it came from.
    TImage probe(&form, "probe");
    probe.Hide();
    probe.Picture.LoadFromFile(path);
    return PlatformSide::data(&probe)->picture();
}

// TGIFImage has its own LoadFromFile, so the controls of that class (Tuplak and the five Pito)
// must be compared with a picture read here and not through pictureFrom, even though the example
// files end in .jpg.
QImage spriteFrom(TForm1& form, const String& path)
{
    TGIFImage probe(&form, "probe");
    probe.Hide();
    probe.LoadFromFile(path);
    return PlatformSide::data(&probe)->picture();
}

void clickOn(TControl* control)
{
    // A press and release in the middle of the widget reaches the game through its normal mouse
    // handling, so the tests depend on the button's wiring as well as on its handler.
    QWidget* widget = WidgetOf(control);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// These seven controls appear together. The tests use the same list to check that the panel has
// opened and that it is still open after loading.
std::vector<TControl*> pathPanel(TForm1& form)
{
    return {form.LabelCesty, form.TuplakEdit, form.PitoEdit, form.PozadiEdit, form.VodnakEdit, form.BumbalEdit,
        form.btnNahrat};
}

bool allVisible(const std::vector<TControl*>& controls)
{
    for (TControl* control : controls)
        if (!control->Visible())
            return false;
    return true;
}

// The example set, as the edits show it while nothing is saved.
struct ExampleSet {
    String vodnak = "./img/vlastni/vodnak.jpg";
    String bumbal = "./img/vlastni/bumbal.jpg";
    String pito = "./img/vlastni/pito.jpg";
    String pozadi = "./img/vlastni/pozadi.jpg";
    String tuplak = "./img/vlastni/tuplak.jpg";
};

// Every picture of the play field shows the example set, and the paths in use
// are the example set's.
void verifyExampleSetInUse(TForm1& form)
{
    // The globals are checked first and the pictures after them, so a wrong path is told apart
    // from a right path whose picture was not loaded. A failed check returns from this helper
    // only; the calling test runs on with the failure recorded.
    const ExampleSet set;
    QCOMPARE(CestaVodnak, set.vodnak);
    QCOMPARE(CestaBumbal, set.bumbal);
    QCOMPARE(CestaPito, set.pito);
    QCOMPARE(CestaPozadi, set.pozadi);
    QCOMPARE(CestaTuplak, set.tuplak);
    QVERIFY(PlatformSide::data(form.Vodnak)->picture() == pictureFrom(form, set.vodnak));
    QVERIFY(PlatformSide::data(form.Bumbal)->picture() == pictureFrom(form, set.bumbal));
    QVERIFY(PlatformSide::data(form.Pozadi)->picture() == pictureFrom(form, set.pozadi));
    QVERIFY(PlatformSide::data(form.Tuplak)->picture() == spriteFrom(form, set.tuplak));
    // One reading serves all five Pito controls, which share a single path and so must hold equal
    // pictures.
    const QImage drink = spriteFrom(form, set.pito);
    for (TGIFImage* pito : {form.Pito1, form.Pito2, form.Pito3, form.Pito4, form.Pito5})
        QVERIFY(PlatformSide::data(pito)->picture() == drink);
}

// Any text a test wants in an edit is set before this call. Opening the panel must leave that text
// alone, because the click on btnNahrat takes the paths from the edits.
void openPathPanelAndLoad(TForm1& form)
{
    clickOn(form.btnVlastni);
    QVERIFY(allVisible(pathPanel(form)));
    clickOn(form.btnNahrat);
}

} // namespace

// Each test builds its own GameFixture and drives the form it gives. Qt Test calls the private
// slots by itself and feeds a slot from the one of the same name ending in _data, once for each
// row.
class CustomImagesTest : public QObject {
    Q_OBJECT

private slots:
    void nahratPutsTheExampleSetIntoForceAndSavesItsPathsInKeyOrder()
    {
        GameFixture fixture;
        TForm1& form = fixture.form();
        const ExampleSet set;
        // The example set differs from the standard level-1 pictures it replaces.
        QVERIFY(PlatformSide::data(form.Vodnak)->picture() != pictureFrom(form, set.vodnak));
        QVERIFY(PlatformSide::data(form.Tuplak)->picture() != spriteFrom(form, set.tuplak));

        openPathPanelAndLoad(form);

        QVERIFY(VlastniObrazky);
        verifyExampleSetInUse(form);
        // The whole file is compared byte for byte, so an extra key, another order, a changed
        // slash or a bare line feed would fail. The paths go in exactly as the edits showed them.
        QCOMPARE(fixture.settingsBytes(), "[CestyKObrazkum]\r\n"
                                          "Vodnak=" + set.vodnak + "\r\n"
                                          "Bumbal=" + set.bumbal + "\r\n"
                                          "Pito=" + set.pito + "\r\n"
                                          "Pozadi=" + set.pozadi + "\r\n"
                                          "Tuplak=" + set.tuplak + "\r\n");
        QVERIFY(allVisible(pathPanel(form))); // the panel stays open
        QVERIFY(!form.Memo->Visible());
        QVERIFY(form.imgMenu->Visible());
        QVERIFY(fixture.dialogs.boxes.empty());
    }

    void aVillainPictureThatCannotBeLoadedIsReportedAndTheMenuStaysWhole_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing file") << "./img/vlastni/chybi.jpg"
                                      << "Cannot open file ./img/vlastni/chybi.jpg.";
        // The villain's loader goes by the file extension: "./img/Tuplak.gif" gives "gif", which
        // it refuses, and the message quotes it with the dot as "(.gif)".
        QTest::newRow("a GIF") << "./img/Tuplak.gif"
                               << "Unknown picture file extension (.gif).";
        QTest::newRow("empty path") << ""
                                    << "Unknown picture file extension (.).";
    }

    void aVillainPictureThatCannotBeLoadedIsReportedAndTheMenuStaysWhole()
    {
        QFETCH(QString, path);
        QFETCH(QString, error);
        GameFixture fixture;
        TForm1& form = fixture.form();
        const String villain = path.toStdString();
        form.VodnakEdit->SetText(villain);

        openPathPanelAndLoad(form);

        // Comparing the whole list proves there was exactly one error, so the four other pictures
        // loaded without any and the failure was reported once.
        QCOMPARE(fixture.dialogs.errors(), std::vector<String>{error.toStdString()});
        QVERIFY(VlastniObrazky);
        // The path stays in use and is saved although its picture failed to load: paths are taken
        // over and written first, and loading comes afterwards.
        QCOMPARE(CestaVodnak, villain);
        const std::string saved = fixture.settingsBytes();
        QVERIFY2(saved.starts_with("[CestyKObrazkum]\r\nVodnak=" + villain + "\r\nBumbal="), saved.c_str());
        // The pictures after the villain are loaded, and the menu is whole.
        QVERIFY(PlatformSide::data(form.Bumbal)->picture() == pictureFrom(form, ExampleSet().bumbal));
        QVERIFY(PlatformSide::data(form.Pozadi)->picture() == pictureFrom(form, ExampleSet().pozadi));
        QVERIFY(PlatformSide::data(form.Tuplak)->picture() == spriteFrom(form, ExampleSet().tuplak));
        // Naming the element type lets pointers to different control classes stand in one list.
        // The control's name is passed as the failure text, since the line number alone would not
        // tell which one was hidden.
        for (TControl* control : std::initializer_list<TControl*>{form.imgMenu, form.btnPrvni, form.btnVlastni,
                 form.btnSkore, form.btnHelp, form.btnMlhovar, form.btnKonec, form.rbtnMalej, form.LabelObtiznost,
                 form.CheckBoxRR, form.CheckBoxZvuk})
            QVERIFY2(control->Visible(), control->Name().c_str());
        QVERIFY(allVisible(pathPanel(form)));
        QCOMPARE(form.Caption(), String("--- Vodnak 2 ---"));
        QCOMPARE(Cas, 20);
    }

    void aSettingsFileThatCannotBeWrittenStopsNahratBeforeAnythingIsLoaded()
    {
        GameFixture fixture;
        TForm1& form = fixture.form();
        const QImage standardVillain = PlatformSide::data(form.Vodnak)->picture();
        // A folder under the settings file's name makes opening it for writing fail whatever the
        // user's rights are, and gives the "Is a directory" text expected below. mkpath would
        // itself fail if a file already lay there.
        QVERIFY(QDir().mkpath(QString::fromStdString(fixture.settingsPath()))); // a folder where the file goes

        openPathPanelAndLoad(form);

        QCOMPARE(fixture.dialogs.errors(),
            std::vector<String>{"Unable to write to " + fixture.settingsPath() + ".\rIs a directory."});
        // These three checks fix the order of steps: the flag and the path are set before the
        // write, and the villain's picture would be loaded only after it, so it is still the
        // standard one.
        QVERIFY(VlastniObrazky);
        QCOMPARE(CestaVodnak, ExampleSet().vodnak);
        QVERIFY(PlatformSide::data(form.Vodnak)->picture() == standardVillain);
    }

    // A path the settings file cannot give back whole would be saved mangled or
    // cut, fail at every later start and be saved over the good one.
    void aPathTheSettingsFileCannotHoldIsUsedForThisRunAndNotSaved_data()
    {
        QTest::addColumn<QString>("folder"); // under a temporary folder, holding the picture "v.jpg"
        QTest::addColumn<QString>("dots");   // put after the path's first "/"
        // The í exists in Windows-1250, but the Cyrillic letters do not, so they alone make this
        // folder name impossible to save.
        QTest::newRow("a character Windows-1250 lacks") << "vodník-жаба"
                                                        << "";
        QTest::newRow("a line break") << "dva\nradky"
                                      << "";
        // "./" repeated 1,500 times adds 3,000 bytes yet names the same folder, so the path
        // becomes too long without any deep folder being made on disk.
        QTest::newRow("3,000 bytes") << "dlouha" << QString("./").repeated(1500);
    }

    void aPathTheSettingsFileCannotHoldIsUsedForThisRunAndNotSaved()
    {
        QFETCH(QString, folder);
        QFETCH(QString, dots);
        // Only the Vodnak key is there at the start. That shows both that the old villain line
        // survives and that the four other keys are added after it.
        const std::string previous = "[CestyKObrazkum]\r\nVodnak=./img/vlastni/vodnak.jpg\r\n";
        GameFixture fixture(1024, 768, previous);
        TForm1& form = fixture.form();
        QTemporaryDir pictures;
        QVERIFY(QDir(pictures.path()).mkdir(folder));
        const QString file = pictures.path() + "/" + folder + "/v.jpg";
        // Qt resolves this relative source against the working folder and not through the game's
        // own path handling, so the test needs img/ to be reachable from there.
        QVERIFY(QFile::copy("img/vlastni/bumbal.jpg", file));
        // The dots go in after the first slash: "/tmp/a/v.jpg" becomes "/././tmp/a/v.jpg" and
        // still opens the same file.
        const String villain = ("/" + dots + file.mid(1)).toStdString();
        // Guards the rows themselves: only the row with dots may pass 3,000 bytes, otherwise a
        // long temporary path would make the other rows test length instead of their characters.
        QVERIFY(!dots.isEmpty() == (villain.size() > 3000));
        form.VodnakEdit->SetText(villain);

        openPathPanelAndLoad(form);

        QCOMPARE(CestaVodnak, villain);
        QVERIFY(PlatformSide::data(form.Vodnak)->picture() == pictureFrom(form, villain));
        // The player gets a plain message here and not an error, because the picture did load;
        // only the saving of its path was left out.
        QVERIFY(fixture.dialogs.errors().empty());
        QCOMPARE(fixture.dialogs.messages(),
            std::vector<String>{"Tuhle cestu si hra nezapamatuje, do nastavení se celá nevejde:\r" + villain
                + "\rObrázek odtud platí jen do konce hry. Příště se načte cesta, co tam byla předtím."});
        const ExampleSet set;
        // The refused path leaves the earlier Vodnak line untouched, while the other four paths
        // are saved as usual, in key order.
        QCOMPARE(fixture.settingsBytes(), previous + "Bumbal=" + set.bumbal + "\r\n"
                                                     "Pito=" + set.pito + "\r\n"
                                                     "Pozadi=" + set.pozadi + "\r\n"
                                                     "Tuplak=" + set.tuplak + "\r\n");
    }

    void theCustomSetStaysThroughAllSixLevelsAndTheNextGame()
    {
        GameFixture fixture;
        TForm1& form = fixture.form();
        form.CheckBoxRR->SetChecked(true); // quick game: no stories between the levels
        openPathPanelAndLoad(form);
        verifyExampleSetInUse(form);

        using Scene = void (TForm1::*)(TObject*);
        // The order matters: the entry at index n is the handler for level n + 1, which the loop
        // relies on.
        const Scene scenes[] = {&TForm1::btnLevel1Click, &TForm1::btnLevel2Click, &TForm1::btnLevel3Click,
            &TForm1::btnLevel4Click, &TForm1::btnLevel5Click, &TForm1::btnLevel6Click};
        for (int level = 0; level < 6; ++level) {
            // The handlers are called directly and no level is played, so Level is set by hand
            // first. For index 0 it becomes 1 and btnLevel1Click runs; for index 5 it becomes 6
            // and btnLevel6Click runs.
            Level = level + 1;
            Application->Dispatch(&form, [&] { (form.*scenes[level])(&form); });
            verifyExampleSetInUse(form);
        }

        // Back to the menu, as after a loss or a draw, and the next game.
        Application->Dispatch(&form, [&] { form.btnZnovuClick(&form); });
        verifyExampleSetInUse(form);
        Application->Dispatch(&form, [&] { form.btnPrvniClick(form.btnPrvni); });
        verifyExampleSetInUse(form);
        Application->Dispatch(&form, [&] { form.btnLevel2Click(&form); });
        verifyExampleSetInUse(form);
        // The errors are gathered over the whole run, so this one check covers each reload in the
        // six levels, the menu and the second game.
        QVERIFY(fixture.dialogs.errors().empty());
    }
};

QTEST_MAIN(CustomImagesTest)
#include "test_custom_images.moc"
