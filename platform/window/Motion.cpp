// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Motion.h"

#include "Controls.h"
#include "Form.h"
#include "FrameTicks.h"
#include "Peers.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The longest move of a tick drawn as a glide: a drink's step is at most 13
// pixels, five drinks at the line pull the mug 5. Anything longer is a jump.
constexpr int LongestStep = 16;
// A frame due this close to the next tick is drawn by the tick.
constexpr long long TickSlackUs = 2000;

} // namespace

namespace {
FrameTickObserver drawnFrameObserver = nullptr;
CopiedFrameObserver copiedFrameObserver = nullptr;
} // namespace

void ObserveDrawnFrames(FrameTickObserver observer)
{
    drawnFrameObserver = observer;
}

void ObserveCopiedFrames(CopiedFrameObserver observer)
{
    copiedFrameObserver = observer;
}

void LogFrame()
{
    if (drawnFrameObserver)
        drawnFrameObserver();
}

FormMotion::FormMotion(TForm* form)
    : form_(form), paced_(QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
{
}

FormMotion::~FormMotion()
{
    TheClock().forget(this);
}

void FormMotion::setSmooth(bool value)
{
    if (value == smooth_)
        return;
    smooth_ = value;
    if (!value)
        stopAll();
}

void FormMotion::tickBegin()
{
    inTick_ = smooth_;
    tickUs_ = TheClock().nowUs();
}

void FormMotion::tickEnd(int intervalMs)
{
    if (!inTick_)
        return;
    inTick_ = false;
    QWidget* widget = WidgetOf(form_);
    for (const auto& [control, step] : steps_) {
        const bool glides = smooth_ && step.visible && control->Visible() && control->Top() == step.top
            && control->Width() == step.width && control->Height() == step.height && control->Left() != step.from.x()
            && std::abs(control->Left() - step.from.x()) <= LongestStep;
        if (glides) {
            glides_[control] = Glide{step.from, tickUs_, std::max(intervalMs, 1) * 1000LL, step.shown};
            continue;
        }
        glides_.erase(control);
        widget->update(step.shown);
        widget->update(drawnRect(control));
    }
    steps_.clear();
    // The tick's own wake draws a frame: the frames keep time with the ticks,
    // and the thread wakes once less per tick.
    tickIntervalUs_ = std::max(intervalMs, 1) * 1000LL;
    if (!glides_.empty()) {
        dueUs_ = tickUs_ + framePeriodUs();
        frame();
    }
}

bool FormMotion::moving(TControl* control)
{
    if (!inTick_ || !dynamic_cast<TGIFImage*>(control)) {
        stop(control);
        return false;
    }
    if (steps_.count(control) == 0) {
        const auto glide = glides_.find(control);
        const QPointF from = glide != glides_.end() ? placeAt(control, glide->second, tickUs_)
                                                    : QPointF(control->Left(), control->Top());
        steps_[control] = Step{from, inkAt(control, drawnPlace(control)), control->Top(), control->Width(),
            control->Height(), control->Visible()};
    }
    return true;
}

void FormMotion::stop(TControl* control)
{
    const auto glide = glides_.find(control);
    if (glide == glides_.end())
        return;
    WidgetOf(form_)->update(glide->second.shown);
    glides_.erase(glide);
}

void FormMotion::forget(TControl* control)
{
    glides_.erase(control);
    steps_.erase(control);
}

void FormMotion::stopAll()
{
    QWidget* widget = WidgetOf(form_);
    for (const auto& [control, glide] : glides_)
        widget->update(glide.shown);
    glides_.clear();
}

QPointF FormMotion::placeAt(const TControl* control, const Glide& glide, long long us) const
{
    const double t = std::clamp(double(us - glide.startUs) / double(glide.durationUs), 0.0, 1.0);
    const QPointF to(control->Left(), control->Top());
    return glide.from + (to - glide.from) * t;
}

QRect FormMotion::rectAt(const TControl* control, QPointF place) const
{
    const double zoom = form_->Zoom();
    const int x = qRound(place.x() * zoom);
    const int y = qRound(place.y() * zoom);
    return QRect(
        x, y, qRound((place.x() + control->Width()) * zoom) - x, qRound((place.y() + control->Height()) * zoom) - y);
}

QRect FormMotion::inkAt(const TControl* control, QPointF place) const
{
    const QRect whole = rectAt(control, place);
    const auto* sprite = dynamic_cast<const TGIFImage*>(control);
    if (!sprite)
        return whole;
    const QRect ink = PlatformSide::data(sprite)->ink();
    if (ink.isEmpty())
        return QRect();
    // Two pixels more on every side: a zoom that is not whole rounds the
    // picture's place and size either way.
    const double zoom = form_->Zoom();
    const int left = static_cast<int>(std::floor(ink.left() * zoom)) - 2;
    const int top = static_cast<int>(std::floor(ink.top() * zoom)) - 2;
    const int right = static_cast<int>(std::ceil((ink.right() + 1) * zoom)) + 2;
    const int bottom = static_cast<int>(std::ceil((ink.bottom() + 1) * zoom)) + 2;
    return QRect(whole.topLeft() + QPoint(left, top), QSize(right - left, bottom - top)).intersected(whole);
}

QPointF FormMotion::drawnPlace(const TControl* control) const
{
    const auto glide = glides_.find(control);
    if (glide == glides_.end())
        return QPointF(control->Left(), control->Top());
    return placeAt(control, glide->second, frameUs_);
}

QRect FormMotion::drawnRect(const TControl* control) const
{
    if (!gliding(control))
        return Zoomed(control->Left(), control->Top(), control->Width(), control->Height(), form_->Zoom());
    return rectAt(control, drawnPlace(control));
}

long long FormMotion::framePeriodUs() const
{
    const QScreen* screen = WidgetOf(form_)->screen();
    double rate = screen ? screen->refreshRate() : 60;
    if (!(rate >= 24 && rate <= 500))
        rate = 60;
    return std::llround(1e6 / rate);
}

void FormMotion::sleep()
{
    // A frame due with the next tick is the tick's to draw: it is drawn a
    // little later only if the tick does not come (a pause).
    const long long nextTickUs = tickUs_ + tickIntervalUs_;
    if (tickIntervalUs_ > 0 && dueUs_ + TickSlackUs > nextTickUs && dueUs_ < nextTickUs + TickSlackUs)
        dueUs_ = nextTickUs + TickSlackUs;
    sleeping_ = true;
    // The window system paces the frames after one that painted: a frame
    // that painted nothing would be asked for again at once.
    if (QWindow* window = WidgetOf(form_)->windowHandle(); paced_ && painted_ && window) {
        window->requestUpdate();
        return;
    }
    TheClock().wakeAtUs(this, dueUs_);
}

void FormMotion::clockWake()
{
    sleeping_ = false;
    const long long now = TheClock().nowUs();
    if (now + 1000 <= dueUs_) { // woken early: sleep on
        sleep();
        return;
    }
    // Frames keep to their own beat; frames lost while the thread was busy
    // are not made up.
    dueUs_ += framePeriodUs();
    if (dueUs_ <= now)
        dueUs_ = now + framePeriodUs();
    frame();
}

void FormMotion::updateRequested()
{
    if (!paced_ || !sleeping_)
        return;
    sleeping_ = false;
    frame();
}

void FormMotion::frame()
{
    frameUs_ = TheClock().nowUs();
    LogFrame();
    QRegion changed;
    for (auto it = glides_.begin(); it != glides_.end();) {
        const TControl* control = it->first;
        Glide& glide = it->second;
        const QRect now = inkAt(control, placeAt(control, glide, frameUs_));
        if (now != glide.shown) {
            changed += glide.shown.united(now);
            glide.shown = now;
        }
        // A glide that has arrived is drawn at its place from now on.
        if (frameUs_ >= glide.startUs + glide.durationUs)
            it = glides_.erase(it);
        else
            ++it;
    }
    // Painted now, on the frame's beat, rather than queued for later; then
    // the next frame is asked for.
    painted_ = !changed.isEmpty();
    FormWidget* widget = PlatformSide::peer(form_)->widget;
    if (painted_ && widget->isVisible()) {
        if (!widget->copyFrame(changed))
            widget->repaint(changed);
        else if (copiedFrameObserver) {
            long pixels = 0;
            for (const QRect& rect : changed)
                pixels += long(rect.width()) * rect.height();
            copiedFrameObserver(pixels);
        }
    }
    if (!glides_.empty())
        sleep();
    else if (sleeping_)
        TheClock().cancel(this);
    sleeping_ = !glides_.empty();
}
