// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real message and error boxes, not the test seam: they belong to the game
// window (modal to it, centred on it, above it when it stays on top), they are
// wide enough for their whole title, their text block sits in the middle, and
// a long text is wrapped so that the box stays on a 1280 x 1024 screen.
#include "Application.h"
#include "MessageBox.h"
#include "OffscreenScreen.h"
#include "Peers.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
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
    QRect okButton;      // on the screen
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
    const QPushButton* ok = box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    seen.okButton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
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

    void aLongTextIsWrappedAndTheBoxStaysOnTheScreen_data()
    {
        QTest::addColumn<QString>("text");
        const QString path = QStringLiteral("/home/hrac/") + QStringLiteral("dlouha-cesta/").repeated(384) + "v.jpg";
        QTest::newRow("a 5,000-character path") << "Cannot open file " + path;
        QTest::newRow("a long sentence") << QStringLiteral("Vodnak hodil pivo a Bumbal se smál. ").repeated(100);
        QTest::newRow("taller than the screen") << path.repeated(12);
    }

    void aLongTextIsWrappedAndTheBoxStaysOnTheScreen()
    {
        QFETCH(QString, text);
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(work.size(), QSize(1280, 1024));
        SeenBox seen;
        answerNextBox(seen);
        Application->ShowException(text.toStdString());
        QVERIFY(seen.found);
        QVERIFY2(work.contains(seen.frame),
            qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                           .arg(seen.frame.width())
                           .arg(seen.frame.height())
                           .arg(seen.frame.x())
                           .arg(seen.frame.y())));
        QVERIFY(work.contains(seen.okButton));
        QVERIFY(seen.text.count('\n') > 2);
        QCOMPARE(QString(seen.text).remove('\n'), text + '.'); // every character is there
    }

    void boxesKeepTheDesktopsSizeAtAnyZoomInAWindow()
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

    // Over a window in full screen, which covers the screen, a box is drawn at
    // the game's zoom, in the middle of the screen.
    void inFullScreenABoxIsAtTheZoomInTheMiddleOfTheScreen()
    {
        form->SetZoom(1.5);
        form->SetFullScreen(true);
        QApplication::processEvents();
        QVERIFY(form->FullScreen());
        SeenBox seen;
        answerNextBox(seen);
        ShowMessage("Level 1\rVodnak hodil první pivo\ra Bumbal se jen usmál.");
        QVERIFY(seen.found);
        const QFont desktop = QApplication::font();
        if (desktop.pointSizeF() > 0)
            QCOMPARE(seen.font.pointSizeF(), desktop.pointSizeF() * 1.5);
        else
            QCOMPARE(seen.font.pixelSize(), qRound(desktop.pixelSize() * 1.5));
        // The box is placed before its frame is known: the frame's width (2 px
        // here) may shift it.
        const QPoint offCentre = seen.frame.center() - WidgetOf(form)->screen()->geometry().center();
        QVERIFY2(std::abs(offCentre.x()) <= 2 && std::abs(offCentre.y()) <= 2,
            qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
        QVERIFY2(std::abs(seen.leftMargin - seen.rightMargin) <= 1,
            qPrintable(QStringLiteral("left %1, right %2").arg(seen.leftMargin).arg(seen.rightMargin)));
        form->SetFullScreen(false);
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

int main(int argc, char* argv[])
{
    if (!UseOffscreenScreen(1280, 1024))
        return 1;
    QApplication app(argc, argv);
    MessageBoxesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_message_boxes.moc"
