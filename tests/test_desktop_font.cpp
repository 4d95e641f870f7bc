// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the desktop has Comic Neue, regular and bold, the game's texts use it
// and the program does not load its own copy a second time.
#include "Application.h"
#include "FontFolders.h"
#include "Peers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>

class DesktopFontTest : public QObject {
    Q_OBJECT

private slots:
    void theDesktopsComicNeueIsUsedAndNoSecondCopyLoaded()
    {
        const QStringList styles = QFontDatabase::styles("Comic Neue");
        QVERIFY2(styles.contains("Regular") && styles.contains("Bold"),
            "the desktop must have Comic Neue for the test to mean anything");
        Application->Initialize();
        QVERIFY2(QFontDatabase::applicationFontFamilies(0).isEmpty(),
            qPrintable(QFontDatabase::applicationFontFamilies(0).join(", ")));

        const QFontInfo shown(ToQFont(TFont{"Comic Sans MS", 21, true, clWindowText}));
        QCOMPARE(shown.family(), QString("Comic Neue"));
        QVERIFY(shown.bold());
        QCOMPARE(shown.pixelSize(), 21);
    }
};

// Fontconfig is told before the application starts to see the DejaVu fonts and
// a folder that holds Comic Neue, as an installed desktop font.
int main(int argc, char* argv[])
{
    QTemporaryDir dir;
    const QString desktopFonts = dir.path() + "/fonts";
    if (!QDir().mkpath(desktopFonts))
        return 1;
    for (const char* name : {"ComicNeue-Regular.otf", "ComicNeue-Bold.otf"})
        if (!QFile::copy(QString(":/resources/fonts/") + name, desktopFonts + "/" + name))
            return 1;
    if (!SeeOnlyFontFolders(dir, {"/usr/share/fonts/truetype/dejavu", desktopFonts}))
        return 1;
    QApplication app(argc, argv);
    DesktopFontTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_desktop_font.moc"
