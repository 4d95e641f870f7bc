// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Platform side of the controls and the window: the Qt widgets behind them.
// Only platform/ and tests include this header.
#pragma once

#include "Controls.h"
#include "Form.h"
#include "FormAim.h"
#include "Motion.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <memory>

struct PictureData {
    QImage image;
    // A GIF sprite keeps only its frame's pixels: where they lie in the
    // picture, and the picture's size (empty: the image's own). The rest of
    // the picture is transparent.
    QPoint imageAt;
    QSize pictureSize;
    // A JPEG whose decoding waits until the picture is first painted (the
    // bonus photographs, which only the bonus screen ever shows, and pictures
    // loaded into hidden controls), and its size.
    QByteArray waitingJpeg;
    QSize waitingSize;
    // Words written over the picture, and its pixels without them, kept once
    // words are written on them; due: the words changed since last drawn.
    TWriting writing;
    QImage plain;
    bool writingDue = false;
    // A new picture: no words on it.
    void forgetWriting();
    // The picture to paint: a waiting JPEG is decoded first, and the words
    // written on it.
    const QImage& picture();
    QSize size() const
    {
        return !waitingJpeg.isEmpty() ? waitingSize : pictureSize.isEmpty() ? image.size() : pictureSize;
    }
    bool empty() const { return image.isNull() && waitingJpeg.isEmpty(); }
    // The picture as drawn at a zoom other than 1: scaled once, smoothly, from
    // the decoded picture, and kept until the picture or the scale changes;
    // premultiplied where it has transparency, as the painter blends it.
    QImage zoomed;
    qint64 zoomedFrom = 0; // cache key of the image it was made from
    double zoomedScale = 0;
    // Where the picture has pixels that are not wholly transparent, in the
    // picture's own pixels: found once per decoded image.
    QRect ink();
    QRect inkFound;
    qint64 inkFrom = 0;
};

// A rectangle of the game's own pixels in the window's (zoomed) pixels.
QRect Zoomed(int left, int top, int width, int height, double zoom);

struct ControlPeer {
    virtual ~ControlPeer() = default;
    QWidget* widget = nullptr; // null for graphic controls
};

// The window's own widget: paints the graphic controls and routes clicks on them.
class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm* form);
    TForm* form() const { return form_; }
    // Draws a frame of gliding sprites straight into the window's backing
    // store and shows it: false, with nothing drawn, where the frame needs
    // the painter or Qt (a label, the caption or a windowed control in it, a
    // scaled screen, pictures of other kinds), and the caller repaints instead.
    bool copyFrame(const QRegion& changed);
    // The control a click at a point of the window hits: the topmost shown
    // graphic control where it is drawn (a gliding sprite where it is on the
    // screen now, every other control at its place); nullptr when none.
    TControl* controlAt(QPointF windowPoint) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Tells the form when the window goes out of sight or comes back.
    void checkAway();
    TForm* form_;
    bool hidden_ = false; // unmapped by the window system
    bool away_ = false;
};

struct FormPeer {
    FormWidget* widget = nullptr;
    std::unique_ptr<FormMotion> motion; // where the sprites are drawn between ticks
    std::unique_ptr<FormAim> aim;       // the keyboard's and the pads' aim
    bool styleWaiting = false;          // a stay-on-top change for when the window is on the screen
};

QFont ToQFont(const TFont& font, double zoom = 1);
QColor ToQColor(TColor color);
QString ToQString(const String& text);
String FromQString(const QString& text);
// The window's widget, for tests that send it real mouse and key events.
QWidget* WidgetOf(TForm* form);
QWidget* WidgetOf(TControl* control);

// What the platform does to the game's objects that the game itself never
// does: the Qt side reports paints, the player's clicks and zoom keys, and the
// controls and timers tell their window about themselves. A friend of each of
// those classes, so that none of it shows in the headers the game sees.
struct PlatformSide {
    // ---- the application and the screen
    // A window has been painted.
    static void formPainted(TForm* form);
    // A window going away is no longer the main window.
    static void formDestroyed(TForm* form);
    // The game window's zoom, which the cursor follows.
    static void setCursorZoom(double zoom);

    // ---- the controls
    static ControlPeer* peer(const TControl* control) { return control->peer_.get(); }
    static PictureData* data(const TImage* image) { return image->data_.get(); }
    static PictureData* data(const TGIFImage* sprite) { return sprite->data_.get(); }
    // The window's zoom changed: place and letter the widget anew.
    static void zoomChanged(TControl* control);
    // Makes the control's widget now if it waits to be made until the control
    // is first shown (a memo's), with every property set so far.
    static void realize(TControl* control);
    static void pictureChanged(TImage* image);
    // The player ticked or unticked the box.
    static void playerToggled(TCheckBox* box, bool value);
    // The player clicked the button (it ends checked).
    static void playerClicked(TRadioButton* button);
    // The player picked an item of the list.
    static void playerPicked(TComboBox* box, int index);

    // ---- the window
    static FormPeer* peer(const TForm* form) { return form->peer_.get(); }
    static void addControl(TForm* form, TControl* control);
    static void removeControl(TForm* form, TControl* control);
    // What the window owns besides its controls (its timers); destroyed first.
    static void addComponent(TForm* form, TObject* component);
    static void removeComponent(TForm* form, TObject* component);
    static void repaint(TForm* form, int left, int top, int width, int height);
    // A zoom key (Ctrl+Plus, Ctrl+Minus, Ctrl+0): true when it was one.
    static bool zoomKey(TForm* form, int qtKey);
    // Gives the window manager the minimum client size for the constraints,
    // with the frame as it is now known.
    static void applyConstraints(TForm* form);
    // A control's widget was made late: it goes to its place among the
    // windowed controls (creation order) and in the tab order.
    static void widgetMade(TForm* form, TControl* control);
    // Makes the widgets that wait for their control to be shown, of the
    // controls that are shown.
    static void realizeShownControls(TForm* form);
    // Every control of the window shows its texts anew, in the language now chosen.
    static void languageChanged(TForm* form) { form->languageChanged(); }
    static void languageChanged(TControl* control) { control->languageChanged(); }
    // The caption's band in the window's pixels, empty when none is drawn.
    static void captionBand(const TForm* form, int& left, int& top, int& width, int& height)
    {
        form->captionBand(left, top, width, height);
    }
};

// Every window in existence, oldest first.
std::vector<TForm*>& LiveForms();

// Where a graphic control is drawn now, in the window's pixels: between two
// frame ticks a moving sprite is drawn short of its place.
QRect DrawnRect(TControl* control);
