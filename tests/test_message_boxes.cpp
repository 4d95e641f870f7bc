// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real message and error boxes, not the test seam: they belong to the game
// window (modal to it, centred on it, above it when it stays on top), they are
// wide enough for their whole title, and their text block sits in the middle.
#include "Application.h"
#include "MessageBox.h"
#include "Peers.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

struct SeenBox {
    bool found = false;
    QWidget* parent = nullptr;
    bool modal = false;
    bool staysOnTop = false;
    QString title;
    QString text;
    QRect frame;
    QFont font;
    int leftMargin = 0;  // from the box's left edge to the text block
    int rightMargin = 0; // from the text block to the box's right edge
};

// Looks for the open box every few milliseconds; once it is there, notes what
// it saw and answers it with a real Enter key.
void answerWhenOpen(SeenBox& seen)
{
    auto* box = dynamic_cast<MessageBoxDialog*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
        QTimer::singleShot(5, [&seen] { answerWhenOpen(seen); });
        return;
    }
    seen.found = true;
    seen.parent = box->parentWidget();
    seen.modal = box->isModal();
    seen.staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    seen.title = box->windowTitle();
    seen.text = box->textLabel()->text();
    seen.frame = box->frameGeometry();
    seen.font = box->textLabel()->font();
    int left = box->textLabel()->geometry().left();
    for (QLabel* label : box->findChildren<QLabel*>())
        left = std::min(left, label->geometry().left()); // the error icon starts the block
    seen.leftMargin = left;
    seen.rightMargin = box->width() - 1 - box->textLabel()->geometry().right();
    QTest::keyClick(box, Qt::Key_Return);
}

// Answers the next box with a real Enter key once it is open, noting what it saw.
void answerNextBox(SeenBox& seen)
{
    QTimer::singleShot(0, [&seen] { answerWhenOpen(seen); });
}

} // namespace

class MessageBoxesTest : public QObject {
    Q_OBJECT

    TForm* form = nullptr;

private slots:
    void initTestCase()
    {
        Application->Initialize();
        Application->SetTitle("--- Vodnak 2 ---");
    }

    void init()
    {
        Application->CreateForm(form);
        form->SetWindowState(TWindowState::Normal);
        form->SetClientSize(900, 700);
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(form)));
    }

    void cleanup()
    {
        delete form;
        form = nullptr;
    }

    void everyBoxBelongsToTheGameWindow_data()
    {
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("onTop");
        QTest::addColumn<QString>("text");
        QTest::newRow("short error") << true << false << "JPEG error #53";
        QTest::newRow("short error, window on top") << true << true << "JPEG error #53";
        QTest::newRow("one word") << false << false << "OK";
        QTest::newRow("story, window on top")
            << false << true << "Level 2\rVodnak hodil první pivo\ra Bumbal se jen usmál.";
    }

    void everyBoxBelongsToTheGameWindow()
    {
        QFETCH(bool, error);
        QFETCH(bool, onTop);
        QFETCH(QString, text);
        form->SetFormStyle(onTop ? TFormStyle::StayOnTop : TFormStyle::Normal);
        SeenBox seen;
        answerNextBox(seen);
        if (error)
            Application->ShowException(text.toStdString());
        else
            ShowMessage(text.toStdString());
        QVERIFY(seen.found);
        QCOMPARE(seen.parent, WidgetOf(form));
        QVERIFY(seen.modal);
        QCOMPARE(seen.staysOnTop, onTop);
        QCOMPARE(seen.title, QStringLiteral("--- Vodnak 2 ---"));
        QString shown = text;
        shown.replace('\r', '\n');
        QCOMPARE(seen.text, error ? shown + '.' : shown);
        QVERIFY(seen.frame.width() >= MessageBoxDialog::widthForTitle(seen.title));
        const QPoint offCentre = seen.frame.center() - WidgetOf(form)->frameGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 2,
            qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
        QVERIFY2(std::abs(seen.leftMargin - seen.rightMargin) <= 1,
            qPrintable(QStringLiteral("left %1, right %2").arg(seen.leftMargin).arg(seen.rightMargin)));
    }

    void boxesKeepTheDesktopsSizeAtAnyZoom()
    {
        form->SetZoom(2);
        form->SetClientSize(350, 250); // 700 x 500 on the screen, which it fits
        QApplication::processEvents();
        SeenBox seen;
        answerNextBox(seen);
        ShowMessage("Level 1");
        QVERIFY(seen.found);
        QCOMPARE(seen.font, QApplication::font());
        const QPoint offCentre = seen.frame.center() - WidgetOf(form)->frameGeometry().center();
        QVERIFY(offCentre.manhattanLength() <= 2);
    }

    void aBoxBeforeTheWindowIsShownHasNoOwner()
    {
        WidgetOf(form)->hide();
        SeenBox seen;
        answerNextBox(seen);
        ShowMessage("Ahoj");
        QVERIFY(seen.found);
        QCOMPARE(seen.parent, nullptr);
    }
};

QTEST_MAIN(MessageBoxesTest)
#include "test_message_boxes.moc"
