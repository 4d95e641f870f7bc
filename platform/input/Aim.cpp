// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The aim: moved over time by the held arrow keys and the pads, drawn as a
// crosshair, and the shots of the keyboard and the pads, which go where a
// click would go.
#include "Aim.h"

#include "Application.h"
#include "FormAim.h"
#include "Peers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace {

// The crosshair is drawn this big at zoom 1, in the game's pixels; its
// picture is made three times as big, for the larger zooms.
constexpr int CrosshairSize = 32;
// The aim moves in frames at about the screen's rate.
constexpr long long FrameUs = 16667;

// The peer and its aim are dereferenced unchecked, so the form must already have both. A const
// form still yields a changeable FormAim, which lets the getters and setters below share this.
FormAim& aimOf(const TForm* form)
{
    return *PlatformSide::peer(form)->aim;
}

unsigned direction(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left: return FormAim::Left;
    case Qt::Key_Right: return FormAim::Right;
    case Qt::Key_Up: return FormAim::Up;
    case Qt::Key_Down: return FormAim::Down;
    default: return 0;
    }
}

// A unit step in the directions held (none: zero).
QPointF heading(unsigned held)
{
    // Opposite keys cancel: Left with Right gives 0. The y axis grows downwards, so Down is
    // positive.
    const double x = ((held & FormAim::Right) ? 1 : 0) - ((held & FormAim::Left) ? 1 : 0);
    const double y = ((held & FormAim::Down) ? 1 : 0) - ((held & FormAim::Up) ? 1 : 0);
    const double length = std::hypot(x, y);
    // Right with Down gives (1, 1), length 1.41, and so a step of (0.71, 0.71): a diagonal is no
    // faster than a straight move. The test keeps zero from being divided by zero.
    return length > 0 ? QPointF(x / length, y / length) : QPointF();
}

// Where a control takes clicks now, in the window's pixels.
QRect clickRect(const TForm* form, TControl* control)
{
    const FormMotion& motion = *PlatformSide::peer(form)->motion;
    return motion.gliding(control)
        ? motion.drawnRect(control)
        : Zoomed(control->Left(), control->Top(), control->Width(), control->Height(), form->Zoom());
}

} // namespace

// ---- what the game sees ---------------------------------------------------

void SetAimField(TForm* form, const std::vector<TControl*>& field)
{
    // The list is copied but its controls are not owned: they must outlive their stay in it.
    aimOf(form).field = field;
}

void SetAimTargets(TForm* form, const std::vector<TControl*>& targets)
{
    aimOf(form).targets = targets;
}

void SetAimAssist(TForm* form, bool on)
{
    aimOf(form).assist = on;
}

bool AimAssist(const TForm* form)
{
    return aimOf(form).assist;
}

double AimX(const TForm* form)
{
    return aimOf(form).at().x();
}

double AimY(const TForm* form)
{
    return aimOf(form).at().y();
}

bool AimDrawn(const TForm* form)
{
    // A crosshair placed earlier stays marked as drawn under an open box, so being in play is
    // asked for as well.
    return aimOf(form).drawn() && aimOf(form).inPlay();
}

void SetPadLostHandler(TForm* form, TNotifyEvent handler)
{
    aimOf(form).padLost = std::move(handler);
}

// ---- the platform's side --------------------------------------------------

FormAim::FormAim(TForm* form) : form_(form) { }

FormAim::~FormAim()
{
    // The clock may still hold a wake for this object, which must not come after it is gone.
    TheClock().forget(this);
}

bool FormAim::playing()
{
    const bool play = inPlay();
    // A box over a field that is still shown leaves the aim where it was.
    if (!play && drawn_ && !fieldShown())
        drawn_ = false; // the field went: the next game's aim starts anew
    return play;
}

bool FormAim::inPlay() const
{
    if (!fieldShown() || QApplication::activeModalWidget())
        return false;
    for (TControl* control : form_->Controls())
        if (control->IsWindowed() && control->Visible())
            return false;
    return true;
}

bool FormAim::fieldShown() const
{
    // all_of is true for an empty list, so without the first test a form with no field would count
    // as in play.
    return !field.empty() && std::all_of(field.begin(), field.end(), [](TControl* c) { return c->Visible(); });
}

QRectF FormAim::fieldRect() const
{
    QRectF area;
    for (TControl* control : field)
        area = area.united(QRectF(control->Left(), control->Top(), control->Width(), control->Height()));
    return area;
}

