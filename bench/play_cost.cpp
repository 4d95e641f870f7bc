// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Plays a quick game on the real clock in a shown window, at zoom 1 and zoom 2,
// each with the classic motion (a step per tick) and the smooth one (gliding
// at the screen's rate), and prints the processor time of each (the whole
// row's, and the least, the median and the most of its turns) and its frame
// ticks per second, with the ratio against the goals (zoom 2 at most 1.5
// times the CPU of zoom 1 with the classic motion; the smooth motion at most
// 2.5 times the classic one's at either zoom, and at most 4 % of one core at
// zoom 2; 20 frame ticks a second everywhere). The mug is put back in the
// middle now and then so that the game runs the whole time; boxes are answered
// at once and sounds are only recorded. The rows take turns of about a second
// each, after an unmeasured warm-up of each zoom, so that none profits from
// going later and what else the machine does falls on every row alike; the
// first half second of each turn, when the whole window is repainted, is left
// out.
//
// It needs a real window system with a screen that holds the window at zoom 2
// (2048 x 1536 plus the frame); bench/play_cost.sh starts a private Xvfb +
// openbox of 2560 x 1600 and runs it there:
//
//   bench/play_cost.sh [seconds per row]     (default 8)
//   build/play_cost [seconds per row]        (on the current display)
//
// Each row also counts the window's paint events and the device pixels they
// covered (a frame copied straight into the window counts as one), and the
// ticks in which a drink moved, so that a row in which nothing was painted
// shows as such instead of as a cheap zoom.
#include "CpuTime.h"
#include "FrameTicks.h"
#include "GameState.h"
#include "GameWindow.h"
#include "Unit1.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Counts the paint events of the game's window and the area they covered.
struct PaintCounter : QObject {
    QWidget* window = nullptr;
    long events = 0;
    double pixels = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == window) {
            ++events;
            const qreal ratio = window->devicePixelRatioF();
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                pixels += double(rect.width()) * rect.height() * ratio * ratio;
        }
        return false;
    }
};

struct Row {
    double cpu = 0; // seconds
    double seconds = 0;
    long ticks = 0;
    long movingTicks = 0; // ticks in which a drink changed place
    long paints = 0;
    double paintedPixels = 0;
    std::vector<double> turns; // CPU seconds per second of each turn
    void add(const Row& other)
    {
        turns.push_back(other.cpu / other.seconds);
        cpu += other.cpu;
        seconds += other.seconds;
        ticks += other.ticks;
        movingTicks += other.movingTicks;
        paints += other.paints;
        paintedPixels += other.paintedPixels;
    }
};

std::array<int, 10> drinkPlaces()
{
    const std::array<TGIFImage*, 5> drinks = {Form1->Pito1, Form1->Pito2, Form1->Pito3, Form1->Pito4, Form1->Pito5};
    std::array<int, 10> places{};
    for (size_t i = 0; i < drinks.size(); ++i) {
        places[2 * i] = drinks[i]->Left();
        places[2 * i + 1] = drinks[i]->Top();
    }
    return places;
}

// Frames that smooth motion copies straight into the window count as paints.
PaintCounter* copiedFrames = nullptr;

Row play(PaintCounter& counter, double zoom, bool smooth, double seconds)
{
    Form1->SetSmoothMotion(smooth);
    // The same field at both zooms: the window manager may have changed the size.
    Form1->SetZoom(zoom);
    Form1->SetClientSize(1024, 768);
    const QuickGame game(500, true);
    Row row;
    auto places = drinkPlaces();
    const auto tick = Form1->Timer1->OnTimer;
    Form1->Timer1->OnTimer = [&](TObject* sender, int lag) {
        ++row.ticks;
        tick(sender, lag);
        const auto now = drinkPlaces();
        if (now != places)
            ++row.movingTicks;
        places = now;
    };
    // The whole window repainted for the new zoom and the new game is left out.
    RunEvents(500);
    row.ticks = 0;
    row.movingTicks = 0;
    counter.events = 0;
    counter.pixels = 0;
    const double before = ProcessCpuSeconds();
    RunEvents(int(seconds * 1000));
    row.cpu = ProcessCpuSeconds() - before;
    row.seconds = seconds;
    row.paints = counter.events;
    row.paintedPixels = counter.pixels;
    Form1->Timer1->OnTimer = tick;
    Form1->btnZnovuClick(Form1);
    return row;
}

