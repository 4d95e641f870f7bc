// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessageBox.h"

#include "Application.h"
#include "Peers.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Room the window manager takes in the title bar beside the title: its buttons,
// the window icon and the margins.
constexpr int TitleBarExtras = 160;
// Room its frame takes around a box: the borders, and the title bar with them.
constexpr int FrameWidth = 16;
constexpr int FrameHeight = 48;

QWidget* gameWindow()
{
    TForm* form = Application->MainForm();
    if (!form)
        return nullptr;
    QWidget* w = WidgetOf(form);
    return w && w->isVisible() && !w->isMinimized() ? w : nullptr;
}

// The text as shown: every line wider than width broken into lines that fit,
// between words where it can be, inside a word longer than the width (a long
// path) where it cannot. No character is lost.
QString wrapped(const QString& text, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (metrics.horizontalAdvance(line) <= width) {
            lines << line;
            continue;
        }
        QTextLayout layout(line, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine piece = layout.createLine(); piece.isValid(); piece = layout.createLine()) {
            piece.setLineWidth(width);
            lines << line.mid(piece.textStart(), piece.textLength());
        }
        layout.endLayout();
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// On X11 a box that opens while the player is busy clicking into the game
// window must still get the keyboard, and keep it.
//
// Qt asks the window manager for the keyboard on every click into a window of
// the program that does not have it, also into a window that a box blocks,
// and then passes it on to the box when that window gets it. Each of these
// requests carries the time of the last event Qt has seen, and the X server
// ignores a focus change older than the one before it: during a volley of
// clicks the game window and the box take the keyboard from each other for as
// long as the queued requests last (seconds on a busy machine), and the last
// one to come through can be the game window's. The keys then go to a window
// that ignores them. So while a box is open, a mouse button pressed in a
// window it blocks does not reach Qt, neither as a core X event nor as one of
// the X Input extension, through which Qt reads the mouse (the window takes
// no clicks anyway; the window manager still raises and focuses as it does,
// which brings the box).
//
// And the window manager may leave a new box without the keyboard, with the
// window the player was just clicking (the box's start time lies before those
// clicks). So when the box is on the screen, and again whenever a window of
// the program that it blocks gets the keyboard, the box takes it itself,
// stamped with the server's present time. A window of another program keeps
// it.
class KeyboardKeeper : public QAbstractNativeEventFilter {
public:
    explicit KeyboardKeeper(MessageBoxDialog* box) : box_(box)
    {
        if (xcb_connection_t* c = connection()) {
            const char name[] = "XInputExtension";
            xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
                c, xcb_query_extension(c, sizeof name - 1, name), nullptr);
            if (reply && reply->present)
                inputExtension_ = reply->major_opcode;
            std::free(reply);
        }
        qApp->installNativeEventFilter(this);
    }
    ~KeyboardKeeper() override { qApp->removeNativeEventFilter(this); }
    KeyboardKeeper(const KeyboardKeeper&) = delete;
    KeyboardKeeper& operator=(const KeyboardKeeper&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t" || QApplication::activeModalWidget() != box_)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE: return isBlocked(static_cast<const xcb_button_press_event_t*>(message)->event);
        case XCB_GE_GENERIC: {
            // Qt reads the mouse through the X Input extension. Its button
            // events name their window 24 bytes in, as the core ones do 12.
            const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
            if (inputExtension_ == 0 || generic->extension != inputExtension_
                || (generic->event_type != XiButtonPress && generic->event_type != XiButtonRelease))
                return false;
            xcb_window_t window = XCB_NONE;
            std::memcpy(&window, static_cast<const char*>(message) + 24, sizeof window);
            return isBlocked(window);
        }
        case XCB_EXPOSE:
            // The box is on the screen now, and can be given the keyboard.
            if (!onScreen_ && static_cast<const xcb_expose_event_t*>(message)->window == box_->winId()) {
                onScreen_ = true;
                QTimer::singleShot(0, box_, [this] {
                    if (isBlocked(keyboardWindow()))
                        takeTheKeyboard();
                });
            }
            return false;
        case XCB_FOCUS_IN: {
            const auto* focusIn = static_cast<const xcb_focus_in_event_t*>(message);
            // Focus that comes back after a keyboard grab (the window
            // manager's Alt+Tab) needs nothing.
            if (onScreen_ && focusIn->mode == XCB_NOTIFY_MODE_NORMAL && focusIn->detail != XCB_NOTIFY_DETAIL_POINTER
                && isBlocked(focusIn->event))
                QTimer::singleShot(0, box_, [this] { takeTheKeyboard(); });
            return false;
        }
        default: return false;
        }
    }

