// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameWindow.h"

#include "GameState.h"
#include "Sound.h"
#include "Unit1.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>

// Brings the game up for a benchmark and drives it. GameWindow::open redirects the settings,
// installs the silent boxes and the sound recorder, then creates and shows Form1; a QuickGame
// started after that clicks into play, and its timer acts only while RunEvents or another event
// loop runs. The destructor uninstalls both hooks, because they point at members about to be
// destroyed.
GameWindow::~GameWindow()
{
    InstallSoundBackend(nullptr);
    InstallDialogSeam(nullptr);
}

bool GameWindow::open(const char* program, bool onScreen)
{
    // Set before Initialize, so that settings looked up from here on resolve to the temporary
    // folder.
    qputenv("XDG_CONFIG_HOME", settings_.path().toUtf8());
    Application->Initialize();
    const QString platform = QGuiApplication::platformName();
    if (onScreen && (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))) {
        std::fprintf(
            stderr, "%s: the %s platform shows no window; run bench/%s.sh\n", program, qPrintable(platform), program);
        return false;
    }
    Application->SetTitle("--- Vodnak 2 ---");
    InstallDialogSeam(&boxes_);
    InstallSoundBackend(&sounds_);
    Application->CreateForm(Form1);
    Form1->SetWindowState(TWindowState::Normal);
    Form1->SetClientSize(1024, 768);
    Form1->Show();
    if (!onScreen)
        return true;
    // windowHandle() is null for a widget without a native window; if several qualify, the last
    // one wins.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowHandle())
            window_ = w;
    if (!window_)
        std::fprintf(stderr, "%s: the game's window is not shown\n", program);
    return window_ != nullptr;
}

void RunEvents(int ms)
{
    // A loop of its own: QApplication::quit would close the window as well.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QuickGame::QuickGame(int intervalMs, bool keepTime)
{
    Form1->CheckBoxRR->SetChecked(true);
    Form1->btnPrvni->Click();
    // keepTime is captured by value because the lambda outlives the constructor; destroying
    // keepPlaying_ ends the calls.
    QObject::connect(&keepPlaying_, &QTimer::timeout, [keepTime] {
        Form1->Tuplak->SetLeft(Form1->Vodnak->Left() + Field::MugStart);
        if (keepTime)
            Cas = 20;
    });
    keepPlaying_.start(intervalMs);
}

double Median(std::vector<double> values)
{
    // Sorts its own copy, so the caller's order survives. With 1, 2, 4, 10 the result is (2 + 4) /
    // 2 = 3.
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
