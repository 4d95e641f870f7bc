// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameFixture.h"

#include "Peers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

// Builds one running game window for a test and drives it with Qt mouse, key and timer events. The
// constructor installs the fixture's own clock, sound recorder and dialog recorder before it
// creates the form, and the destructor deletes the form before it takes them out again, so the
// form does not outlive what it was built on. Form1 and the game variables are global, so only one
// fixture may be alive at a time.
void RecordingDialogs::message(const String& title, const String& text)
{
    boxes.push_back({false, title, text});
    // The box is stored first, so the callback already finds it in boxes. The reference it gets
    // points into that vector and holds only until another box is added or the list is cleared.
    if (whileOpen)
        whileOpen(boxes.back());
}

void RecordingDialogs::error(const String& title, const String& text)
{
    boxes.push_back({true, title, text});
    if (whileOpen)
        whileOpen(boxes.back());
}

std::vector<String> RecordingDialogs::messages() const
{
    std::vector<String> out;
    for (const Box& box : boxes)
        if (!box.error)
            out.push_back(box.text);
    return out;
}

std::vector<String> RecordingDialogs::errors() const
{
    std::vector<String> out;
    for (const Box& box : boxes)
        if (box.error)
            out.push_back(box.text);
    return out;
}

void ResetUnitVariables()
{
    Level = 1;
    VlastniObrazky = false;
    Zasah = false;
    BonusZobrazen = false;
    Cas = Body = VysledneBody = Rychlost = PocetPauz = 0;
    CestaVodnak.clear();
    CestaBumbal.clear();
    CestaPito.clear();
    CestaPozadi.clear();
    CestaTuplak.clear();
    NazevObtiznosti.clear();
    IniFile.reset();
}

GameFixture::GameFixture(int clientWidth, int clientHeight, const std::string& settingsContent)
{
    QDir::setCurrent(QStringLiteral(VODNAK2_SOURCE_DIR));
    // Set before the form exists, so that its start-up finds this folder and not the user's own
    // settings.
    qputenv("XDG_CONFIG_HOME", settingsDir_.path().toUtf8());
    // Empty content writes no file at all, so the game starts without saved settings.
    if (!settingsContent.empty()) {
        QDir(settingsDir_.path()).mkpath(QStringLiteral("vodnak2"));
        QFile file(QString::fromStdString(settingsPath()));
        file.open(QIODevice::WriteOnly);
        file.write(settingsContent.data(), static_cast<qint64>(settingsContent.size()));
    }
    InstallClock(&clock);
    InstallSoundBackend(&sounds);
    InstallDialogSeam(&dialogs);
    ResetUnitVariables();
    Application->Initialize();
    Application->SetTitle("--- Vodnak 2 ---");

    // The window opens at a known client size, not maximised, so that the
    // field's corner is known: V = width / 2 - 340, T = height / 2 - 210.
    Form1 = new TForm1();
    Form1->SetWindowState(TWindowState::Normal);
    // The default 1024 x 768 puts the corner at V = 172, T = 174.
    Form1->SetClientSize(clientWidth, clientHeight);
    Form1->Show();
    QWidget* window = WidgetOf(Form1);
    window->resize(clientWidth, clientHeight);
    // Lets the show and resize events arrive before Create runs.
    QApplication::processEvents();
    Application->Dispatch(Form1, [] { Form1->Create(); });
    QApplication::processEvents();
}

GameFixture::~GameFixture()
{
    // The form takes its timers and controls with it.
    delete Form1;
    Form1 = nullptr;
    Screen->SetCursor(crDefault);
    InstallDialogSeam(nullptr);
    InstallSoundBackend(nullptr);
    InstallClock(nullptr);
    ResetUnitVariables();
}

void GameFixture::advance(long long ms)
{
    // 25 ms passes as 10, 10 and 5, with events handled after each step; zero or less does
    // nothing.
    while (ms > 0) {
        const long long step = ms < 10 ? ms : 10;
        clock.advance(step);
        ms -= step;
        QApplication::processEvents();
    }
}

void GameFixture::clickAt(int x, int y)
{
    // As the window system does: the press goes to the child window under the pointer.
    QWidget* window = WidgetOf(Form1);
    QWidget* target = window->childAt(x, y);
    if (!target)
        target = window;
    // The point is given in window coordinates, while the click needs those of the target.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, QPoint(x, y)));
}

void GameFixture::pressKey(int qtKey)
{
    QWidget* target = QApplication::focusWidget();
    // Without focus, or with focus in another window, the key goes to the form itself.
    if (!target || target->window() != WidgetOf(Form1))
        target = WidgetOf(Form1);
    QTest::keyClick(target, static_cast<Qt::Key>(qtKey));
}

String GameFixture::settingsPath() const
{
    return settingsDir_.path().toStdString() + "/vodnak2/Default.vd2";
}

std::string GameFixture::settingsBytes() const
{
    QFile file(QString::fromStdString(settingsPath()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}
