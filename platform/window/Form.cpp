// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form.h"

#include "Accessibility.h"
#include "Application.h"
#include "MessageBox.h"
#include "Peers.h"
#include "PreparedPictures.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>

// ---- helpers shared by the platform ------------------------------------------

namespace {

// Whether the desktop has Comic Sans MS itself. Where it has not, the game's
// texts go straight to Comic Neue (the desktop's or the program's own copy):
// asking for a missing family first has fontconfig sort every font of the
// desktop for a stand-in, which takes longer than the rest of the first text's
// font.
bool desktopHasComicSans()
{
    static const bool has = QFontDatabase::families().contains(QStringLiteral("Comic Sans MS"), Qt::CaseInsensitive);
    return has;
}

} // namespace

QFont ToQFont(const TFont& font, double zoom)
{
    QFont f;
    // "Comic Sans MS" is found as Comic Neue on a Linux desktop.
    if (font.Name != "Comic Sans MS")
        f.setFamily(ToQString(font.Name));
    else if (desktopHasComicSans())
        f.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")});
    else
        f.setFamily(QStringLiteral("Comic Neue"));
    f.setPixelSize(std::max(qRound((font.Height > 0 ? font.Height : 11) * zoom), 1));
    f.setBold(font.Bold);
    return f;
}

QRect Zoomed(int left, int top, int width, int height, double zoom)
{
    if (zoom == 1)
        return QRect(left, top, width, height);
    const int x = qRound(left * zoom);
    const int y = qRound(top * zoom);
    return QRect(x, y, qRound((left + width) * zoom) - x, qRound((top + height) * zoom) - y);
}

QColor ToQColor(TColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QString ToQString(const String& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

String FromQString(const QString& text)
{
    return text.toUtf8().toStdString();
}

QWidget* WidgetOf(TForm* form)
{
    return PlatformSide::peer(form)->widget;
}

QRect DrawnRect(TControl* control)
{
    return PlatformSide::peer(control->Owner())->motion->drawnRect(control);
}

QWidget* WidgetOf(TControl* control)
{
    PlatformSide::realize(control);
    return PlatformSide::peer(control) ? PlatformSide::peer(control)->widget : nullptr;
}

namespace {

uint16_t virtualKey(const QKeyEvent* event)
{
    const int key = event->key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<uint16_t>(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Space: return 32;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: break;
    }
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<uint16_t>(key);
    return 0;
}

TShiftState shiftState(Qt::KeyboardModifiers modifiers)
{
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    return shift;
}

} // namespace

// ---- the window's widget ----------------------------------------------------

FormWidget::FormWidget(TForm* form) : form_(form)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // A long press on a touch screen brings no menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    qApp->installEventFilter(this);
    UseFormAccessibility();
}

TControl* FormWidget::controlAt(QPointF windowPoint) const
{
    const QPointF at = windowPoint / form_->Zoom();
    const QPoint gamePoint(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    const QPoint pixel(static_cast<int>(std::floor(windowPoint.x())), static_cast<int>(std::floor(windowPoint.y())));
    const FormMotion& motion = *PlatformSide::peer(form_)->motion;
    for (auto it = form_->Controls().rbegin(); it != form_->Controls().rend(); ++it) {
        if ((*it)->IsWindowed() || !(*it)->Visible())
            continue;
        const auto* graphic = static_cast<const TGraphicControl*>(*it);
        const int margin = static_cast<int>(std::lround(graphic->HitMargin * form_->Zoom()));
        if (motion.gliding(*it) ? motion.drawnRect(*it).adjusted(-margin, -margin, margin, margin).contains(pixel)
                                : graphic->TakesClickAt(gamePoint.x(), gamePoint.y()))
            return *it;
    }
    return nullptr;
}

void FormWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    PlatformSide::peer(form_)->aim->pointerMoved(event->position() / form_->Zoom());
    TControl* control = controlAt(event->position());
    if (control && control->OnClick)
        Application->Dispatch(control, [control] { control->OnClick(control); });
}

// The aim follows the pointer.
void FormWidget::mouseMoveEvent(QMouseEvent* event)
{
    PlatformSide::peer(form_)->aim->pointerMoved(event->position() / form_->Zoom());
}

void FormWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlatformSide::peer(form_)->motion->stopAll();
    PlatformSide::applyConstraints(form_);
    if (form_->OnResize)
        Application->Dispatch(form_, [this] { form_->OnResize(form_); });
}