QPointF FormAim::at() const
{
    // Nothing is stored here: the position is worked out from the last frame, with the speed and
    // limits that advance() and place() use, so a reading between two frames is not a frame old.
    if (drawn_ && moving_) { // where the aim has moved on to by now
        const QRectF area = fieldRect();
        const QPointF moved = at_ + velocity() * (static_cast<double>(TheClock().nowUs() - lastUs_) / 1e6);
        return QPointF(
            std::clamp(moved.x(), area.left(), area.right()), std::clamp(moved.y(), area.top(), area.bottom()));
    }
    if (drawn_)
        return at_;
    const QRectF area = fieldRect();
    if (pointerKnown_ && area.contains(pointer_))
        return pointer_;
    return area.center();
}

QRect FormAim::crosshairRect() const
{
    if (!drawn_)
        return QRect();
    const double zoom = form_->Zoom();
    // At zoom 1.5 the size is 48 and the corner lies 24 pixels up and left of the aim. It uses
    // at_, not at(), so the rectangle matches the last placed crosshair even between frames.
    const int size = qRound(CrosshairSize * zoom);
    return QRect(qRound(at_.x() * zoom) - size / 2, qRound(at_.y() * zoom) - size / 2, size, size);
}

const QImage& FormAim::crosshair()
{
    if (picture_.isNull())
        picture_
            = QImage(QStringLiteral(":/resources/crosshair.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double zoom = form_->Zoom();
    // Scaling is done again when the zoom changes, not at every paint.
    if (zoomedFor_ != zoom || zoomed_.isNull()) {
        const int size = qRound(CrosshairSize * zoom);
        zoomed_ = picture_.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        zoomedFor_ = zoom;
    }
    return zoomed_;
}

void FormAim::repaint(const QRect& before)
{
    QWidget* widget = PlatformSide::peer(form_)->widget;
    if (!before.isEmpty())
        widget->update(before);
    const QRect now = crosshairRect();
    if (!now.isEmpty())
        widget->update(now);
}

void FormAim::place(QPointF point)
{
    const QRectF area = fieldRect();
    point.setX(std::clamp(point.x(), area.left(), area.right()));
    point.setY(std::clamp(point.y(), area.top(), area.bottom()));
    // The old rectangle must be taken before at_ and drawn_ change, or the old crosshair would
    // stay on the window.
    const QRect before = crosshairRect();
    at_ = point;
    drawn_ = true;
    repaint(before);
}

void FormAim::pointerMoved(QPointF point)
{
    pointer_ = point;
    pointerKnown_ = true;
    if (!drawn_)
        return;
    advance();
    const QRect before = crosshairRect();
    drawn_ = false;
    repaint(before);
}

QPointF FormAim::velocity() const
{
    // Keys, d-pad and stick add up. Shift slows the keys, while the pad's own button slows the
    // d-pad and stick.
    QPointF speed = heading(keys_) * (AimKeySpeed * (keySlow_ ? AimSlowFactor : 1));
    speed += heading(dpad_) * (AimKeySpeed * (padSlow_ ? AimSlowFactor : 1));
    // A corner push can be longer than 1 and is cut to full speed. Halfway past the dead zone
    // travel is 0.5, which gives a quarter of the stick's speed.
    const double push = std::min(std::hypot(stick_.x(), stick_.y()), 1.0);
    if (push > AimStickDeadZone) {
        // Squared past the dead zone: a small push aims finely, a full one
        // crosses the field in well under a second.
        const double travel = (push - AimStickDeadZone) / (1 - AimStickDeadZone);
        const double stickSpeed = AimStickSpeed * travel * travel * (padSlow_ ? AimSlowFactor : 1);
        speed += stick_ / std::hypot(stick_.x(), stick_.y()) * stickSpeed;
    }
    return speed;
}

// Call this before changing held keys, stick or slowing: velocity() reads the present state, so
// the time already passed would otherwise be counted at the new speed.
void FormAim::advance()
{
    if (!moving_)
        return;
    const long long now = TheClock().nowUs();
    const double seconds = static_cast<double>(now - lastUs_) / 1e6;
    lastUs_ = now;
    const QPointF speed = velocity();
    if (seconds > 0 && !speed.isNull())
        place(at_ + speed * seconds);
}

// Starts or stops the frames when movement begins or ends. A mere change of speed leaves the
// pending wake alone, and the next frame picks it up.
void FormAim::inputChanged()
{
    const bool wanted = !velocity().isNull() && playing();
    if (wanted == moving_)
        return;
    moving_ = wanted;
    if (!wanted) {
        TheClock().cancel(this);
        return;
    }
    // The first movement starts from the pointer if it is over the field, else from the field's
    // middle.
    if (!drawn_)
        place(at());
    // Counting starts now, or the time spent at rest would become one big jump.
    lastUs_ = TheClock().nowUs();
    TheClock().wakeAtUs(this, lastUs_ + FrameUs);
}

void FormAim::clockWake()
{
    if (!moving_)
        return;
    if (!inPlay()) {
        moving_ = false;
        // The release may go to the box or control that now has the keyboard, so a key kept here
        // could move the aim by itself later. The pads are polled and report their own release.
        keys_ = 0;
        return;
    }
    advance();
    // A late wake loses no distance, since advance() uses the real time passed: after 50 ms the
    // aim moves 50 ms worth.
    TheClock().wakeAtUs(this, lastUs_ + FrameUs);
}

void FormAim::keysReleased()
{
    advance();
    keys_ = 0;
    keySlow_ = false;
    inputChanged();
}

void FormAim::padHeld(QPointF stick, unsigned dpad, bool slow)
{
    // The pads are polled many times a second, mostly with nothing new.
    if (stick == stick_ && dpad == dpad_ && slow == padSlow_)
        return;
    advance();
    stick_ = stick;
    dpad_ = dpad;
    padSlow_ = slow;
    inputChanged();
}

bool FormAim::key(const QKeyEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    const int qtKey = event->key();
    if (qtKey == Qt::Key_Shift) {
        advance();
        keySlow_ = press;
        inputChanged();
        // Shift is noted but not taken, so it still counts for whatever else handles the key.
        return false;
    }
    const unsigned arrow = direction(qtKey);
    if (!playing()) {
        if (arrow && !press && (keys_ & arrow)) { // held when the game left the field
            keys_ &= ~arrow;
            inputChanged();
        }
        return false;
    }
    const bool shot = qtKey == Qt::Key_Space || qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter;
    if (!arrow && !shot)
        return false;
    // Repeats are taken but do nothing: holding Space fires one shot, and a repeat's release does
    // not stop a held arrow.
    if (event->isAutoRepeat())
        return true;
    if (shot) {
        if (press)
            shoot();
        return true;
    }
    advance();
    // Shift is read again from the event, as it may have changed while another window had the
    // keyboard.
    keySlow_ = (event->modifiers() & Qt::ShiftModifier) != 0;
    if (press)
        keys_ |= arrow;
    else
        keys_ &= ~arrow;
    inputChanged();
    return true;
}

TControl* FormAim::shotTarget(QPointF point, QPointF& windowPoint) const
{
    windowPoint = point * form_->Zoom();
    return PlatformSide::peer(form_)->widget->controlAt(windowPoint);
}

void FormAim::shoot()
{
    if (!playing())
        return;
    advance();
    const QPointF point = at();
    const double zoom = form_->Zoom();
    const QPointF aim = point * zoom;
    TControl* hit = nullptr;
    if (assist) {
        // The nearest point of a target where a click would hit it: its
        // drawn rectangle less what later controls cover there.
        double best = AimAssistReach * zoom;
        // The reach is scaled to window pixels like the distances below, and best starts as that
        // limit, so a target beyond it is not chosen.
        const std::vector<TControl*>& controls = form_->Controls();
        for (TControl* target : targets) {
            if (!target->Visible() || target->IsWindowed())
                continue;
            QRegion open(clickRect(form_, target));
            // Later controls lie over earlier ones. A target 100 wide with its right 40 covered
            // keeps a part 60 wide to aim at.
            for (auto later = std::find(controls.begin(), controls.end(), target); later != controls.end(); ++later)
                if (*later != target && !(*later)->IsWindowed() && (*later)->Visible())
                    open -= clickRect(form_, *later);
            for (const QRect& part : open) {
                // The part's pixels span from its left edge to past its right one.
                const QPointF nearest(std::clamp(aim.x(), double(part.left()), part.right() + 1.0),
                    std::clamp(aim.y(), double(part.top()), part.bottom() + 1.0));
                // An aim inside the part has distance 0. On a tie the later target wins, as only a
                // greater distance is passed over.
                const double distance = std::hypot(nearest.x() - aim.x(), nearest.y() - aim.y());
                if (distance > best)
                    continue;
                // The click goes to the middle of the nearest pixel.
                const QPointF pixel(std::clamp(aim.x(), part.left() + 0.5, part.right() + 0.5),
                    std::clamp(aim.y(), part.top() + 0.5, part.bottom() + 0.5));
                // controlAt has the last word, so assist picks a target only where a real click
                // would reach it.
                if (PlatformSide::peer(form_)->widget->controlAt(pixel) != target)
                    continue;
                best = distance;
                hit = target;
            }
        }
    }
    QPointF windowPoint;
    // With assist off or no target in reach, the shot is a plain click at the aim and may hit a
    // control that is no target.
    if (!hit)
        hit = shotTarget(point, windowPoint);
    if (hit && hit->OnClick)
        Application->Dispatch(hit, [hit] { hit->OnClick(hit); });
}
