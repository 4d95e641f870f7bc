// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A gamepad for tests: SDL's virtual game controller under the offscreen
// platform, plugged in and seen by the game.
#pragma once

#include "GameFixture.h"
#include "Gamepads.h"
#include "SdlLibrary.h"

#include <SDL.h>

#include <dlfcn.h>

#include <memory>

// A gamepad plugged in through SDL's virtual joysticks, with every button
// and axis of a game controller, in SDL's order.
class VirtualPad {
public:
    VirtualPad()
    {
        String error;
        void* sdl = LoadSdlBase(error);
        attach_ = reinterpret_cast<decltype(attach_)>(dlsym(sdl, "SDL_JoystickAttachVirtualEx"));
        detach_ = reinterpret_cast<decltype(detach_)>(dlsym(sdl, "SDL_JoystickDetachVirtual"));
        open_ = reinterpret_cast<decltype(open_)>(dlsym(sdl, "SDL_JoystickOpen"));
        close_ = reinterpret_cast<decltype(close_)>(dlsym(sdl, "SDL_JoystickClose"));
        setAxis_ = reinterpret_cast<decltype(setAxis_)>(dlsym(sdl, "SDL_JoystickSetVirtualAxis"));
        setButton_ = reinterpret_cast<decltype(setButton_)>(dlsym(sdl, "SDL_JoystickSetVirtualButton"));
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Vodnak test pad";
        index_ = attach_(&desc);
        joystick_ = index_ >= 0 ? open_(index_) : nullptr;
    }
    ~VirtualPad() { unplug(); }
    bool plugged() const { return joystick_ != nullptr; }
    void axis(SDL_GameControllerAxis axis, double push) { setAxis_(joystick_, axis, Sint16(push * 32767)); }
    void button(SDL_GameControllerButton button, bool down) { setButton_(joystick_, button, down ? 1 : 0); }
    // Pressed and let go, with time for the game to see both.
    void press(GameFixture& game, SDL_GameControllerButton which)
    {
        button(which, true);
        game.advance(20);
        button(which, false);
        game.advance(20);
    }
    void unplug()
    {
        if (!joystick_)
            return;
        close_(joystick_);
        detach_(index_);
        joystick_ = nullptr;
    }

private:
    decltype(&SDL_JoystickAttachVirtualEx) attach_;
    decltype(&SDL_JoystickDetachVirtual) detach_;
    decltype(&SDL_JoystickOpen) open_;
    decltype(&SDL_JoystickClose) close_;
    decltype(&SDL_JoystickSetVirtualAxis) setAxis_;
    decltype(&SDL_JoystickSetVirtualButton) setButton_;
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// The game listens for pads; a pad is plugged in and seen. A virtual pad
// makes no device file, which would wake the game: it is asked to look.
inline std::unique_ptr<VirtualPad> PlugPad(GameFixture& game)
{
    StartGamepads();
    game.advance(20);
    auto pad = std::make_unique<VirtualPad>();
    StartGamepads();
    game.advance(20);
    return pad;
}
