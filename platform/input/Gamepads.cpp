// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Gamepads: SDL's game controllers, read by polling on the GUI thread. With
// no pad connected nothing polls: a watch on the device folders (/dev and
// /dev/input) wakes the game when a device comes, and SDL is then asked for
// new pads for a few seconds, while the system sets the device up. With a pad
// connected the pads are read at about the screen's rate. Buttons act as the keys and clicks they stand for, sent to
// the game window or the box open over it, so that everything a key does a button does the same way.
#include "Gamepads.h"

#include "Clock.h"
#include "FormAim.h"
#include "PadLibrary.h"
#include "Peers.h"
#include "SdlLibrary.h"

#include "Application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSocketNotifier>

#include <cmath>
#include <cstdio>
#include <mutex>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

constexpr long long ReadPadsMs = 16;       // a pad connected: how often it is read
constexpr long long LookForPadsMs = 100;   // after a device came: how often SDL is asked
constexpr long long LookForPadsFor = 3000; // and for how long
// The stick walks the focus once per push past this, back below the second.
constexpr double WalkPush = 0.5;
constexpr double WalkRelease = 0.3;

// Held: a stick still pushed from play, which walks nothing until let go.
enum Walk { None, Previous, Next, Lesser, Greater, Held };

// A key pressed and released at a widget, as the keyboard would.
void sendKey(QWidget* target, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers);
    QApplication::sendEvent(target, &release);
}

// The window the pads play in: the main window, or the first one made.
TForm* gameWindow()
{
    if (TForm* main = Application->MainForm())
        return main;
    return LiveForms().empty() ? nullptr : LiveForms().front();
}

class Gamepads : public ClockSleeper {
public:
    void start()
    {
        if (!sdl_ && !failed_) {
            String error;
            sdl_ = LoadPadLibrary(error);
            if (!sdl_) {
                failed_ = true;
                std::fprintf(stderr, "vodnak2: no gamepads: %s\n", error.c_str());
                return;
            }
        }
        if (failed_)
            return;
        lookUntil_ = TheClock().nowMs() + LookForPadsFor;
        TheClock().wakeAt(this, TheClock().nowMs());
    }

    void clockWake() override
    {
        if (failed_)
            return;
        if (!started_ && !startSdl()) {
            if (!failed_)
                TheClock().wakeAt(this, TheClock().nowMs() + LookForPadsMs);
            return;
        }
        poll();
    }

    // A device came or went: SDL is asked for new pads for a while.
    void deviceChanged()
    {
        lookUntil_ = TheClock().nowMs() + LookForPadsFor;
        TheClock().wakeAt(this, TheClock().nowMs());
    }

private:
    struct Pad {
        SDL_GameController* controller;
        SDL_JoystickID id;
    };

    // SDL's game controllers, once; false while the sound holds SDL's set-up
    // (tried again at the next poll).
    bool startSdl()
    {
        const std::unique_lock setup(SdlSetupMutex(), std::try_to_lock);
        if (!setup.owns_lock())
            return false;
        // Ctrl+C must stay with the program, not become an SDL quit event.
        sdl_->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The game's window is not SDL's: pads count whichever window has the keyboard.
        sdl_->SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (sdl_->SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            failed_ = true;
            std::fprintf(stderr, "vodnak2: no gamepads: %s\n", sdl_->SDL_GetError());
            return false;
        }
        started_ = true;
        watchDevices();
        return true;
    }