// The window manager tells the frame around the time it moves the window.
void FormWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    PlatformSide::applyConstraints(form_);
}

void FormWidget::showEvent(QShowEvent* event)
{
    PlatformSide::realizeShownControls(form_);
    QWidget::showEvent(event);
    PlatformSide::applyConstraints(form_);
    hidden_ = false;
    checkAway();
}

// Only the window system's hiding (the window unmapped, e.g. minimised) counts:
// the window closing or going away is no pause.
void FormWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous()) {
        hidden_ = true;
        checkAway();
    }
}

void FormWidget::checkAway()
{
    const bool away = isMinimized() || hidden_;
    if (away == away_)
        return;
    away_ = away;
    const TNotifyEvent& handler = away ? form_->OnMinimize : form_->OnRestore;
    if (handler)
        Application->Dispatch(form_, [this, &handler] { handler(form_); });
}

void FormWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && form_->OnResize)
        Application->Dispatch(form_, [this] { form_->OnResize(form_); });
    if (event->type() == QEvent::WindowStateChange) {
        PlatformSide::applyConstraints(form_); // none in full screen
        checkAway();
    }
}

// With key preview on, every key pressed anywhere in the window reaches the
// window's key handler first.
bool FormWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest && watched == windowHandle())
        PlatformSide::peer(form_)->motion->updateRequested();
    if (event->type() == QEvent::WindowDeactivate && watched == this)
        PlatformSide::peer(form_)->aim->keysReleased();
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    auto* pressed = static_cast<QKeyEvent*>(event);
    // While a game is on the field, the arrows move the aim and Space and
    // Enter shoot.
    {
        QWidget* focus = QApplication::focusWidget();
        const bool start = focus && focus->window() == this ? widget == focus : widget == this;
        if (start && PlatformSide::peer(form_)->aim->key(pressed))
            return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    if ((pressed->modifiers() & Qt::ControlModifier) && PlatformSide::zoomKey(form_, pressed->key()))
        return true;
    if (pressed->key() == Qt::Key_F11 || pressed->matches(QKeySequence::FullScreen)) {
        if (!pressed->isAutoRepeat()) {
            form_->SetFullScreen(!form_->FullScreen());
            if (form_->OnFullScreen)
                Application->Dispatch(form_, [this] { form_->OnFullScreen(form_); });
        }
        return true;
    }
    // Enter presses the focused button, as Space does.
    if ((pressed->key() == Qt::Key_Return || pressed->key() == Qt::Key_Enter) && !pressed->isAutoRepeat())
        if (auto* button = qobject_cast<QPushButton*>(widget); button && button == QApplication::focusWidget()) {
            button->click();
            return true;
        }
    if (!form_->KeyPreview || !form_->OnKeyDown)
        return false;
    // A key that a child does not take travels up to its parents: look at it
    // only where it starts, at the focused control (or the window itself).
    QWidget* focus = QApplication::focusWidget();
    const bool start = focus && focus->window() == this ? widget == focus : widget == this;
    if (!start)
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    uint16_t key = virtualKey(keyEvent);
    if (key == 0)
        return false;
    bool swallowed = false;
    Application->Dispatch(form_, [&] {
        form_->OnKeyDown(form_, key, shiftState(keyEvent->modifiers()));
        swallowed = key == 0;
    });
    // A key whose handler took the focus from the control (Esc hiding the
    // name box, say) goes no further: the control's parents would take it
    // for a key pressed in the window, and the handler would run twice.
    return swallowed || QApplication::focusWidget() != focus;
}

// ---- TForm ----------------------------------------------------------------

TForm::TForm() : peer_(std::make_unique<FormPeer>())
{
    peer_->widget = new FormWidget(this);
    peer_->motion = std::make_unique<FormMotion>(this);
    peer_->aim = std::make_unique<FormAim>(this);
    peer_->widget->setAutoFillBackground(false);
    SetColor(clBlack);
    LiveForms().push_back(this);
}

