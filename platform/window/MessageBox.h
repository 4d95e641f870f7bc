// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's message and error boxes: modal to the game window, above it and
// centred on it, wide enough for their whole title, the text block in the
// middle, within the work area of their screen however long their text, and
// the window that has the keyboard while they are open, so that Enter and Esc
// reach them. Over a window in full screen they are drawn at the game's zoom,
// in the middle of the screen. Platform side only.
#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class KeyboardKeeper;

class MessageBoxDialog : public QDialog {
public:
    // owner: the game window (nullptr while it is not on the screen: the box
    // is then centred on the screen). zoom: the scale of its texts and icon
    // (the game's zoom while its window is in full screen).
    MessageBoxDialog(QWidget* owner, bool error, const QString& title, const QString& text, double zoom = 1);
    ~MessageBoxDialog() override;
    // The text as shown: lines too long for the box broken into lines.
    QLabel* textLabel() const { return text_; }

    // The narrowest a box may be so that the window manager shows its whole title.
    static int widthForTitle(const QString& title);

private:
    QLabel* text_;
    std::unique_ptr<KeyboardKeeper> keeper_;
};

// Shows a box and returns when the player has answered it.
void RunMessageBox(bool error, const QString& title, const QString& text);

// Gives the program's windows their icon (once): just before the game window
// first shows, or a box shown before it, so that each maps with it.
void UseProgramIcon();
