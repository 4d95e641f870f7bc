// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive technology is told about the window, in both languages: every
// shown control in reading order with its text, the painted labels and table
// rows as static text, the difficulties as radio buttons, and nothing of the
// hidden controls.
#include "GameFixture.h"
#include "Peers.h"

#include <QAccessible>
#include <QtTest>

namespace {

struct Seen {
    QAccessible::Role role;
    QString name;
    bool checked;
};

std::vector<Seen> seenOf(TForm1& form)
{
    std::vector<Seen> seen;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(WidgetOf(&form));
    for (int i = 0; window && i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        QString name = child->text(QAccessible::Name);
        if (child->role() == QAccessible::EditableText && child->textInterface())
            name = child->textInterface()->text(0, child->textInterface()->characterCount());
        seen.push_back({child->role(), name, bool(child->state().checked)});
    }
    return seen;
}

QStringList namesOf(const std::vector<Seen>& seen, QAccessible::Role role)
{
    QStringList names;
    for (const Seen& s : seen)
        if (s.role == role)
            names << s.name;
    return names;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SetLanguage(Czech); }

    void theMenuInReadingOrder()
    {
        GameFixture game;
        const auto seen = seenOf(game.form());
        QCOMPARE(namesOf(seen, QAccessible::RadioButton),
            (QStringList{"Nepíč", "Malej píč", "Středni píč", "Velkej píč", "Norek"}));
        QCOMPARE(namesOf(seen, QAccessible::StaticText), (QStringList{"Obtížnost:"}));
        QStringList checked;
        for (const Seen& s : seen)
            if (s.checked)
                checked << s.name;
        QCOMPARE(checked, (QStringList{"Zvuk", "Malej píč"}));
        QCOMPARE(namesOf(seen, QAccessible::CheckBox), (QStringList{"Rychlá hra", "Zvuk"}));
        QCOMPARE(namesOf(seen, QAccessible::Button),
            (QStringList{"Start", "Mlhovar", "Vlastní Hra", "Help", "Skore", "Konec", "Nastavení"}));
        // The language chooser, named by the language in use, in that language.
        QCOMPARE(namesOf(seen, QAccessible::ComboBox), (QStringList{"Čeština"}));
        const QStringList memo = namesOf(seen, QAccessible::EditableText);
        QCOMPARE(memo.size(), 1);
        QVERIFY(memo[0].startsWith("Vodnak 2\n\nčeská hra"));
        // Nothing hidden: neither the hidden procedure buttons nor the panels
        // that are not open, nor the pictures.
        QCOMPARE(int(seen.size()), 5 + 1 + 2 + 7 + 1 + 1);
    }

    // The options panel: its title and row labels as static text, each list
    // box by what it sets with its item as the value, the check boxes.
    void theOptionsPanelInReadingOrder()
    {
        GameFixture game;
        game.form().btnNastaveniClick(nullptr);
        auto seen = seenOf(game.form());
        QCOMPARE(namesOf(seen, QAccessible::StaticText),
            (QStringList{"Nastavení:", "Hudba:", "Zvuky:", "Rychlost:",
                "Hra pomalejší nebo s větším zásahem se nezapíše mezi nejlepší.", "Obtížnost:"}));
        QCOMPARE(namesOf(seen, QAccessible::ComboBox),
            (QStringList{"Hlasitost hudby", "Hlasitost zvuků", "Rychlost hry", "Čeština"}));
        QAccessibleInterface* music = QAccessible::queryAccessibleInterface(WidgetOf(game.form().ComboBoxHudba));
        QCOMPARE(music->text(QAccessible::Value), QString("100 %"));
        QCOMPARE(namesOf(seen, QAccessible::CheckBox),
            (QStringList{"Větší zásah", "Pomoc s mířením", "Plynulý pohyb", "Celá obrazovka", "Rychlá hra", "Zvuk"}));
        QVERIFY(!namesOf(seen, QAccessible::EditableText).size()); // the intro memo is closed

        game.form().ChooseLanguageClick("de");
        seen = seenOf(game.form());
        QCOMPARE(namesOf(seen, QAccessible::ComboBox).mid(0, 3),
            (QStringList{QString::fromStdString(Tr("Hlasitost hudby")), QString::fromStdString(Tr("Hlasitost zvuků")),
                QString::fromStdString(Tr("Rychlost hry"))}));
        QVERIFY(namesOf(seen, QAccessible::ComboBox)[0] != "Hlasitost hudby");
    }

    void theTableRowsReadRowByRowInEitherLanguage()
    {
        GameFixture game(1024, 768,
            "[NejlepsiSkore]\r\nPrvni=40\r\n[JmenaHracu]\r\nPrvni=Pepa\r\n[Obtiznost]\r\nPrvni=Velkej p\xed\xe8\r\n");
        game.form().btnSkoreClick(nullptr);
        QStringList text = namesOf(seenOf(game.form()), QAccessible::StaticText);
        QCOMPARE(
            text.mid(0, 7), (QStringList{"Nejlepší Skore:", "Velkej píč", "40", "Pepa", "obtížnost", "0", "prázdno"}));
        QVERIFY(!text.contains("Vodnak 2")); // the intro memo is closed

        game.form().ChooseLanguageClick("en");
        text = namesOf(seenOf(game.form()), QAccessible::StaticText);
        QCOMPARE(text.mid(0, 7),
            (QStringList{QString::fromStdString(Tr("Nejlepší Skore:")), QString::fromStdString(Tr("Velkej píč")), "40",
                "Pepa", QString::fromStdString(Tr("obtížnost")), "0",
                QString::fromStdString(TrIn("score table", "prázdno"))}));
        QVERIFY(text[0] != "Nejlepší Skore:");
        const QStringList radios = namesOf(seenOf(game.form()), QAccessible::RadioButton);
        QCOMPARE(radios.size(), 5);
        QCOMPARE(radios[0], QString::fromStdString(Tr("Nepíč")));
        QVERIFY(radios[0] != "Nepíč");
    }
};

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