TForm::~TForm()
{
    PlatformSide::formDestroyed(this);
    std::erase(LiveForms(), this);
    OnMinimize = nullptr;
    OnRestore = nullptr;
    peer_->aim.reset();
    std::vector<TObject*> components;
    components.swap(components_);
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        delete *it;
    std::vector<TControl*> controls;
    controls.swap(controls_);
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        delete *it;
    peer_->motion.reset();
    delete peer_->widget;
}

void TForm::SetCaption(const String& caption)
{
    caption_ = caption;
    peer_->widget->setWindowTitle(ToQString(caption));
    int left = 0, top = 0, width = 0, height = 0;
    captionBand(left, top, width, height);
    if (width > 0 && height > 0)
        peer_->widget->update(left, top, width, height);
}

bool TForm::FullScreen() const
{
    return (peer_->widget->windowState() & Qt::WindowFullScreen) != 0;
}

void TForm::SetFullScreen(bool value)
{
    QWidget* w = peer_->widget;
    Qt::WindowStates state = w->windowState();
    state.setFlag(Qt::WindowFullScreen, value);
    if (state != w->windowState())
        w->setWindowState(state);
    PlatformSide::applyConstraints(this);
}

void TForm::SetCaptionBand(int left, int top, int width, int height)
{
    int l = 0, t = 0, w = 0, h = 0;
    captionBand(l, t, w, h);
    peer_->widget->update(l, t, w, h);
    bandLeft_ = left;
    bandTop_ = top;
    bandWidth_ = width;
    bandHeight_ = height;
    captionBand(l, t, w, h);
    peer_->widget->update(l, t, w, h);
}

void TForm::captionBand(int& left, int& top, int& width, int& height) const
{
    QRect band;
    if (FullScreen() && bandWidth_ > 0 && bandHeight_ > 0)
        band = Zoomed(bandLeft_, bandTop_, bandWidth_, bandHeight_, zoom_);
    left = band.left();
    top = band.top();
    width = band.width();
    height = band.height();
}

int TForm::ClientWidth() const
{
    return static_cast<int>(peer_->widget->width() / zoom_);
}
int TForm::ClientHeight() const
{
    return static_cast<int>(peer_->widget->height() / zoom_);
}

void TForm::SetClientSize(int width, int height)
{
    peer_->widget->resize(qRound(width * zoom_), qRound(height * zoom_));
}

void TForm::SetSmoothMotion(bool value)
{
    peer_->motion->setSmooth(value);
}

bool TForm::SmoothMotion() const
{
    return peer_->motion->smooth();
}

void TForm::PreparePicture(const String& fileName)
{
    PreparePictureFile(fileName, zoom_, peer_->widget->devicePixelRatioF());
}

const std::vector<double>& TForm::ZoomSteps()
{
    static const std::vector<double> steps = {1, 1.5, 2, 3};
    return steps;
}

