#include "Form.h"

#include "Application.h"
#include "Peers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <cstdio>

// ---- helpers shared by the platform ------------------------------------------

QFont ToQFont(const TFont& font)
{
    QFont f;
    // "Comic Sans MS" is found as Comic Neue on a Linux desktop.
    if (font.Name == "Comic Sans MS")
        f.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")});
    else
        f.setFamily(ToQString(font.Name));
    f.setPixelSize(font.Height > 0 ? font.Height : 11);
    f.setBold(font.Bold);
    return f;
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
    return form->Peer()->widget;
}

QWidget* WidgetOf(TControl* control)
{
    return control->Peer() ? control->Peer()->widget : nullptr;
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
    if (modifiers & Qt::ShiftModifier) shift |= ssShift;
    if (modifiers & Qt::AltModifier) shift |= ssAlt;
    if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
    return shift;
}

void drawPicture(QPainter& painter, const TControl& control, const QImage& image, bool centred)
{
    if (image.isNull())
        return;
    const QRect box(control.Left(), control.Top(), control.Width(), control.Height());
    QPoint at = box.topLeft();
    if (centred)
        at += QPoint((box.width() - image.width()) / 2, (box.height() - image.height()) / 2);
    painter.save();
    painter.setClipRect(box);
    // On a scaled screen pictures are scaled smoothly, not pixel-doubled.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(at, image);
    painter.restore();
}

} // namespace

// ---- the window's widget ----------------------------------------------------

FormWidget::FormWidget(TForm* form) : form_(form)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    qApp->installEventFilter(this);
}

void FormWidget::paintEvent(QPaintEvent* event)
{
    if (form_->Peer()->styleWaiting && windowHandle() && windowHandle()->isExposed()) {
        form_->Peer()->styleWaiting = false;
        windowHandle()->setFlags(windowFlags());
    }
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    for (TControl* control : form_->Controls()) {
        if (control->IsWindowed() || !control->Visible())
            continue;
        if (!QRect(control->Left(), control->Top(), std::max(control->Width(), 1), std::max(control->Height(), 1))
                 .intersects(event->rect())
            && !dynamic_cast<TLabel*>(control))
            continue;
        if (auto* image = dynamic_cast<TImage*>(control)) {
            drawPicture(painter, *image, image->Data()->image, image->Center);
        } else if (auto* sprite = dynamic_cast<TGIFImage*>(control)) {
            drawPicture(painter, *sprite, sprite->Data()->image, false);
        } else if (auto* label = dynamic_cast<TLabel*>(control)) {
            painter.setFont(ToQFont(label->Font()));
            painter.setPen(ToQColor(label->Font().Color));
            const QString text = ToQString(label->Caption());
            const int textWidth = painter.fontMetrics().horizontalAdvance(text);
            const int x = label->Alignment == TAlignment::RightJustify ? label->Left() + label->Width() - textWidth
                : label->Alignment == TAlignment::Center ? label->Left() + (label->Width() - textWidth) / 2
                                                         : label->Left();
            painter.drawText(QRect(x, label->Top(), textWidth + 2, std::max(label->Height(), painter.fontMetrics().height())),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        }
    }
}

void FormWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    TControl* control = form_->GraphicControlAt(at.x(), at.y());
    if (control && control->OnClick)
        Application->Dispatch(control, [control] { control->OnClick(control); });
}

void FormWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    form_->applyConstraints();
    if (form_->OnResize)
        Application->Dispatch(form_, [this] { form_->OnResize(form_); });
}

// The window manager tells the frame around the time it moves the window.
void FormWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    form_->applyConstraints();
}

void FormWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    form_->applyConstraints();
}

void FormWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && form_->OnResize)
        Application->Dispatch(form_, [this] { form_->OnResize(form_); });
}

// With key preview on, every key pressed anywhere in the window reaches the
// window's key handler first.
bool FormWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !form_->KeyPreview || !form_->OnKeyDown)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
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
    return swallowed;
}

// ---- TForm ----------------------------------------------------------------

TForm::TForm() : peer_(std::make_unique<FormPeer>())
{
    peer_->widget = new FormWidget(this);
    peer_->widget->setAutoFillBackground(false);
    SetColor(clBlack);
}

TForm::~TForm()
{
    Application->formDestroyed(this);
    std::vector<TObject*> components;
    components.swap(components_);
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        delete *it;
    std::vector<TControl*> controls;
    controls.swap(controls_);
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        delete *it;
    delete peer_->widget;
}

void TForm::SetCaption(const String& caption)
{
    caption_ = caption;
    peer_->widget->setWindowTitle(ToQString(caption));
}

int TForm::ClientWidth() const { return peer_->widget->width(); }
int TForm::ClientHeight() const { return peer_->widget->height(); }

void TForm::SetClientSize(int width, int height)
{
    peer_->widget->resize(width, height);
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
    applyConstraints();
}

void TForm::applyConstraints()
{
    QWidget* w = peer_->widget;
    const QSize frame = frameForHints(w);
    QSize minimum(std::max(constraints_.MinWidth - frame.width(), 0),
                  std::max(constraints_.MinHeight - frame.height(), 0));
    if (const QScreen* screen = w->screen())
        minimum = minimum.boundedTo(screen->availableGeometry().size() - frame);
    minimum = minimum.expandedTo(QSize(0, 0));
    if (w->minimumSize() != minimum)
        w->setMinimumSize(minimum);
}

int TForm::Width() const { return peer_->widget->width() + frameOf(peer_->widget).width(); }
int TForm::Height() const { return peer_->widget->height() + frameOf(peer_->widget).height(); }

// A new outer size sets the size the window has when it is not maximised; a
// maximised window stays maximised (Qt would restore it on a resize).
void TForm::SetWidth(int value)
{
    QWidget* w = peer_->widget;
    const Qt::WindowStates state = w->windowState();
    w->resize(std::max(value - frameOf(w).width(), 1), w->height());
    if (state & Qt::WindowMaximized)
        w->setWindowState(state);
}

void TForm::SetHeight(int value)
{
    QWidget* w = peer_->widget;
    const Qt::WindowStates state = w->windowState();
    w->resize(w->width(), std::max(value - frameOf(w).height(), 1));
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
        if (!control->IsWindowed() && control->Visible() && control->Contains(x, y))
            return control;
    }
    return nullptr;
}

void TForm::SetTabOrder(const std::vector<TControl*>& order)
{
    QWidget* previous = nullptr;
    for (TControl* control : order) {
        QWidget* w = WidgetOf(control);
        if (!w)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void TForm::Show()
{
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

void TForm::addControl(TControl* control)
{
    controls_.push_back(control);
}

void TForm::removeControl(TControl* control)
{
    std::erase(controls_, control);
}

void TForm::addComponent(TObject* component)
{
    components_.push_back(component);
}

void TForm::removeComponent(TObject* component)
{
    std::erase(components_, component);
}

void TForm::repaint(int left, int top, int width, int height)
{
    peer_->widget->update(QRect(left, top, width, height));
}
