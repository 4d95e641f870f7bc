// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick for the game's own figures: a bare Qt Widgets program that does
// the least a game window does. It opens maximised, draws the 680 x 420 menu
// picture once, centred, and moves a 50 x 25 rectangle across it on a 50 ms
// precise timer, repainting only where the rectangle was and is.
//
//   build/bare_window [picture]      (default img/menu.jpg, from the repository root)
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
public:
    explicit BareWindow(const QString& picture) : picture_(picture)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setWindowTitle(QStringLiteral("bare window"));
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(50);
        connect(&timer_, &QTimer::timeout, this, [this] { step(); });
        timer_.start();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::black);
        painter.drawImage(pictureAt(), picture_);
        painter.fillRect(rectangle(), Qt::yellow);
    }

private:
    QPoint pictureAt() const { return QPoint(width() / 2 - 340, height() / 2 - 210); }
    QRect rectangle() const { return QRect(pictureAt() + QPoint(50 + x_, 200), QSize(50, 25)); }

    void step()
    {
        const QRect before = rectangle();
        x_ = (x_ + 5) % 500;
        update(before.united(rectangle()));
    }

    QImage picture_;
    QTimer timer_;
    int x_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BareWindow window(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("img/menu.jpg"));
    window.showMaximized();
    return app.exec();
}
