// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"

#include "MessageBox.h"
#include "Peers.h"

#include <QApplication>
#include <QBitmap>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <utility>
#include <vector>

namespace {

TApplication theApplication;
TScreen theScreen;
DialogSeam* dialogSeam = nullptr;

// The main window has settled once it has gone this long without a paint, or
// this long after its first paint, whichever comes first (a window repainted
// all the time settles too).
constexpr int SettledAfterMs = 100;
constexpr qint64 SettledAtLatestMs = 500;
QTimer* settleTimer = nullptr; // made with the first paint; the program's event loop owns it
QElapsedTimer sinceFirstPaint;

int argcStore = 1;
char programName[] = "vodnak2";
char* argvStore[] = {programName, nullptr};

// Every cursor loaded, once per resource name; a handle is its place here + 1.
struct LoadedCursor {
    QString name;
    QCursor cursor;
};

std::vector<LoadedCursor>& cursorTable()
{
    static std::vector<LoadedCursor> table;
    return table;
}

QString lowerResource(const String& name)
{
    return ToQString(LowerAscii(name));
}

} // namespace

TApplication* Application = &theApplication;
TScreen* Screen = &theScreen;

void TApplication::Initialize()
{
    // On X11 the window's pixels go to the server in the request itself, not
    // through shared memory: with shared memory, every paint that touches what
    // the previous one sent first waits for the server to answer a round trip
    // (so that it does not read pixels being overwritten), and a gliding drink
    // touches its last place in every frame. The frames of smooth motion are a
    // few small rectangles, cheaper to send than to wait for. A player's own
    // setting of the variable is kept.
    if (!QCoreApplication::instance() && !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    if (!QCoreApplication::instance())
        new QApplication(argcStore, argvStore);
    QApplication::setApplicationName(QStringLiteral("vodnak2"));
    // Ties the window to the installed launcher (task bar icon and name).
    QGuiApplication::setDesktopFileName(QStringLiteral("cz.mlhovar.vodnak2"));
    // The texts are laid out for Comic Neue. Where the desktop has it, regular
    // and bold, that is used; elsewhere the program loads its own copy, so they
    // look the same. A second copy would only cost every start the reading of
    // both files and the memory they take.
    const QStringList installed = QFontDatabase::styles(QStringLiteral("Comic Neue"));
    if (!installed.contains(QStringLiteral("Regular")) || !installed.contains(QStringLiteral("Bold"))) {
        const QDir fonts(QStringLiteral(":/resources/fonts"), QStringLiteral("*.otf"));
        for (const QString& name : fonts.entryList())
            QFontDatabase::addApplicationFont(fonts.filePath(name));
    }
    // The program icon is read when the first window (or box) is about to
    // show (UseProgramIcon), not while the window is built.
}

void UseProgramIcon()
{
    static bool set = false;
    if (set)
        return;
    set = true;
    // The program icon, 32 x 32 and 48 x 48; the window system picks the size.
    QIcon icon;
    for (const char* name : {":/resources/vodnak2.ico", ":/resources/vodnak2-48.png"})
        if (QFile::exists(QString::fromLatin1(name)))
            icon.addFile(QString::fromLatin1(name));
    QApplication::setWindowIcon(icon);
}

int TApplication::Run()
{
    if (mainForm_ && !mainForm_->Showing())
        mainForm_->Show();
    if (terminated_)
        return 0;
    return QApplication::exec();
}

void TApplication::Terminate()
{
    terminated_ = true;
    QCoreApplication::quit();
}

void TApplication::End(int exitCode)
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::_exit(exitCode);
}

