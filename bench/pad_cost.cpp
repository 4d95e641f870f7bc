// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What listening for gamepads costs when none is connected: one turn of the
// menu and one of a quick game in play on the real clock, in a shown window,
// with the gamepads started (as the program starts them once the window has
// painted) or not, and the processor time per second of each. Run by
// bench/pad_cost.sh, which takes turns with and without in fresh processes
// and prints the ratios against the goal (at most 3 % more).
//
//   build/pad_cost with|without [seconds per turn]    (default 4)
//
// Prints one line: "menu <ms per second> play <ms per second> start <ms>",
// start being the processor time of StartGamepads, SDL's set-up and its
// first three seconds of looking for pads (the menu's own half second
// included).
#include "Application.h"
#include "CpuTime.h"
#include "GameState.h"
#include "Gamepads.h"
#include "Sound.h"
#include "Unit1.h"
#include "SoundRecorder.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct SilentBoxes : DialogSeam {
    void message(const String&, const String&) override { }
    void error(const String&, const String&) override { }
};

void wait(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

// Processor milliseconds per second over a stretch of the event loop.
double cpuPerSecond(double seconds)
{
    const double before = ProcessCpuSeconds();
    wait(seconds);
    return 1000 * (ProcessCpuSeconds() - before) / seconds;
}

} // namespace

int main(int argc, char** argv)
{
    const bool with = argc > 1 && std::strcmp(argv[1], "with") == 0;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 4.0;
    if (argc < 2 || (!with && std::strcmp(argv[1], "without") != 0) || !(seconds > 0)) {
        std::fprintf(stderr, "usage: pad_cost with|without [seconds per turn]\n");
        return 2;
    }
    QTemporaryDir settings; // the player's own settings stay untouched
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    Application->Initialize();
    Application->SetTitle("--- Vodnak 2 ---");
    SilentBoxes boxes;
    InstallDialogSeam(&boxes);
    SoundRecorder sounds;
    InstallSoundBackend(&sounds);
    Application->CreateForm(Form1);
    Form1->SetWindowState(TWindowState::Normal);
    Form1->SetClientSize(1024, 768);
    Form1->Show();
    wait(1.0); // shown and settled

    double start = 0;
    if (with) {
        // SDL is set up at the first poll, then asked for pads for three
        // seconds; after that nothing runs until a device file comes.
        const double before = ProcessCpuSeconds();
        StartGamepads();
        wait(3.5);
        start = 1000 * (ProcessCpuSeconds() - before);
    }
    const double menu = cpuPerSecond(seconds);

    Form1->CheckBoxRR->SetChecked(true);
    Form1->btnPrvni->Click();
    QTimer keepPlaying;
    QObject::connect(&keepPlaying, &QTimer::timeout, [] {
        Form1->Tuplak->SetLeft(Form1->Vodnak->Left() + 300);
        Cas = 20;
    });
    keepPlaying.start(500);
    wait(0.5); // the whole window repainted for the game is left out
    const double play = cpuPerSecond(seconds);
    std::printf("menu %.3f play %.3f start %.1f\n", menu, play, start);
    InstallSoundBackend(nullptr);
    InstallDialogSeam(nullptr);
    return 0;
}
