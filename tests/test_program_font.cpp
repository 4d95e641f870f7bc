// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's texts are laid out for Comic Neue. The program carries the font,
// so it is there on a machine that does not have it installed.
#include "Application.h"
#include "FontFolders.h"
#include "Peers.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>

class ProgramFontTest : public QObject {
    Q_OBJECT

private slots:
    void comicNeueIsThereWithoutBeingInstalled()
    {
        QVERIFY2(!QFontDatabase::families().contains("Comic Neue"),
            "this machine's fonts must be hidden for the test to mean anything");
        Application->Initialize();
        QVERIFY(QFontDatabase::families().contains("Comic Neue"));
        const QStringList styles = QFontDatabase::styles("Comic Neue");
        QVERIFY2(styles.contains("Regular") && styles.contains("Bold"), qPrintable(styles.join(", ")));

        // The memos' and buttons' font, as the window asks for it.
        const QFont font = ToQFont(TFont{"Comic Sans MS", 21, true, clWindowText});
        const QFontInfo shown(font);
        QCOMPARE(shown.family(), QString("Comic Neue"));
        QVERIFY(shown.bold());
        QCOMPARE(shown.pixelSize(), 21);
    }
};

// Fontconfig is told before the application starts to see only the DejaVu fonts.
int main(int argc, char* argv[])
{
    QTemporaryDir dir;
    if (!SeeOnlyFontFolders(dir, {"/usr/share/fonts/truetype/dejavu"}))
        return 1;
    QApplication app(argc, argv);
    ProgramFontTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_program_font.moc"
