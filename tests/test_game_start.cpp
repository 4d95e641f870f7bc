// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Start": the settings saved, the menu cleared away, the level-1 scene, then
// the play field and the running clock.
#include "GameDriving.h"
#include "StoryTexts.h"
#include "SoundRecorder.h"

#include <QTest>

namespace {

const SoundRequest Stop{"null", SND_ASYNC | SND_LOOP};
const SoundRequest LevelSound{".\\snd\\level.wav", SND_ASYNC};

std::vector<TControl*> menuControls(TForm1& f)
{
    return {f.LabelCesty, f.btnNahrat, f.VodnakEdit, f.BumbalEdit, f.PitoEdit, f.PozadiEdit, f.TuplakEdit, f.btnVlastni,
        f.btnKonec, f.btnMlhovar, f.btnHelp, f.btnSkore, f.btnZnovu, f.Memo, f.MlhovarMemo, f.MemoHelp, f.btnPrvni,
        f.rbtnNepic, f.rbtnMalej, f.rbtnStredni, f.rbtnVelkej, f.rbtnNorek, f.LabelObtiznost, f.LabelSkore,
        f.LabelSkore1, f.LabelSkore2, f.LabelSkore3, f.LabelSkore4, f.LabelSkore5, f.LabelSName1, f.LabelSName2,
        f.LabelSName3, f.LabelSName4, f.LabelSName5, f.LabelSObtiz1, f.LabelSObtiz2, f.LabelSObtiz3, f.LabelSObtiz4,
        f.LabelSObtiz5, f.CheckBoxRR, f.CheckBoxZvuk};
}

std::vector<TControl*> playField(TForm1& f)
{
    return {f.Vodnak, f.Bumbal, f.Pito1, f.Tuplak, f.Pozadi};
}

bool anyVisible(const std::vector<TControl*>& controls)
{
    for (TControl* c : controls)
        if (c->Visible())
            return true;
    return false;
}

bool allVisible(const std::vector<TControl*>& controls)
{
    for (TControl* c : controls)
        if (!c->Visible())
            return false;
    return true;
}

} // namespace

class GameStartTest : public QObject {
    Q_OBJECT

private slots:
    void aQuickGameSavesClearsTheMenuAndStartsAtOnce()
    {
        GameFixture game;
        TForm1& f = game.form();
        for (TControl* c : menuControls(f))
            c->Show(); // every panel open at once: all of it goes
        f.VodnakEdit->SetText("./typed/but/not/taken.jpg");
        f.CheckBoxRR->SetChecked(true);
        game.sounds.clear();

        QTest::mouseClick(WidgetOf(f.btnPrvni), Qt::LeftButton);

        QVERIFY(game.dialogs.boxes.empty());
        QCOMPARE(game.sounds.requests, std::vector<SoundRequest>{Stop}); // the menu music ends
        QCOMPARE(menuControls(f).size(), size_t(41));
        QVERIFY(!anyVisible(menuControls(f)));
        QVERIFY(!f.imgMenu->Visible());
        QVERIFY(allVisible(playField(f)));
        QVERIFY(!anyVisible({f.Pito2, f.Pito3, f.Pito4, f.Pito5, f.SkoreEdit, f.btnDalsi}));
        QCOMPARE(Screen->Cursor(), TCursor(1));
        QVERIFY(f.Timer1->Enabled() && f.Casovac->Enabled());
        const String settings = Win1250ToUtf8(game.settingsBytes());
        QVERIFY(settings.find("[RychlaHra]") != String::npos);
        QVERIFY(settings.find("CestyKObrazkum") == String::npos); // typed paths are not saved
        QCOMPARE(Level, 1);
        QCOMPARE(Cas, 20);
        QCOMPARE(Body, 0);
    }

    void aStoryIsToldOverTheBareMenuPictureBeforeThePlayFieldComes()
    {
        GameFixture game;
        TForm1& f = game.form();
        game.sounds.clear();
        bool bareMenuPicture = false;
        bool clockStopped = false;
        TCursor cursor = 1;
        game.dialogs.whileOpen = [&](const RecordingDialogs::Box&) {
            bareMenuPicture = f.imgMenu->Visible() && !anyVisible(menuControls(f)) && !anyVisible(playField(f));
            clockStopped = !f.Timer1->Enabled() && !f.Casovac->Enabled();
            cursor = Screen->Cursor();
        };

        QTest::mouseClick(WidgetOf(f.btnPrvni), Qt::LeftButton);

        QCOMPARE(game.dialogs.messages(), std::vector<String>{StoryMessage(1)});
        QVERIFY(bareMenuPicture);
        QVERIFY(clockStopped);
        QCOMPARE(cursor, crArrow);
        // The menu music played on under the story; then it stops and the level sound plays.
        QCOMPARE(game.sounds.requests, (std::vector<SoundRequest>{Stop, LevelSound}));
        QVERIFY(allVisible(playField(f)) && !f.imgMenu->Visible());
        QCOMPARE(Screen->Cursor(), TCursor(1));
        QVERIFY(f.Timer1->Enabled() && f.Casovac->Enabled());
    }

    void withThePlayersOwnPicturesTheStartLoadsNone()
    {
        GameFixture game;
        TForm1& f = game.form();
        const QImage own = UseOwnPictures(f);

        StartGame(game, true);

        QVERIFY(f.Vodnak->Visible());
        QVERIFY(PlatformSide::data(f.Vodnak)->picture() == own);
        QCOMPARE(CestaVodnak, String("./img/vlastni/vodnak.jpg"));
    }
};

QTEST_MAIN(GameStartTest)
#include "test_game_start.moc"
