#include "Application.h"

#include "Peers.h"

#include <QApplication>
#include <QBitmap>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>

#include <vector>

namespace {

TApplication theApplication;
TScreen theScreen;
DialogSeam* dialogSeam = nullptr;

int argcStore = 1;
char programName[] = "vodnak2";
char* argvStore[] = {programName, nullptr};

std::vector<QCursor>& cursorTable()
{
    static std::vector<QCursor> table;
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
    if (!QCoreApplication::instance())
        new QApplication(argcStore, argvStore);
    QApplication::setApplicationName(QStringLiteral("vodnak2"));
    // Ties the window to the installed launcher (task bar icon and name).
    QGuiApplication::setDesktopFileName(QStringLiteral("cz.mlhovar.vodnak2"));
    // The texts are laid out for Comic Neue; the program carries it, so they
    // look the same where the font is not installed.
    const QDir fonts(QStringLiteral(":/resources/fonts"), QStringLiteral("*.otf"));
    for (const QString& name : fonts.entryList())
        QFontDatabase::addApplicationFont(fonts.filePath(name));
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
    QMessageBox box(QMessageBox::Critical, ToQString(title_), ToQString(text), QMessageBox::Ok);
    box.exec();
}

TCursorHandle LoadCursor(const String& resourceName)
{
    const QString path = QStringLiteral(":/resources/") + lowerResource(resourceName) + QStringLiteral(".png");
    QPixmap pixmap(path);
    if (pixmap.isNull())
        return 0;
    cursorTable().emplace_back(pixmap, pixmap.width() / 2 - 1, pixmap.height() / 2 - 1);
    return static_cast<TCursorHandle>(cursorTable().size());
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
        QApplication::setOverrideCursor(cursorTable()[static_cast<size_t>(it->second - 1)]);
        return;
    }
    QApplication::setOverrideCursor(cursor == crCross ? Qt::CrossCursor : Qt::ArrowCursor);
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
    QMessageBox box(QMessageBox::NoIcon, ToQString(Application->Title()), ToQString(shown), QMessageBox::Ok);
    box.exec();
}

void InstallDialogSeam(DialogSeam* seam)
{
    dialogSeam = seam;
}
