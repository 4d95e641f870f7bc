// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every text of the window fits its control in every language, measured with
// the fonts the game really uses: a caption within the text room of its button,
// check box or radio button (the mark and the margins taken off), each
// language's name within the language chooser's box (its arrow taken off), a label
// within its width, each line of the two memos that do not wrap within the
// memo (the credits' rule of dashes aside, which runs off the edge). The difficulty cells of the top-five table are
// right-aligned and the Czech names already reach left of their 40 px: there the room is what the widest Czech name
// takes. A longer translation is to be made shorter; the controls keep their sizes.
#include "GameFixture.h"
#include "Peers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextEdit>
#include <QtTest>

#include <set>

namespace {

// The buttons that are never shown: the game's shared procedures.
const std::set<String> NeverShown = {"Nerozhodne", "Vyhra", "KterejLevel", "Prohra", "btnZnovu", "btnUloz", "btnLevel1",
    "btnLevel2", "btnLevel3", "btnLevel4", "btnLevel5", "btnLevel6"};

struct Room {
    QString text;
    int width; // what the text takes
    int room;  // what the control has for it
};

// The text room of a button, check box or radio button as its style lays it out.
Room buttonRoom(QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (static_cast<QPushButton*>(button)->isFlat())
        option.features |= QStyleOptionButton::Flat;
    const QRect room = button->style()->subElementRect(contents, &option, button);
    return {button->text(), button->fontMetrics().horizontalAdvance(button->text()), room.width()};
}

int paintedWidth(TLabel* label, const String& text)
{
    return QFontMetrics(ToQFont(label->Font())).horizontalAdvance(QString::fromStdString(text));
}

bool isDifficultyCell(TControl* control)
{
    return control->Name().rfind("LabelSObtiz", 0) == 0;
}

bool isScoreCell(TControl* control)
{
    return control->Name().rfind("LabelSkore", 0) == 0 && control->Name() != "LabelSkore";
}

// What the Czech difficulty names take in a difficulty cell, the widest one.
int difficultyRoom(TForm1& form)
{
    int widest = 0;
    for (const char* name : {"Nepíč", "Malej píč", "Středni píč", "Velkej píč", "Norek", "Mlhovar", "obtížnost"})
        widest = std::max(widest, paintedWidth(form.LabelSObtiz1, name));
    return widest;
}

// Every text the control shows, with its room.
std::vector<Room> roomsOf(TForm1& form, TControl* control)
{
    std::vector<Room> rooms;
    if (auto* label = dynamic_cast<TLabel*>(control)) {
        if (isScoreCell(label))
            return rooms; // numbers
        std::vector<String> texts = {label->Caption()};
        if (isDifficultyCell(label)) // every name a row can hold
            texts = {"Nepíč", "Malej píč", "Středni píč", "Velkej píč", "Norek", "Mlhovar", "obtížnost"};
        for (const String& czech : texts) {
            const String shown = label->Shown(czech);
            rooms.push_back({QString::fromStdString(shown), paintedWidth(label, shown),
                isDifficultyCell(label) ? difficultyRoom(form) : label->Width()});
        }
    } else if (auto* memo = dynamic_cast<TMemo*>(control)) {
        if (memo == form.MemoHelp)
            return rooms; // it wraps its lines
        memo->Show();
        auto* edit = static_cast<QTextEdit*>(WidgetOf(memo));
        const int margin = 2 * static_cast<int>(edit->document()->documentMargin());
        for (const QString& line : edit->toPlainText().split('\n')) {
            // The credits' rule of dashes runs across the whole memo and off
            // its edge, in Czech as in the original.
            if (!line.isEmpty() && line.count('-') == line.size())
                continue;
            rooms.push_back({line, edit->fontMetrics().horizontalAdvance(line), edit->viewport()->width() - margin});
        }
        memo->Hide();
    } else if (auto* button = qobject_cast<QAbstractButton*>(WidgetOf(control))) {
        rooms.push_back(buttonRoom(button));
    } else if (auto* box = qobject_cast<QComboBox*>(WidgetOf(control))) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.frame = box->hasFrame();
        const int room
            = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
        for (int i = 0; i < box->count(); ++i)
            rooms.push_back({box->itemText(i), box->fontMetrics().horizontalAdvance(box->itemText(i)), room});
    }
    return rooms;
}

} // namespace

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SetLanguage(Czech); }

    void everyTextFitsItsControl_data()
    {
        QTest::addColumn<QString>("language");
        for (const Language& language : Languages())
            QTest::newRow(language.c_str()) << QString::fromStdString(language);
    }

    void everyTextFitsItsControl()
    {
        QFETCH(QString, language);
        GameFixture game;
        SetLanguage(language.toStdString());
        QCOMPARE(CurrentLanguage(), language.toStdString()); // its catalogue was read
        QStringList overflowing;
        int measured = 0;
        for (TControl* control : game.form().Controls()) {
            if (NeverShown.count(control->Name()) || dynamic_cast<TEdit*>(control))
                continue;
            for (const Room& room : roomsOf(game.form(), control)) {
                ++measured;
                if (room.width > room.room)
                    overflowing << QStringLiteral("%1 \"%2\": %3 px in %4 px")
                                       .arg(QString::fromStdString(control->Name()), room.text)
                                       .arg(room.width)
                                       .arg(room.room);
            }
        }
        QVERIFY(measured > 60);
        QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join("\n")));
    }
};

QTEST_MAIN(TextFitTest)
#include "test_text_fit.moc"
