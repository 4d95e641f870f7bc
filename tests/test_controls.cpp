// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's controls: check marks, radio groups, stacking and clicks, and
// pictures that paint at their natural size.
#include "Application.h"
#include "Form.h"
#include "Peers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

namespace {

// A small window with a picture, a drink over it and a picture over the drink,
// like the play field.
struct Field {
    // The form is declared first because the controls are created on it, and the order of the next
    // members is the order of creation, which sets the stacking: the drink lies over the
    // background and the villain over the drink.
    TForm form;
    TImage* background = new TImage(&form, "background");
    TGIFImage* drink = new TGIFImage(&form, "drink");
    TImage* villain = new TImage(&form, "villain");
    TButton* button = new TButton(&form, "button");
    int drinkClicks = 0;
    int backgroundClicks = 0;
    int buttonClicks = 0;

    Field()
    {
        form.SetClientSize(300, 200);
        background->SetBounds(0, 0, 300, 200);
        drink->SetBounds(50, 50, 50, 25);
        // The villain covers x 0 to 59 and the drink x 50 to 99, so they overlap at x 50 to 59;
        // the tests use (55, 60) for the overlap and (80, 60) for the drink alone.
        villain->SetBounds(0, 0, 60, 200);
        button->SetBounds(200, 150, 60, 25);
        // The handlers hold this Field's address, so a Field must stay where it was made. The
        // villain gets no handler: a click it takes shows as no count at all.
        drink->OnClick = [this](TObject*) { ++drinkClicks; };
        background->OnClick = [this](TObject*) { ++backgroundClicks; };
        button->OnClick = [this](TObject*) { ++buttonClicks; };
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(&form)));
    }
    // As the window system does: the press goes to the child window under the pointer.
    void click(int x, int y)
    {
        QWidget* window = WidgetOf(&form);
        // Pictures have no child widget to be found here, so over them the result is null and the
        // window itself gets the press and has to find the picture.
        QWidget* target = window->childAt(x, y);
        if (!target)
            target = window;
        // The position is turned into the target's own coordinates: (210, 160) in the window is
        // (10, 10) on the button at (200, 150).
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, QPoint(x, y)));
    }
};

QImage solid(int w, int h, QColor colour)
{
    // The format has an alpha channel, which lets a test make some pixels of a sprite transparent.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

} // namespace