void TForm::SetZoom(double zoom)
{
    if (zoom <= 0 || zoom == zoom_)
        return;
    QWidget* w = peer_->widget;
    const double old = zoom_;
    peer_->motion->stopAll();
    zoom_ = zoom;
    for (TControl* control : controls_)
        PlatformSide::zoomChanged(control);
    // A window that is not maximised grows and shrinks with its content.
    if (!(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        w->resize(qRound(w->width() / old * zoom), qRound(w->height() / old * zoom));
    PlatformSide::applyConstraints(this);
    PlatformSide::setCursorZoom(zoom);
    w->update();
    if (OnResize)
        Application->Dispatch(this, [this] { OnResize(this); });
}

bool PlatformSide::zoomKey(TForm* form, int qtKey)
{
    const std::vector<double>& steps = TForm::ZoomSteps();
    const double current = form->zoom_;
    double zoom = current;
    if (qtKey == Qt::Key_Plus || qtKey == Qt::Key_Equal) {
        for (auto it = steps.begin(); it != steps.end(); ++it)
            if (*it > current) {
                zoom = *it;
                break;
            }
    } else if (qtKey == Qt::Key_Minus) {
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            if (*it < current) {
                zoom = *it;
                break;
            }
    } else if (qtKey == Qt::Key_0) {
        zoom = 1;
    } else {
        return false;
    }
    if (zoom > current && form->OnCanZoom) {
        bool allow = true;
        Application->Dispatch(form, [form, zoom, &allow] { form->OnCanZoom(form, zoom, allow); });
        if (!allow)
            return true;
    }
    if (zoom != current) {
        form->SetZoom(zoom);
        if (form->OnZoom)
            Application->Dispatch(form, [form] { form->OnZoom(form); });
    }
    return true;
}

namespace {

// The frame around the client area. While the window manager has not yet told
// its size, the frame geometry can be stale: count it as no frame then.
QSize frameOf(const QWidget* w)
{
    const QRect frame = w->frameGeometry();
    return QSize(std::max(frame.width() - w->width(), 0), std::max(frame.height() - w->height(), 0));
}

} // namespace

namespace {

// Before the window is on the screen its frame is not known: count the frame
// the game's sizes were designed with (outer 688 x 447 around a client area of
// 680 x 420), so that the minimum hint never grows the design's client size.
QSize frameForHints(const QWidget* w)
{
    const QWindow* window = w->windowHandle();
    if (!window || !window->isExposed())
        return QSize(8, 27);
    return frameOf(w);
}

} // namespace

void TForm::SetConstraints(const TSizeConstraints& constraints)
{
    if (constraints == constraints_)
        return;
    constraints_ = constraints;
    PlatformSide::applyConstraints(this);
}

void PlatformSide::applyConstraints(TForm* form)
{
    QWidget* w = form->peer_->widget;
    const QSize frame = frameForHints(w);
    const TSizeConstraints& constraints = form->constraints_;
    QSize minimum(std::max(qRound(constraints.MinWidth * form->zoom_) - frame.width(), 0),
        std::max(qRound(constraints.MinHeight * form->zoom_) - frame.height(), 0));
    if (const QScreen* screen = w->screen())
        minimum = minimum.boundedTo(screen->availableGeometry().size() - frame);
    // A window in full screen has the screen's size, whatever its zoom; a
    // minimum larger than the size it has until the window system has made it
    // cover the screen would resize it, and so end full screen.
    if (w->windowState() & Qt::WindowFullScreen)
        minimum = QSize(0, 0);
    minimum = minimum.expandedTo(QSize(0, 0));
    if (w->minimumSize() != minimum)
        w->setMinimumSize(minimum);
}

int TForm::Width() const
{
    return static_cast<int>((peer_->widget->width() + frameOf(peer_->widget).width()) / zoom_);
}
int TForm::Height() const
{
    return static_cast<int>((peer_->widget->height() + frameOf(peer_->widget).height()) / zoom_);
}

// A new outer size sets the size the window has when it is not maximised; a
// maximised window stays maximised (Qt would restore it on a resize).
void TForm::SetWidth(int value)
{
    QWidget* w = peer_->widget;
    const Qt::WindowStates state = w->windowState();
    w->resize(std::max(qRound(value * zoom_) - frameOf(w).width(), 1), w->height());
    if (state & Qt::WindowMaximized)
        w->setWindowState(state);
}

void TForm::SetHeight(int value)
{
    QWidget* w = peer_->widget;
    const Qt::WindowStates state = w->windowState();
    w->resize(w->width(), std::max(qRound(value * zoom_) - frameOf(w).height(), 1));
    if (state & Qt::WindowMaximized)
        w->setWindowState(state);
}

TWindowState TForm::WindowState() const
{
    const Qt::WindowStates state = peer_->widget->windowState();
    if (state & Qt::WindowMinimized)
        return TWindowState::Minimized;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return TWindowState::Maximized;
    return TWindowState::Normal;
}

void TForm::SetWindowState(TWindowState state)
{
    QWidget* w = peer_->widget;
    switch (state) {
    case TWindowState::Normal: w->setWindowState(Qt::WindowNoState); break;
    case TWindowState::Minimized: w->setWindowState(Qt::WindowMinimized); break;
    case TWindowState::Maximized: w->setWindowState(Qt::WindowMaximized); break;
    }
}

void TForm::SetFormStyle(TFormStyle style)
{
    if (style == style_)
        return;
    style_ = style;
    // A Wayland compositor keeps no window on top at a program's request.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        static bool told = false;
        if (style == TFormStyle::StayOnTop && !told) {
            told = true;
            std::fprintf(stderr, "vodnak2: Wayland cannot keep the window on top of other windows\n");
        }
        return;
    }
    // Told to the window system directly, and only once the window is on the
    // screen: QWidget::setWindowFlag would hide the window and show it again,
    // and a window still being mapped would lose its maximised state. A window
    // not yet on the screen takes the flag when it first paints.
    QWidget* w = peer_->widget;
    Qt::WindowFlags flags = w->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, style == TFormStyle::StayOnTop);
    w->overrideWindowFlags(flags);
    QWindow* window = w->windowHandle();
    if (window && window->isExposed())
        window->setFlags(flags);
    else
        peer_->styleWaiting = true;
}