void PlatformSide::formPainted(TForm* form)
{
    TApplication* app = Application;
    if (form != app->mainForm_ || form == app->settledMainForm_)
        return;
    if (form != app->paintedMainForm_) {
        app->paintedMainForm_ = form;
        sinceFirstPaint.start();
    }
    if (!settleTimer) {
        settleTimer = new QTimer(QCoreApplication::instance());
        settleTimer->setSingleShot(true);
        QObject::connect(settleTimer, &QTimer::timeout, [app] { app->mainFormSettled(); });
    }
    const qint64 latest = SettledAtLatestMs - sinceFirstPaint.elapsed();
    settleTimer->start(int(std::clamp<qint64>(latest, 0, SettledAfterMs)));
}

void PlatformSide::formDestroyed(TForm* form)
{
    TApplication* app = Application;
    if (!app)
        return;
    if (form == app->mainForm_)
        app->mainForm_ = nullptr;
    if (form == app->paintedMainForm_)
        app->paintedMainForm_ = nullptr;
    if (form == app->settledMainForm_)
        app->settledMainForm_ = nullptr;
}

void TApplication::mainFormSettled()
{
    if (!paintedMainForm_ || paintedMainForm_ != mainForm_)
        return; // gone meanwhile
    settledMainForm_ = paintedMainForm_;
    if (void (*action)() = std::exchange(afterFirstPaint_, nullptr))
        action();
}

void TApplication::ShowException(const String& message)
{
    String text = message;
    if (!text.empty() && text.back() != '.')
        text += '.';
    ++errorBoxDepth_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{errorBoxDepth_};
    if (dialogSeam) {
        dialogSeam->error(title_, text);
        return;
    }
    RunMessageBox(true, ToQString(title_), ToQString(text));
}

TCursorHandle LoadCursor(const String& resourceName)
{
    const QString name = lowerResource(resourceName);
    auto& table = cursorTable();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].name == name)
            return static_cast<TCursorHandle>(i + 1);
    QPixmap pixmap(QStringLiteral(":/resources/") + name + QStringLiteral(".png"));
    if (pixmap.isNull())
        return 0;
    table.push_back({name, QCursor(pixmap, pixmap.width() / 2 - 1, pixmap.height() / 2 - 1)});
    return static_cast<TCursorHandle>(table.size());
}

void TScreen::SetCursors(int number, TCursorHandle handle)
{
    cursors_[number] = handle;
}

void TScreen::SetCursor(TCursor cursor)
{
    cursor_ = cursor;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (cursor == crDefault)
        return;
    auto it = cursors_.find(cursor);
    if (it != cursors_.end() && it->second > 0 && it->second <= static_cast<int>(cursorTable().size())) {
        const QCursor& cursor = cursorTable()[static_cast<size_t>(it->second - 1)].cursor;
        if (cursorZoom_ == 1) {
            QApplication::setOverrideCursor(cursor);
        } else {
            const QPixmap pixmap = cursor.pixmap();
            const QSize size = pixmap.size() * cursorZoom_;
            QApplication::setOverrideCursor(QCursor(pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                qRound(cursor.hotSpot().x() * cursorZoom_), qRound(cursor.hotSpot().y() * cursorZoom_)));
        }
        return;
    }
    QApplication::setOverrideCursor(cursor == crCross ? Qt::CrossCursor : Qt::ArrowCursor);
}

int TScreen::WorkAreaWidth() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() : 0;
}

int TScreen::WorkAreaHeight() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() : 0;
}

int TScreen::Width() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

int TScreen::Height() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

void PlatformSide::setCursorZoom(double zoom)
{
    TScreen* screen = Screen;
    if (zoom == screen->cursorZoom_)
        return;
    screen->cursorZoom_ = zoom;
    if (screen->cursor_ != crDefault)
        screen->SetCursor(screen->cursor_);
}

void ShowMessage(const String& text)
{
    String shown = text;
    for (char& c : shown)
        if (c == '\r')
            c = '\n';
    if (dialogSeam) {
        dialogSeam->message(Application->Title(), text);
        return;
    }
    RunMessageBox(false, ToQString(Application->Title()), ToQString(shown));
}

void InstallDialogSeam(DialogSeam* seam)
{
    dialogSeam = seam;
}