private:
    static constexpr uint16_t XiButtonPress = 4;
    static constexpr uint16_t XiButtonRelease = 5;
    MessageBoxDialog* box_;
    uint8_t inputExtension_ = 0; // the X Input extension's major opcode; 0 without it
    bool onScreen_ = false;

    static xcb_connection_t* connection()
    {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        return x11 ? x11->connection() : nullptr;
    }

    // Whether the X window is one of the program's own that the box blocks:
    // any of its windows but the box and the box's menus.
    bool isBlocked(xcb_window_t id) const
    {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->handle() && window->winId() == id)
                return window != box_->windowHandle() && window->type() != Qt::Popup && window->type() != Qt::ToolTip;
        return false;
    }

    // The window that has the keyboard now.
    static xcb_window_t keyboardWindow()
    {
        xcb_connection_t* c = connection();
        if (!c)
            return XCB_NONE;
        xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        if (!reply)
            return XCB_NONE;
        const xcb_window_t focus = reply->focus;
        std::free(reply);
        return focus;
    }

    void takeTheKeyboard()
    {
        xcb_connection_t* c = connection();
        if (!c || !box_->isVisible() || QApplication::activeModalWidget() != box_)
            return;
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(box_->winId()), XCB_CURRENT_TIME);
        xcb_flush(c);
    }
};

int MessageBoxDialog::widthForTitle(const QString& title)
{
    // Window managers draw titles in a bold face, often larger than the text of
    // the box: measure generously.
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 1.25 : 12);
    return QFontMetrics(font).horizontalAdvance(title) + TitleBarExtras;
}

MessageBoxDialog::MessageBoxDialog(QWidget* owner, bool error, const QString& title, const QString& text, double zoom)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(title);
    if (zoom != 1) {
        QFont zoomed = font();
        if (zoomed.pointSizeF() > 0)
            zoomed.setPointSizeF(zoomed.pointSizeF() * zoom);
        else
            zoomed.setPixelSize(std::max(qRound(zoomed.pixelSize() * zoom), 1));
        setFont(zoomed);
    }
    setModal(true);
    // A window that stays on top keeps its boxes in its own layer, above it.
    if (owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint, true);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(true);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // The box stays within the work area of its screen, frame and title bar
    // included; its text keeps to two thirds of that width, so that a long
    // line reads as lines, and scrolls where it is taller than the room left.
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QMargins margins = layout->contentsMargins();
    const int widest = room.width() - FrameWidth - margins.left() - margins.right();
    layout->addStrut(std::min(widthForTitle(title), widest));

    // The text block (with the error icon before it) in the middle of the box;
    // the lines themselves start at one left edge.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    int textWidth = std::min(widest, room.width() * 2 / 3);
    if (error) {
        auto* icon = new QLabel(this);
        const int size = qRound(style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this) * zoom);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(size, size));
        icon->setAlignment(Qt::AlignTop);
        row->addWidget(icon);
        row->addSpacing(10);
        textWidth = std::min(textWidth, widest - size - 10);
    }
    text_ = new QLabel(this);
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_->setText(wrapped(text, text_->font(), std::max(textWidth, 1)));
    const int tallest = room.height() - FrameHeight - margins.top() - margins.bottom() - 8 - 2 * layout->spacing()
        - buttons->sizeHint().height();
    if (text_->sizeHint().height() <= tallest) {
        row->addWidget(text_);
    } else {
        auto* scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll->setWidget(text_);
        scroll->setFixedSize(
            text_->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width(), std::max(tallest, 1));
        row->addWidget(scroll);
    }
    row->addStretch(1);
    layout->addLayout(row);
    layout->addSpacing(8);
    layout->addWidget(buttons);

    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
        keeper_ = std::make_unique<KeyboardKeeper>(this);
}

MessageBoxDialog::~MessageBoxDialog() = default;

void RunMessageBox(bool error, const QString& title, const QString& text)
{
    // Centred on the game's window as Qt places a box of its own. In full
    // screen the box is drawn at the game's zoom, in the middle of the screen:
    // there Qt counts a frame that the window does not have, and places the
    // box higher by it.
    QWidget* owner = gameWindow();
    const bool fullScreen = owner && owner->isFullScreen();
    MessageBoxDialog box(owner, error, title, text, fullScreen ? Application->MainForm()->Zoom() : 1);
    UseProgramIcon();
    if (fullScreen) {
        box.adjustSize();
        QRect placed(QPoint(0, 0), box.size());
        placed.moveCenter(owner->screen()->geometry().center());
        box.move(placed.topLeft());
    }
    box.exec();
}