void TForm::SetColor(TColor color)
{
    QPalette palette = peer_->widget->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    peer_->widget->setPalette(palette);
    peer_->widget->update();
}

void TForm::SetCursor(TCursor cursor)
{
    peer_->widget->setCursor(cursor == crCross ? Qt::CrossCursor : Qt::ArrowCursor);
}

TControl* TForm::FindControl(const String& name) const
{
    for (TControl* control : controls_)
        if (control->Name() == name)
            return control;
    return nullptr;
}

TControl* TForm::GraphicControlAt(int x, int y) const
{
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* control = *it;
        if (!control->IsWindowed() && control->Visible() && static_cast<TGraphicControl*>(control)->TakesClickAt(x, y))
            return control;
    }
    return nullptr;
}

void TForm::SetTabOrder(const std::vector<TControl*>& order)
{
    tabOrder_ = order;
    applyTabOrder();
}

void TForm::applyTabOrder()
{
    QWidget* previous = nullptr;
    for (TControl* control : tabOrder_) {
        QWidget* w = PlatformSide::peer(control) ? PlatformSide::peer(control)->widget : nullptr;
        if (!w)
            continue; // not made yet: placed when it is
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void PlatformSide::widgetMade(TForm* form, TControl* control)
{
    QWidget* made = peer(control)->widget;
    const std::vector<TControl*>& controls = form->controls_;
    const auto at = std::find(controls.begin(), controls.end(), control);
    for (auto later = at == controls.end() ? at : at + 1; later != controls.end(); ++later) {
        QWidget* w = (*later)->IsWindowed() && peer(*later) ? peer(*later)->widget : nullptr;
        if (w) {
            made->stackUnder(w);
            break;
        }
    }
    if (std::find(form->tabOrder_.begin(), form->tabOrder_.end(), control) != form->tabOrder_.end())
        form->applyTabOrder();
}

void PlatformSide::realizeShownControls(TForm* form)
{
    for (TControl* control : std::vector<TControl*>(form->controls_))
        if (control->Visible())
            realize(control);
}

void TForm::Show()
{
    PlatformSide::realizeShownControls(this); // before the window shows, so that they show with it
    // The icon is on the window when it first maps: set later, the window
    // manager kept the generic one until the next pointer event.
    UseProgramIcon();
    QWidget* w = peer_->widget;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect box(QPoint(0, 0), w->size());
        box.moveCenter(screen->availableGeometry().center());
        w->move(box.topLeft());
    }
    w->show();
}

bool TForm::Showing() const
{
    return peer_->widget->isVisible();
}

void PlatformSide::addControl(TForm* form, TControl* control)
{
    form->controls_.push_back(control);
}

void PlatformSide::removeControl(TForm* form, TControl* control)
{
    if (form->peer_->motion)
        form->peer_->motion->forget(control);
    std::erase(form->controls_, control);
    std::erase(form->tabOrder_, control);
}

void PlatformSide::addComponent(TForm* form, TObject* component)
{
    form->components_.push_back(component);
}

void PlatformSide::removeComponent(TForm* form, TObject* component)
{
    std::erase(form->components_, component);
}

void PlatformSide::repaint(TForm* form, int left, int top, int width, int height)
{
    if (form->zoom_ == 1)
        form->peer_->widget->update(QRect(left, top, width, height));
    else // rounding may reach one pixel further
        form->peer_->widget->update(Zoomed(left, top, width, height, form->zoom_).adjusted(-1, -1, 1, 1));
}