    // Device files come and go in /dev/input (evdev) and /dev (hidraw);
    // inotify tells, at no cost while nothing happens.
    void watchDevices()
    {
        const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd < 0)
            return;
        ::inotify_add_watch(fd, "/dev", IN_CREATE | IN_DELETE);
        ::inotify_add_watch(fd, "/dev/input", IN_CREATE | IN_DELETE | IN_ATTRIB);
        watch_ = new QSocketNotifier(fd, QSocketNotifier::Read); // lives as long as the process
        QObject::connect(watch_, &QSocketNotifier::activated, [this, fd] {
            char events[4096];
            while (::read(fd, events, sizeof events) > 0) { }
            deviceChanged();
        });
    }

    // The next poll: soon while a pad is connected or a device just came,
    // else none until a device comes.
    void scheduleNext()
    {
        const long long now = TheClock().nowMs();
        if (!pads_.empty())
            TheClock().wakeAt(this, now + ReadPadsMs);
        else if (now < lookUntil_)
            TheClock().wakeAt(this, now + LookForPadsMs);
        else
            TheClock().cancel(this);
    }

    void poll()
    {
        std::vector<Uint8> pressed;
        std::vector<SDL_JoystickID> lost;
        {
            const std::unique_lock setup(SdlSetupMutex(), std::try_to_lock);
            if (!setup.owns_lock()) {
                TheClock().wakeAt(this, TheClock().nowMs() + LookForPadsMs);
                return;
            }
            SDL_Event event;
            while (sdl_->SDL_PollEvent(&event)) {
                if (event.type == SDL_CONTROLLERDEVICEADDED)
                    added(event.cdevice.which);
                else if (event.type == SDL_CONTROLLERDEVICEREMOVED && removed(event.cdevice.which))
                    lost.push_back(event.cdevice.which);
                else if (event.type == SDL_CONTROLLERBUTTONDOWN)
                    pressed.push_back(event.cbutton.button);
            }
        }
        // The next poll is asked for before the buttons act: one may open a
        // box, and the pads are read on while it is open.
        scheduleNext();
        TForm* form = gameWindow();
        if (!form)
            return;
        for (size_t i = 0; i < lost.size(); ++i)
            if (const TNotifyEvent& handler = PlatformSide::peer(form)->aim->padLost)
                Application->Dispatch(form, [&handler, form] { handler(form); });
        for (const Uint8 button : pressed)
            if ((form = gameWindow()))
                press(*form, button);
        if ((form = gameWindow()))
            held(*form);
    }

    void added(int deviceIndex)
    {
        SDL_GameController* controller = sdl_->SDL_GameControllerOpen(deviceIndex);
        if (!controller)
            return;
        const SDL_JoystickID id = sdl_->SDL_JoystickInstanceID(sdl_->SDL_GameControllerGetJoystick(controller));
        for (const Pad& pad : pads_)
            if (pad.id == id) {
                sdl_->SDL_GameControllerClose(controller); // SDL counts the openings
                return;
            }
        pads_.push_back({controller, id});
    }

    bool removed(SDL_JoystickID id)
    {
        for (auto it = pads_.begin(); it != pads_.end(); ++it)
            if (it->id == id) {
                sdl_->SDL_GameControllerClose(it->controller);
                pads_.erase(it);
                return true;
            }
        return false;
    }

    // Where a key goes: the box's focused button, else the control that has
    // the keyboard in the game window, else (the window not active, as when
    // the player holds only the pad) the window itself.
    static QWidget* keyTarget(QWidget* window)
    {
        if (QWidget* box = QApplication::activeModalWidget())
            return box->focusWidget() ? box->focusWidget() : box;
        QWidget* focus = QApplication::focusWidget();
        return focus && focus->window() == window && focus->isVisible() ? focus : window;
    }

    void press(TForm& form, Uint8 button)
    {
        QWidget* window = PlatformSide::peer(&form)->widget;
        FormAim& aim = *PlatformSide::peer(&form)->aim;
        switch (button) {
        case SDL_CONTROLLER_BUTTON_START: sendKey(keyTarget(window), Qt::Key_F1); break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: sendKey(keyTarget(window), Qt::Key_Escape); break;
        case SDL_CONTROLLER_BUTTON_A:
            if (QApplication::activeModalWidget())
                sendKey(keyTarget(window), Qt::Key_Return); // the box's default button
            else if (aim.inPlay())
                aim.shoot();
            else
                pressFocused(window);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: walk(window, aim, Previous); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: walk(window, aim, Next); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: walk(window, aim, Lesser); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: walk(window, aim, Greater); break;
        default: break;
        }
    }

    // A focused control is pressed; with none, the first one takes the focus.
    static void pressFocused(QWidget* window)
    {
        QWidget* focus = window->focusWidget();
        if (!focus || focus == window || !focus->isVisible()) {
            sendKey(window, Qt::Key_Tab);
            return;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(focus))
            button->click();
        else
            sendKey(focus, Qt::Key_Return); // the name box takes its name
    }

    // The d-pad and the stick outside a game: up and down (and left and
    // right, except among the difficulties and on a list box) walk the focus
    // as Tab does. On a list box (a volume, the language) left and right pick
    // the item before or after, as the arrow keys do.
    static void walk(QWidget* window, const FormAim& aim, Walk way)
    {
        if (way == None || (!QApplication::activeModalWidget() && aim.inPlay()))
            return;
        QWidget* target = keyTarget(window);
        if ((way == Lesser || way == Greater) && qobject_cast<QRadioButton*>(target)) {
            sendKey(target, way == Lesser ? Qt::Key_Left : Qt::Key_Right);
            return;
        }
        if ((way == Lesser || way == Greater) && qobject_cast<QComboBox*>(target)) {
            sendKey(target, way == Lesser ? Qt::Key_Up : Qt::Key_Down);
            return;
        }
        sendKey(target, way == Previous || way == Lesser ? Qt::Key_Backtab : Qt::Key_Tab,
            way == Previous || way == Lesser ? Qt::ShiftModifier : Qt::NoModifier);
    }

    void held(TForm& form)
    {
        QPointF stick;
        unsigned dpad = 0;
        bool slow = false;
        for (const Pad& pad : pads_) {
            const QPointF push(sdl_->SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0,
                sdl_->SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0);
            if (std::hypot(push.x(), push.y()) > std::hypot(stick.x(), stick.y()))
                stick = push;
            const auto down = [&](SDL_GameControllerButton button) {
                return sdl_->SDL_GameControllerGetButton(pad.controller, button) != 0;
            };
            dpad |= (down(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? FormAim::Left : 0)
                | (down(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? FormAim::Right : 0)
                | (down(SDL_CONTROLLER_BUTTON_DPAD_UP) ? FormAim::Up : 0)
                | (down(SDL_CONTROLLER_BUTTON_DPAD_DOWN) ? FormAim::Down : 0);
            slow = slow || down(SDL_CONTROLLER_BUTTON_LEFTSHOULDER) || down(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        }
        FormAim& aim = *PlatformSide::peer(&form)->aim;
        if (aim.inPlay() && !QApplication::activeModalWidget()) {
            aim.padHeld(stick, dpad, slow);
            // The stick that aimed when the game ended (a box, the name box)
            // must come back before it walks the focus: the aim's last push
            // is no wish to leave the name box.
            stickWalk_ = std::hypot(stick.x(), stick.y()) < WalkRelease ? None : Held;
            return;
        }
        aim.padHeld(QPointF(), 0, false);
        // Outside a game the stick walks the focus once per push.
        const double push = std::hypot(stick.x(), stick.y());
        if (stickWalk_ != None) {
            if (push < WalkRelease)
                stickWalk_ = None;
            return;
        }
        if (push < WalkPush)
            return;
        stickWalk_ = std::abs(stick.y()) >= std::abs(stick.x()) ? (stick.y() < 0 ? Previous : Next)
                                                                : (stick.x() < 0 ? Lesser : Greater);
        walk(PlatformSide::peer(&form)->widget, aim, stickWalk_);
    }

    const PadLibrary* sdl_ = nullptr;
    bool failed_ = false;
    bool started_ = false;
    std::vector<Pad> pads_;
    Walk stickWalk_ = None;
    long long lookUntil_ = 0;
    QSocketNotifier* watch_ = nullptr;
};

} // namespace

void StartGamepads()
{
    static Gamepads* const pads = new Gamepads; // lives as long as the process
    pads->start();
}
