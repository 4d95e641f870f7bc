// Platform side of the controls and the window: the Qt widgets behind them.
// Only platform/ and tests include this header.
#pragma once

#include "Controls.h"
#include "Form.h"

#include <QImage>
#include <QWidget>

struct PictureData {
    QImage image;
};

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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm* form_;
};

struct FormPeer {
    FormWidget* widget = nullptr;
    bool styleWaiting = false; // a stay-on-top change for when the window is on the screen
};

QFont ToQFont(const TFont& font);
QColor ToQColor(TColor color);
QString ToQString(const String& text);
String FromQString(const QString& text);
// The window's widget, for tests that send it real mouse and key events.
QWidget* WidgetOf(TForm* form);
QWidget* WidgetOf(TControl* control);
