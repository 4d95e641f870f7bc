// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The aim of a window (Aim.h) on the platform's side: where it is, how the
// held keys and the pads move it over time, the crosshair's place in the
// window and the shots.
#pragma once

#include "Clock.h"
#include "Controls.h"

#include <QImage>
#include <QPointF>
#include <QRect>

#include <vector>

class QKeyEvent;
class TForm;

class FormAim : public ClockSleeper {
public:
    explicit FormAim(TForm* form);
    ~FormAim() override;
    FormAim(const FormAim&) = delete;
    FormAim& operator=(const FormAim&) = delete;

    std::vector<TControl*> field;
    std::vector<TControl*> targets;
    bool assist = true;
    TNotifyEvent padLost;

    // The field's controls are shown, no windowed control is, and no box is open.
    bool inPlay() const;
    // The same, and a field no longer shown forgets the aim drawn on it.
    bool playing();
    // Where a shot would go now, in the game's pixels.
    QPointF at() const;
    bool drawn() const { return drawn_; }
    // The crosshair in the window's pixels; empty while it is not drawn.
    QRect crosshairRect() const;
    // The crosshair's picture at the window's zoom.
    const QImage& crosshair();

    // The pointer moved to a point of the window (the game's pixels): the
    // aim goes with it and its crosshair goes away.
    void pointerMoved(QPointF point);
    // A key pressed or released in the window: true when the aim took it.
    bool key(const QKeyEvent* event);
    // The window lost the keyboard: no key is held any more.
    void keysReleased();
    // What the pads hold now: the stick (-1 to 1 on each axis, unfiltered),
    // the d-pad (a sum of Left, Right, Up, Down) and a slowing button.
    void padHeld(QPointF stick, unsigned dpad, bool slow);
    // A shot by keyboard or pad, at the aim (with aim assist, if on).
    void shoot();
    // The click a shot at that point of the game would make: the control it
    // hits, and the window point (or null when it hits nothing).
    TControl* shotTarget(QPointF point, QPointF& windowPoint) const;

    static constexpr unsigned Left = 1, Right = 2, Up = 4, Down = 8;

    void clockWake() override;

private:
    QPointF velocity() const;
    // Moves the aim on to the present time at the speed it had.
    void advance();
    void inputChanged();
    void place(QPointF point);
    void repaint(const QRect& before);
    QRectF fieldRect() const;
    bool fieldShown() const;
    TForm* form_;
    QPointF at_;
    bool drawn_ = false;
    QPointF pointer_;
    bool pointerKnown_ = false;
    unsigned keys_ = 0;
    bool keySlow_ = false;
    QPointF stick_;
    unsigned dpad_ = 0;
    bool padSlow_ = false;
    bool moving_ = false;
    long long lastUs_ = 0;
    QImage picture_;
    QImage zoomed_;
    double zoomedFor_ = 0;
};
