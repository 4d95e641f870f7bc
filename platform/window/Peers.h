// Platform side of the controls and the window: the Qt widgets behind them.
// Only platform/ and tests include this header.
#pragma once

#include "Controls.h"
#include "Form.h"
#include "Motion.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <memory>

struct PictureData {
    QImage image;
    // A JPEG whose decoding waits until the picture is first painted (the
    // bonus photographs, which only the bonus screen ever shows, and pictures
    // loaded into hidden controls), and its size.
    QByteArray waitingJpeg;
    QSize waitingSize;
    // The picture to paint: a waiting JPEG is decoded first.
    const QImage& picture();
    QSize size() const { return waitingJpeg.isEmpty() ? image.size() : waitingSize; }
    bool empty() const { return image.isNull() && waitingJpeg.isEmpty(); }
    // The picture as drawn at a zoom other than 1: scaled once, smoothly, from
    // the decoded picture, and kept until the picture or the scale changes.
    QPixmap zoomed;
    qint64 zoomedFrom = 0; // cache key of the image it was made from
    double zoomedScale = 0;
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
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
    bool styleWaiting = false;          // a stay-on-top change for when the window is on the screen
};

QFont ToQFont(const TFont& font, double zoom = 1);
QColor ToQColor(TColor color);
QString ToQString(const String& text);
String FromQString(const QString& text);
// The window's widget, for tests that send it real mouse and key events.
QWidget* WidgetOf(TForm* form);
QWidget* WidgetOf(TControl* control);
// Where a graphic control is drawn now, in the window's pixels: between two
// frame ticks a moving sprite is drawn short of its place.
QRect DrawnRect(TControl* control);
