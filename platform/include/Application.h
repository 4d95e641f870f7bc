// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object, the screen, and the message and error boxes.
#pragma once

#include "Form.h"

#include <exception>
#include <map>

struct PlatformSide; // what only the platform does to these objects

class TApplication {
public:
    void Initialize();
    const String& Title() const { return title_; }
    void SetTitle(const String& title) { title_ = title; }

    // Builds the window and runs its OnCreate handler (an error there is shown
    // and the window still opens); form is set before OnCreate runs.
    template <class Form>
    void CreateForm(Form*& form)
    {
        form = new Form();
        mainForm_ = form;
        Dispatch(form, [&] { form->Create(); });
    }
    // The message loop, until the main window closes or Terminate is called.
    // Returns the program's exit code.
    int Run();
    // Ends the message loop without calling any handler of the window.
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Ends the process with the exit code, at once, once the message loop is
    // over. What the game keeps is on the disk already (every save of the
    // settings file is synced before it returns); the window, the sound
    // server's stream and the sound device go with the process. Taking the
    // sound device down piece by piece would keep the process waiting for
    // SDL's sound thread, which notices only when the sound server next asks
    // for sound (up to a second after the music started), and then for the
    // sound it holds to play out.
    [[noreturn]] void End(int exitCode);
    TForm* MainForm() const { return mainForm_; }
    // Runs action once, when the main window has shown and settled: a tenth
    // of a second after its last paint (the window manager's maximising
    // follows the first paint with a second, full-size one), at the latest
    // half a second after its first. For work that can wait until the window
    // shows.
    void AfterFirstPaint(void (*action)()) { afterFirstPaint_ = action; }

    // Runs one event's handler. An error raised inside it ends the handler and
    // every handler it called; its text is shown in the error box.
    template <class Fn>
    void Dispatch(TObject* /*sender*/, Fn&& handler)
    {
        try {
            handler();
        } catch (const std::exception& error) {
            ShowException(error.what());
        }
    }
    // The error box: error icon, the title, a full stop added when missing;
    // owned by the game window like ShowMessage's box.
    void ShowException(const String& message);
    bool ErrorBoxOpen() const { return errorBoxDepth_ > 0; }

private:
    String title_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    int errorBoxDepth_ = 0;
    void (*afterFirstPaint_)() = nullptr;
    TForm* paintedMainForm_ = nullptr; // the main window once it has painted
    TForm* settledMainForm_ = nullptr; // and once it has settled
    void mainFormSettled();
    friend struct PlatformSide;
};

extern TApplication* Application;

using TCursorHandle = int; // 0: no cursor
// A cursor compiled into the program, by resource name (any letter case).
// Its hot spot is its centre pixel, (width / 2 - 1, height / 2 - 1). Loading
// the same cursor again gives the same handle and costs nothing.
TCursorHandle LoadCursor(const String& resourceName);

class TScreen {
public:
    // Registers a cursor under a number (Cursors[n] := handle).
    void SetCursors(int number, TCursorHandle handle);
    TCursor Cursor() const { return cursor_; }
    // One cursor for the whole screen that overrides every control's own cursor.
    void SetCursor(TCursor cursor);
    // The screen's area for windows (without panels and docks), in the pixels
    // windows are measured in.
    int WorkAreaWidth() const;
    int WorkAreaHeight() const;
    // The whole screen, as a window in full screen covers it.
    int Width() const;
    int Height() const;

private:
    friend struct PlatformSide;
    TCursor cursor_ = crDefault;
    double cursorZoom_ = 1;
    std::map<int, TCursorHandle> cursors_;
};

extern TScreen* Screen;

// A modal box with the text (a CR starts a new line), no icon, one OK button,
// the application title as its title. It belongs to the game window: modal to
// it, above it and centred on it (centred on the screen while the window is not
// shown), and wide enough for its whole title.
void ShowMessage(const String& text);

// Where message and error boxes go. The program shows real boxes; tests install
// a seam that answers them at once and keeps what was shown.
class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    virtual void message(const String& title, const String& text) = 0;
    virtual void error(const String& title, const String& text) = 0;
};
void InstallDialogSeam(DialogSeam* seam); // nullptr: real boxes again; caller keeps ownership
