// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Smooth motion: the game moves its sprites in whole steps twenty times a
// second; the window draws each sprite that moved in a frame tick between its
// place before that tick and its new one, by the time since the tick, and
// paints at the display's own rate while anything glides: frames paced by the
// window system where it paces them (Wayland), else by a precise timer at the
// screen's refresh rate. Only the drawing changes: positions, the ticks and
// everything the game reads stay as they are.
//
// A move made outside a frame tick (a shot drink sent back, a resize, a zoom
// change) and a move in a tick that is no step (a level start puts the sprites
// back, a sprite shown or hidden) are drawn at once. A click hits a sprite
// where it is drawn.
#pragma once

#include "Clock.h"

#include <QPointF>
#include <QRect>

#include <unordered_map>

class TControl;
class TForm;

// Every frame of smooth motion tells the observer of drawn frames, if a
// benchmark installed one (FrameTicks.h).
void LogFrame();

class FormMotion : public ClockSleeper {
public:
    explicit FormMotion(TForm* form);
    ~FormMotion() override;
    FormMotion(const FormMotion&) = delete;
    FormMotion& operator=(const FormMotion&) = delete;

    bool smooth() const { return smooth_; }
    void setSmooth(bool value);

    // The frame timer's tick begins and ends; intervalMs is its interval, the
    // time a step is drawn over.
    void tickBegin();
    void tickEnd(int intervalMs);

    // A graphic control is about to be moved. True when the move is a candidate
    // step of a tick: the caller then leaves the repainting to the motion.
    bool moving(TControl* control);
    // A graphic control is shown or hidden, or goes away: it stops gliding.
    void stop(TControl* control);
    void forget(TControl* control);
    // Every sprite drawn at its place at once (a resize or zoom change).
    void stopAll();

    // Where a control is drawn, in the window's pixels, and whether it glides.
    QRect drawnRect(const TControl* control) const;
    bool gliding(const TControl* control) const { return glides_.count(control) != 0; }
    // The place a gliding sprite is drawn at, in the game's pixels.
    QPointF drawnPlace(const TControl* control) const;

    // The frame: each glide moves on to the present time.
    void clockWake() override;
    // The window system asks for the window's next frame (where it paces
    // them: Wayland).
    void updateRequested();
    // The interval between frames, in microseconds (the screen's refresh).
    long long framePeriodUs() const;

private:
    struct Glide {
        QPointF from; // game pixels
        long long startUs;
        long long durationUs;
        QRect shown; // window pixels it was drawn into, as last asked to be painted
    };
    struct Step {     // a control moved in the running tick
        QPointF from; // where it was drawn when the tick began
        QRect shown;
        int top, width, height;
        bool visible;
    };
    QPointF placeAt(const TControl* control, const Glide& glide, long long us) const;
    QRect rectAt(const TControl* control, QPointF place) const;
    // The part of that rectangle the sprite's picture draws into: what a
    // frame repaints where it was and where it is.
    QRect inkAt(const TControl* control, QPointF place) const;
    void frame();
    void sleep();
    TForm* form_;
    bool smooth_ = false;
    bool inTick_ = false;
    bool sleeping_ = false;
    bool paced_ = false;   // frames paced by the window system, not a timer
    bool painted_ = false; // the last frame painted something
    long long tickUs_ = 0;
    long long tickIntervalUs_ = 0;
    long long frameUs_ = 0; // the time the glides are drawn for
    long long dueUs_ = 0;   // the next frame
    std::unordered_map<const TControl*, Glide> glides_;
    std::unordered_map<TControl*, Step> steps_;
};