// The CPU of the whole row, and the least, the median and the most of its turns.
void printRow(double zoom, bool smooth, const Row& row)
{
    const auto [least, most] = std::minmax_element(row.turns.begin(), row.turns.end());
    std::printf(
        "zoom %g, %-7s  CPU %5.1f ms per second (turns %5.1f / %5.1f / %5.1f), %4.1f frame ticks per "
        "second (%4.1f moved a drink), %5.1f paints per second, %5.2f Mpixels painted per second\n",
        zoom, smooth ? "smooth:" : "classic:", 1000.0 * row.cpu / row.seconds, 1000 * *least, 1000 * Median(row.turns),
        1000 * *most, row.ticks / row.seconds, row.movingTicks / row.seconds, row.paints / row.seconds,
        row.paintedPixels / row.seconds / 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 8.0;
    if (!(seconds > 0)) {
        std::fprintf(stderr, "usage: play_cost [seconds per row]\n");
        return 2;
    }
    GameWindow shown;
    if (!shown.open("play_cost", true))
        return 2;
    QWidget* window = shown.window();
    PaintCounter counter;
    counter.window = window;
    qApp->installEventFilter(&counter);
    copiedFrames = &counter;
    ObserveCopiedFrames([](long pixels) {
        ++copiedFrames->events;
        copiedFrames->pixels += double(pixels);
    });

    play(counter, 2, true, 1.0); // warm-up: window placed, scaled pictures made, fonts loaded
    play(counter, 1, true, 1.0);

    Row one;
    Row two;
    Row oneSmooth;
    Row twoSmooth;
    const int rounds = std::max(2, static_cast<int>(std::lround(seconds)));
    for (int round = 0; round < rounds; ++round) {
        one.add(play(counter, 1, false, seconds / rounds));
        oneSmooth.add(play(counter, 1, true, seconds / rounds));
        two.add(play(counter, 2, false, seconds / rounds));
        twoSmooth.add(play(counter, 2, true, seconds / rounds));
    }

    // The last turn was at zoom 2: that window must lie wholly on the screen,
    // or part of it is never painted.
    const QRect screen = window->screen()->geometry();
    const QRect frame = window->frameGeometry();
    const bool fits = screen.contains(frame) && window->width() == 2048 && window->height() == 1536;
    std::printf("quick game in play on %s, %.1f s per row in %d turns, field of 1024 x 768 game pixels\n",
        qPrintable(QGuiApplication::platformName()), seconds, rounds);
    std::printf("screen %d x %d; window at zoom 2: %d x %d inside a frame of %d x %d at %d,%d (%s)\n", screen.width(),
        screen.height(), window->width(), window->height(), frame.width(), frame.height(), frame.x(), frame.y(),
        fits ? "on the screen" : "NOT wholly on the screen");
    printRow(1, false, one);
    printRow(1, true, oneSmooth);
    printRow(2, false, two);
    printRow(2, true, twoSmooth);
    const auto cpu = [](const Row& row) { return row.cpu / row.seconds; };
    const double ratio = cpu(two) / cpu(one);
    const double smooth1 = cpu(oneSmooth) / cpu(one);
    const double smooth2 = cpu(twoSmooth) / cpu(two);
    const double core2 = 100 * cpu(twoSmooth);
    const Row* rows[] = {&one, &oneSmooth, &two, &twoSmooth};
    bool painted = true;
    bool ticksMet = true;
    for (const Row* row : rows) {
        painted = painted && row->paints > 0 && row->movingTicks > 0;
        ticksMet = ticksMet && std::abs(row->ticks / row->seconds - 20) <= 1;
    }
    std::printf(
        "CPU zoom 2 / zoom 1, classic:   %.2f   (goal at most 1.50)   %s\n", ratio, ratio <= 1.5 ? "pass" : "MISS");
    std::printf(
        "CPU smooth / classic, zoom 1:   %.2f   (goal at most 2.50)   %s\n", smooth1, smooth1 <= 2.5 ? "pass" : "MISS");
    std::printf(
        "CPU smooth / classic, zoom 2:   %.2f   (goal at most 2.50)   %s\n", smooth2, smooth2 <= 2.5 ? "pass" : "MISS");
    std::printf("CPU smooth at zoom 2:           %.1f %% of one core   (goal at most 4)   %s\n", core2,
        core2 <= 4 ? "pass" : "MISS");
    std::printf("frame ticks:                    %.1f, %.1f, %.1f and %.1f per second   (goal 20 +- 1)   %s\n",
        one.ticks / one.seconds, oneSmooth.ticks / oneSmooth.seconds, two.ticks / two.seconds,
        twoSmooth.ticks / twoSmooth.seconds, ticksMet ? "pass" : "MISS");
    if (!painted || !fits)
        std::printf("NOT A VALID MEASUREMENT: %s\n",
            !fits ? "the zoomed window does not fit the screen" : "a row painted nothing or moved no drink");
    return painted && fits ? 0 : 1;
}