// Each test builds its own form, so nothing carries over between them. Most set a control's
// properties and then look at the Qt widget behind it, at what the window paints or at which
// handlers ran.
class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    void aCheckBoxRunsItsHandlerOnlyWhenItsValueChanges()
    {
        TForm form;
        auto* box = new TCheckBox(&form, "box");
        int clicks = 0;
        box->OnClick = [&](TObject*) { ++clicks; };
        // Setting the value from code runs the handler as a click does, but the second call
        // changes nothing and must not count.
        box->SetChecked(true);
        box->SetChecked(true);
        QCOMPARE(clicks, 1);
        box->SetChecked(false);
        QCOMPARE(clicks, 2);
        QVERIFY(!static_cast<QAbstractButton*>(WidgetOf(box))->isChecked());
    }

    void aPlayerClickOnACheckBoxTogglesItAndRunsTheHandler()
    {
        TForm form;
        auto* box = new TCheckBox(&form, "box");
        box->SetBounds(10, 10, 80, 20);
        bool seen = false;
        // The handler reads the box itself, so seen becomes true only if the new value is in place
        // before the handler runs.
        box->OnClick = [&](TObject*) { seen = box->Checked(); };
        form.Show();
        QTest::mouseClick(WidgetOf(box), Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
        QVERIFY(box->Checked());
        QVERIFY(seen);
    }

    void checkingARadioButtonClearsTheOthersAndUncheckingChangesOnlyItself()
    {
        TForm form;
        auto* a = new TRadioButton(&form, "a");
        auto* b = new TRadioButton(&form, "b");
        auto* c = new TRadioButton(&form, "c");
        a->SetChecked(true);
        b->SetChecked(true);
        QVERIFY(!a->Checked() && b->Checked() && !c->Checked());
        // Qt does not let the checked button of an exclusive group be unchecked, so a group left
        // to Qt's own exclusiveness would fail here; afterwards none of the three is checked.
        b->SetChecked(false);
        QVERIFY(!a->Checked() && !b->Checked() && !c->Checked());
        c->SetChecked(true);
        QVERIFY(static_cast<QAbstractButton*>(WidgetOf(c))->isChecked());
        QVERIFY(!static_cast<QAbstractButton*>(WidgetOf(a))->isChecked());
    }

    void aPlayerClickOnTheCheckedRadioButtonLeavesItChecked()
    {
        TForm form;
        auto* a = new TRadioButton(&form, "a");
        auto* b = new TRadioButton(&form, "b");
        a->SetBounds(0, 0, 80, 20);
        b->SetBounds(0, 30, 80, 20);
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(&form)));
        QTest::mouseClick(WidgetOf(a), Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
        QVERIFY(a->Checked());
        // A check box would be cleared by this second click; a radio button gives up its mark only
        // to another one, as the click on b shows.
        QTest::mouseClick(WidgetOf(a), Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
        QVERIFY(a->Checked());
        QVERIFY(static_cast<QAbstractButton*>(WidgetOf(a))->isChecked());
        QTest::mouseClick(WidgetOf(b), Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
        QVERIFY(!a->Checked() && b->Checked());
    }

    void aClickGoesToTheTopmostShownControlUnderThePointer_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("drinkShown");
        QTest::addColumn<int>("drinkClicks");
        QTest::addColumn<int>("backgroundClicks");
        QTest::newRow("drink right of the villain") << 80 << 60 << true << 1 << 0;
        // The point lies in both the drink and the villain. The villain takes the click and,
        // having no handler, must not pass it on to the drink or the background.
        QTest::newRow("drink part under the villain") << 55 << 60 << true << 0 << 0;
        QTest::newRow("open field") << 150 << 120 << true << 0 << 1;
        // The same point as in the first row: once the drink is hidden, the click reaches the
        // background.
        QTest::newRow("hidden drink takes no click") << 80 << 60 << false << 0 << 1;
    }

    void aClickGoesToTheTopmostShownControlUnderThePointer()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, drinkShown);
        Field field;
        field.drink->SetVisible(drinkShown);
        field.click(x, y);
        // QTEST takes the expected number from the column of that name in the current row.
        QTEST(field.drinkClicks, "drinkClicks");
        QTEST(field.backgroundClicks, "backgroundClicks");
    }

    void windowedControlsLieAboveEveryPicture()
    {
        Field field;
        // The drink now covers x 190 to 289 and y 140 to 189, so the point clicked next lies in
        // both the drink and the button.
        field.drink->SetBounds(190, 140, 100, 50); // under the button
        field.click(210, 160);
        QCOMPARE(field.buttonClicks, 1);
        QCOMPARE(field.drinkClicks, 0);
    }

    void propertiesTakeEffectAtOnce()
    {
        // No events are processed between a setting and its check, so each change has to reach the
        // widget within the call itself.
        Field field;
        field.button->SetBounds(10, 20, 70, 30);
        QCOMPARE(WidgetOf(field.button)->geometry(), QRect(10, 20, 70, 30));
        field.button->Hide();
        QVERIFY(WidgetOf(field.button)->isHidden());
        field.button->SetCaption("Start");
        QCOMPARE(static_cast<QAbstractButton*>(WidgetOf(field.button))->text(), QStringLiteral("Start"));
        field.form.SetCaption("--- Vodnak 2 ---  Obtížnost: ");
        QCOMPARE(WidgetOf(&field.form)->windowTitle(), QStringLiteral("--- Vodnak 2 ---  Obtížnost: "));
    }

    void picturesPaintInCreationOrderAtNaturalSizeAndSpritesShowWhatLiesBeneath()
    {
        Field field;
        PlatformSide::data(field.background)->image = solid(300, 200, Qt::blue);
        QImage sprite = solid(50, 25, Qt::red);
        // Just the first ten pixels of the top row are transparent, which in the window is x 50 to
        // 59 at y 50.
        for (int x = 0; x < 10; ++x)
            sprite.setPixelColor(x, 0, Qt::transparent);
        PlatformSide::data(field.drink)->image = sprite;
        PlatformSide::data(field.villain)->image = solid(20, 20, Qt::green); // smaller than its box: not stretched
        field.button->Hide();
        const QImage shot = WidgetOf(&field.form)->grab().toImage();
        QCOMPARE(shot.pixelColor(80, 60), QColor(Qt::red));
        // This is the sprite's pixel (7, 0). The villain's box covers it too, but the villain's
        // picture ends at x 19, so the background shows through both.
        QCOMPARE(shot.pixelColor(57, 50), QColor(Qt::blue)); // transparent pixel of the sprite
        QCOMPARE(shot.pixelColor(55, 60), QColor(Qt::red));  // the villain's box has no picture there
        QCOMPARE(shot.pixelColor(10, 10), QColor(Qt::green));
        // Inside the villain's box of 60 by 200 but outside its picture of 20 by 20; a stretched
        // picture would be green here.
        QCOMPARE(shot.pixelColor(30, 30), QColor(Qt::blue));
        field.drink->Hide();
        QCOMPARE(WidgetOf(&field.form)->grab().toImage().pixelColor(80, 60), QColor(Qt::blue));
    }

    // A GIF sprite keeps only its frame: it paints the frame where it lies in
    // the sprite's picture, and the rest shows what lies beneath.
    void aSpritePaintsItsFrameWhereItLiesAndNothingElse()
    {
        Field field;
        PlatformSide::data(field.background)->image = solid(300, 200, Qt::blue);
        PictureData* drink = PlatformSide::data(field.drink);
        drink->image = solid(2, 1, Qt::red);
        // The frame is 2 by 1 pixels at (5, 3) in a picture of 50 by 25, and the sprite stands at
        // (50, 50), so it paints the window's pixels (55, 53) and (56, 53) and no others.
        drink->imageAt = QPoint(5, 3);
        drink->pictureSize = QSize(50, 25);
        // The size is that of the whole picture, not of the smaller frame that is kept.
        QCOMPARE(drink->size(), QSize(50, 25));
        field.villain->Hide();
        const QImage shot = WidgetOf(&field.form)->grab().toImage();
        QCOMPARE(shot.pixelColor(55, 53), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(56, 53), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(50, 50), QColor(Qt::blue));
        QCOMPARE(shot.pixelColor(57, 53), QColor(Qt::blue));
        QCOMPARE(shot.pixelColor(55, 54), QColor(Qt::blue));
        // At zoom 2 the window pixel (55, 53) becomes x 110 to 111 and y 106 to 107, so (111, 107)
        // is its last corner, while (101, 101) belongs to the sprite's empty corner (50, 50).
        field.form.SetZoom(2);
        const QImage zoomed = WidgetOf(&field.form)->grab().toImage();
        QCOMPARE(zoomed.pixelColor(111, 107), QColor(Qt::red));
        QCOMPARE(zoomed.pixelColor(101, 101), QColor(Qt::blue));
    }

    // A memo's widget is made when the memo is first shown, with everything
    // set before, in its place among the windowed controls and in the tab order.
    void aMemoMadeWhenFirstShownKeepsItsPropertiesAndPlace()
    {
        TForm form;
        form.SetClientSize(300, 200);
        // The memo is created between the two buttons and overlaps both, so its late widget has to
        // be put between theirs and not simply on top.
        auto* below = new TButton(&form, "below");
        auto* memo = new TMemo(&form, "memo");
        auto* above = new TButton(&form, "above");
        below->SetBounds(180, 130, 40, 20);
        memo->SetBounds(190, 140, 100, 50);
        above->SetBounds(250, 170, 40, 20);
        memo->Hide();
        memo->SetFont(TFont{"DejaVu Sans", 12, true, clWhite});
        memo->SetColor(clBlack);
        memo->SetReadOnly(true);
        memo->SetAlignment(TAlignment::Center);
        memo->SetTabStop(false);
        memo->Lines.Add("one");
        memo->Lines.Add("two");
        // The tab order is given while the memo has no widget yet, so its place has to be
        // remembered until the widget is made.
        form.SetTabOrder({below, memo, above});
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(&form)));
        QVERIFY(PlatformSide::peer(memo)->widget == nullptr);

        memo->Show();
        // The cast gives null for a missing widget as well as for one of another type, and the
        // next check catches both.
        auto* edit = qobject_cast<QTextEdit*>(PlatformSide::peer(memo)->widget);
        QVERIFY(edit && edit->isVisible());
        QCOMPARE(edit->geometry(), QRect(190, 140, 100, 50));
        QCOMPARE(edit->toPlainText(), QStringLiteral("one\ntwo"));
        QVERIFY(edit->isReadOnly());
        // Without a tab stop the memo is passed over by the Tab key but still takes the focus from
        // a click; it keeps its place in the focus chain, which is checked below.
        QCOMPARE(edit->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(Qt::black));
        QCOMPARE(edit->palette().color(QPalette::Text), QColor(Qt::white));
        QVERIFY(edit->font().bold());
        QCOMPARE(edit->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
        // Over the button created before it, under the one created after it.
        QWidget* window = WidgetOf(&form);
        // childAt returns the innermost widget, which for a text edit is its viewport, so the test
        // asks whether the edit contains it and not whether the two are equal.
        QVERIFY(edit->isAncestorOf(window->childAt(195, 145)));
        QCOMPARE(window->childAt(255, 175), WidgetOf(above));
        QList<QWidget*> chain; // the three in the focus chain, from the first on
        // The focus chain is a ring that may hold other widgets, and those are skipped. Should one
        // of the three be missing, the walk comes round to the first again, so the loop still ends
        // and the comparison fails.
        for (QWidget* w = WidgetOf(below); chain.size() < 3; w = w->nextInFocusChain())
            if (w == WidgetOf(below) || w == edit || w == WidgetOf(above))
                chain << w;
        QCOMPARE(chain, (QList<QWidget*>{WidgetOf(below), edit, WidgetOf(above)}));
    }

    // What the window system shows, not a fresh rendering: the sprite moves
    // under a shown edit (the name box over the mug) and the edit stays on top.
    void aSpriteMovingUnderAWindowedControlStaysBeneathIt()
    {
        Field field;
        PlatformSide::data(field.background)->image = solid(300, 200, Qt::blue);
        PlatformSide::data(field.drink)->image = solid(50, 25, Qt::red);
        auto* edit = new TEdit(&field.form, "edit");
        edit->SetBounds(120, 100, 80, 23);
        edit->SetColor(clBlack);
        edit->Hide();
        // The window gets to paint itself with the edit still hidden, so the edit then appears
        // over contents already drawn.
        QApplication::processEvents();
        edit->Show();
        // The last step leaves the sprite at x 160 to 209 while the edit covers x 120 to 199, so
        // (160, 110) lies in both and (205, 110) in the sprite alone.
        for (int x = 100; x <= 160; x += 5) {
            field.drink->SetBounds(x, 100, 50, 25);
            // The events run after each move, so the window can repaint step by step instead of
            // once at the end.
            QTest::qWait(5);
        }
        QWidget* window = WidgetOf(&field.form);
        const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
        QCOMPARE(shown.pixelColor(160, 110), QColor(Qt::black)); // the edit over the sprite
        QCOMPARE(shown.pixelColor(205, 110), QColor(Qt::red));   // the sprite beside it
    }

    void aLabelIsTransparentOverThePictureBeneath()
    {
        Field field;
        PlatformSide::data(field.background)->image = solid(300, 200, Qt::blue);
        auto* label = new TLabel(&field.form, "label");
        label->SetBounds(100, 100, 100, 30);
        label->SetCaption("I");
        label->SetFont(TFont{"DejaVu Sans", 20, true, clWhite});
        const QImage shot = WidgetOf(&field.form)->grab().toImage();
        // The letter stands at the left of the label, so this far corner holds no text and must
        // show the background.
        QCOMPARE(shot.pixelColor(195, 125), QColor(Qt::blue));
        bool white = false;
        // Where the strokes fall depends on the font, and their smoothed edges mix with the blue,
        // so one pure white pixel anywhere in this area is enough.
        for (int x = 100; x < 115 && !white; ++x)
            for (int y = 100; y < 125 && !white; ++y)
                white = shot.pixelColor(x, y) == QColor(Qt::white);
        QVERIFY(white);
    }

    void theWindowPreviewsKeysBeforeTheFocusedControl()
    {
        TForm form;
        auto* edit = new TEdit(&form, "edit");
        edit->SetBounds(0, 0, 100, 20);
        std::vector<uint16_t> keys;
        std::vector<char32_t> typed;
        form.KeyPreview = true;
        form.OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { keys.push_back(key); };
        edit->OnKeyPress = [&](TObject*, char32_t& key) { typed.push_back(key); };
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(&form)));
        WidgetOf(edit)->setFocus();
        QTest::keyClick(WidgetOf(edit), Qt::Key_F1);
        QTest::keyClick(WidgetOf(edit), Qt::Key_Escape);
        // The letter comes as text with key code 0, so the edit's handler sees it but the form's
        // list of keys gets no entry for it.
        QKeyEvent czech(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ž"));
        QApplication::sendEvent(WidgetOf(edit), &czech);
        QTest::keyClick(WidgetOf(edit), Qt::Key_Return);
        // The form sees all three keys although the edit has the focus; F1 types no character, so
        // it is missing from the next list.
        QCOMPARE(keys, (std::vector<uint16_t>{VK_F1, VK_ESCAPE, VK_RETURN}));
        QCOMPARE(typed, (std::vector<char32_t>{27, U'ž', 13})); // Esc types a character too
        // The characters 27 and 13 reach the handler but do not become part of the text.
        QCOMPARE(edit->Text(), String("ž"));
    }

    void aControlDestroyedTakesItsWidgetAndItsHandlersAlong()
    {
        TForm form;
        auto* button = new TButton(&form, "button");
        auto* edit = new TEdit(&form, "edit");
        int calls = 0;
        button->OnClick = [&](TObject*) { ++calls; };
        edit->OnKeyPress = [&](TObject*, char32_t&) { ++calls; };
        // A QPointer turns null when its object is destroyed, so the checks right after the
        // deletes show that the widgets went with their controls and not at some later event.
        QPointer<QWidget> buttonWidget = WidgetOf(button);
        QPointer<QWidget> editWidget = WidgetOf(edit);
        delete button;
        delete edit;
        QVERIFY(buttonWidget.isNull());
        QVERIFY(editWidget.isNull());
        // The controls have to take themselves off the form's list, or it would keep pointers to
        // deleted objects.
        QVERIFY(form.Controls().empty());
        QCOMPARE(calls, 0);
    }

    void anEditRefusesTheCharactersItsFilterRefuses()
    {
        TForm form;
        auto* edit = new TEdit(&form, "edit");
        // True lets a character in. The b typed after the refused x shows that a refusal does not
        // stop the typing that follows.
        edit->AcceptsChar = [](char32_t c) { return c != U'x'; };
        form.Show();
        QTest::keyClicks(WidgetOf(edit), QStringLiteral("axb"));
        QCOMPARE(edit->Text(), String("ab"));
    }
};

// Widgets need a QApplication, which this macro makes before the tests run.
QTEST_MAIN(ControlsTest)
#include "test_controls.moc"
