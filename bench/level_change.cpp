// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Frame intervals across a level change: plays a quick game on the real clock
// in a shown window with the smooth motion, at zoom 1 and zoom 2, lets each
// level run out after two seconds and a half, and prints the longest interval
// between two frames from 100 ms before each change to 400 ms after it (goal:
// none over 25 ms), and the longest between changes for comparison. Each
// zoom is played twice, taking turns: with the next level's pictures made
// ready ahead, as the game does, and with them dropped just before the change,
// so that the change decodes and scales them itself, as it once did.
//
// A frame is any moment the window shows something new: a paint event of the
// window, or a frame of the smooth motion (copied straight into the window or
// painted).
//
// It needs a real window system with a screen that holds the window at zoom 2
// (2048 x 1536 plus the frame); bench/level_change.sh starts a private Xvfb +
// openbox of 2560 x 1600 and runs it there:
//
//   bench/level_change.sh [games per row]     (default 3; five changes a game)
//   build/level_change [games per row]        (on the current display)
#include "FrameTicks.h"
#include "GameState.h"
#include "GameWindow.h"
#include "PreparedPictures.h"
#include "Unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QElapsedTimer clockSinceStart;
std::vector<double> frames; // ms since the start, each moment the window showed something new

double nowMs()
{
    return double(clockSinceStart.nsecsElapsed()) / 1e6;
}

struct PaintLog : QObject {
    QWidget* window = nullptr;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == window)
            frames.push_back(nowMs());
        return false;
    }
};

// The longest interval between two frames in [from, to] (ms).
double longestInterval(double from, double to)
{
    std::vector<double> inside;
    for (double at : frames)
        if (at >= from && at <= to)
            inside.push_back(at);
    std::sort(inside.begin(), inside.end());
    double longest = 0;
    for (size_t i = 1; i < inside.size(); ++i)
        longest = std::max(longest, inside[i] - inside[i - 1]);
    return longest;
}

struct Row {
    std::vector<double> atChange;   // the longest interval across each change
    std::vector<double> between;    // the longest interval between changes
    std::vector<double> changeTick; // how long the tick that changed the level took
};

// One quick game through its five level changes.
void play(Row& row, double zoom, bool prepared)
{
    Form1->SetSmoothMotion(true);
    Form1->SetZoom(zoom);
    Form1->SetClientSize(1024, 768);
    // The mug stays in the middle, so that the game never ends early.
    const QuickGame game(200, false);
    double changedAt = -1;
    double tickTook = 0;
    const auto tick = Form1->Timer1->OnTimer;
    Form1->Timer1->OnTimer = [&](TObject* sender, int lag) {
        const int level = Level;
        const double at = nowMs();
        tick(sender, lag);
        if (Level != level) {
            changedAt = at;
            tickTook = nowMs() - at;
        }
    };
    RunEvents(500); // the whole window repainted for the new game
    double lastChange = nowMs();
    for (int level = 1; level < 6; ++level) {
        Cas = 20;
        RunEvents(2500);
        if (!prepared)
            DropPreparedPictures();
        const double before = nowMs();
        row.between.push_back(longestInterval(lastChange + 400, before));
        changedAt = -1;
        Cas = 0;
        RunEvents(500);
        if (changedAt < 0 || Level != level + 1) {
            std::fprintf(stderr, "level_change: level %d did not end\n", level);
            std::exit(1);
        }
        row.atChange.push_back(longestInterval(changedAt - 100, changedAt + 400));
        row.changeTick.push_back(tickTook);
        lastChange = changedAt;
    }
    Form1->Timer1->OnTimer = tick;
    Form1->btnZnovuClick(Form1);
    frames.clear();
}

double largest(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void printRow(double zoom, bool prepared, const Row& row)
{
    const double worst = largest(row.atChange);
    const char* verdict = !prepared ? "-" : worst <= 25 ? "pass" : "MISS";
    std::printf(
        "zoom %g, %-12s across a change: longest %5.1f ms (median %5.1f, the change's tick %4.1f); "
        "between changes: longest %5.1f ms   (goal at most 25)   %s\n",
        zoom, prepared ? "made ready:" : "not ready:", worst, Median(row.atChange), Median(row.changeTick),
        largest(row.between), verdict);
    std::printf("    each change:");
    for (size_t i = 0; i < row.atChange.size(); ++i)
        std::printf(" %.0f (tick %.1f)", row.atChange[i], row.changeTick[i]);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    const int games = argc > 1 ? std::atoi(argv[1]) : 3;
    if (games < 1) {
        std::fprintf(stderr, "usage: level_change [games per row]\n");
        return 2;
    }
    GameWindow shown;
    if (!shown.open("level_change", true))
        return 2;
    clockSinceStart.start();
    PaintLog paints;
    paints.window = shown.window();
    qApp->installEventFilter(&paints);
    ObserveDrawnFrames([] { frames.push_back(nowMs()); });

    Row rows[2][2]; // [zoom 1, 2][not ready, made ready]
    for (int game = 0; game < games; ++game)
        for (int z = 0; z < 2; ++z)
            for (int ready = 1; ready >= 0; --ready)
                play(rows[z][ready], z == 0 ? 1 : 2, ready == 1);

    std::printf(
        "quick game on %s, smooth motion, %d games of five level changes per row, field of 1024 x 768 "
        "game pixels\n",
        qPrintable(QGuiApplication::platformName()), games);
    for (int z = 0; z < 2; ++z)
        for (int ready = 1; ready >= 0; --ready)
            printRow(z == 0 ? 1 : 2, ready == 1, rows[z][ready]);
    ObserveDrawnFrames(nullptr);
    return 0;
}
