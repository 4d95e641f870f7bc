// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the window paints its graphic controls: the pictures, the sprites (where
// they glide, at their place of the moment), the labels and, in full screen,
// the caption. A paint is cut into the rectangles of what changed, and each
// rectangle draws only what shows in it.
#include "Form.h"

#include "Peers.h"
#include "PreparedPictures.h"

#include <QBackingStore>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <QtMath>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The picture scaled for the zoom and the screen, made once per picture and scale.
const QImage& zoomedPicture(PictureData& data, double zoom, qreal deviceRatio)
{
    const double scale = zoom * deviceRatio;
    if (data.zoomedFrom != data.image.cacheKey() || data.zoomedScale != scale || data.zoomed.isNull()) {
        data.zoomed = ScaledPicture(data.image, zoom, deviceRatio);
        data.zoomedFrom = data.image.cacheKey();
        data.zoomedScale = scale;
    }
    return data.zoomed;
}

// The part of a picture that falls into the rectangle being painted, copied
// as it is: the painter then neither walks the rest of the picture nor scales.
void drawPart(QPainter& painter, QPoint at, const QImage& picture, const QRect& dirty)
{
    const qreal ratio = picture.devicePixelRatio();
    const QRect placed(at, (QSizeF(picture.size()) / ratio).toSize());
    const QRect part = placed.intersected(dirty);
    if (part.isEmpty())
        return;
    if (ratio == 1) {
        painter.drawImage(part.topLeft(), picture, part.translated(-at));
        return;
    }
    const QRectF source(QPointF(part.topLeft() - at) * ratio, QSizeF(part.size()) * ratio);
    painter.drawImage(QRectF(part), picture, source);
}

// Where a picture control's picture lies, in the game's pixels.
QPoint pictureAt(const TControl& control, const PictureData& data, bool centred)
{
    QPoint at = QPoint(control.Left(), control.Top()) + data.imageAt;
    if (centred) {
        const QSize size = data.size();
        at += QPoint((control.Width() - size.width()) / 2, (control.Height() - size.height()) / 2);
    }
    return at;
}

// Where a picture control surely covers the window with opaque pixels: its
// picture has no transparency, and the cover keeps a pixel away from the
// picture's edges, which a zoom that is not whole may round either way.
QRect opaqueCover(const TImage& control, const PictureData& data, double zoom)
{
    const bool opaque = !data.waitingJpeg.isEmpty() || (!data.image.isNull() && !data.image.hasAlphaChannel());
    if (!opaque)
        return QRect();
    const QPoint at = pictureAt(control, data, control.Center);
    const QSize size = data.size();
    const QRect picture = Zoomed(at.x(), at.y(), size.width(), size.height(), zoom).adjusted(1, 1, -1, -1);
    return picture.intersected(Zoomed(control.Left(), control.Top(), control.Width(), control.Height(), zoom));
}

// The caption where the title bar would show it, in full screen.
void drawCaptionBand(QPainter& painter, const TForm& form, const QRect& dirty, const QColor& backdrop)
{
    int left = 0, top = 0, width = 0, height = 0;
    PlatformSide::captionBand(&form, left, top, width, height);
    const QRect band(left, top, width, height);
    if (band.isEmpty() || !band.intersects(dirty))
        return;
    painter.save();
    painter.fillRect(band, backdrop);
    TFont font = form.Font();
    font.Height = std::max(qRound(height / form.Zoom()) - 6, 8);
    font.Bold = true;
    painter.setFont(ToQFont(font, form.Zoom()));
    painter.setPen(ToQColor(clWhite));
    painter.drawText(band, Qt::AlignCenter | Qt::TextSingleLine, ToQString(form.Caption()));
    painter.restore();
}

// One shown graphic control as this paint draws it, bottom to top.
struct Layer {
    enum class Kind { Picture, Sprite, Gliding, Label };
    Layer(Kind kind, TControl* control, PictureData* data, QRect bounds, QRect cover = QRect())
        : kind(kind), control(control), data(data), bounds(bounds), cover(cover)
    {
    }
    Kind kind;
    TControl* control;
    PictureData* data;
    QRect bounds; // the window pixels it draws into
    QRect cover;  // the window pixels it surely covers with opaque ones
    // A label's text, its font and where it is lettered, in the game's pixels.
    QString text;
    QFont font;
    QRect lettered;
};

std::vector<Layer> layersOf(const TForm& form, const FormMotion& motion)
{
    const double zoom = form.Zoom();
    std::vector<Layer> layers;
    for (TControl* control : form.Controls()) {
        if (control->IsWindowed() || !control->Visible())
            continue;
        const QRect bounds = Zoomed(
            control->Left(), control->Top(), std::max(control->Width(), 1), std::max(control->Height(), 1), zoom);
        if (auto* image = dynamic_cast<TImage*>(control)) {
            PictureData* data = PlatformSide::data(image);
            layers.emplace_back(Layer::Kind::Picture, control, data, bounds, opaqueCover(*image, *data, zoom));
        } else if (auto* sprite = dynamic_cast<TGIFImage*>(control)) {
            PictureData* data = PlatformSide::data(sprite);
            if (motion.gliding(control))
                layers.emplace_back(Layer::Kind::Gliding, control, data, motion.drawnRect(control));
            else
                layers.emplace_back(Layer::Kind::Sprite, control, data, bounds);
        } else if (auto* label = dynamic_cast<TLabel*>(control)) {
            // Lettered at the zoomed size, so the text stays sharp; the text
            // may reach beyond the label.
            Layer layer(Layer::Kind::Label, control, nullptr, QRect());
            layer.font = ToQFont(label->Font());
            layer.text = ToQString(label->ShownCaption());
            const QFontMetrics metrics(layer.font);
            const int textWidth = metrics.horizontalAdvance(layer.text);
            const int x = label->Alignment == TAlignment::RightJustify ? label->Left() + label->Width() - textWidth
                : label->Alignment == TAlignment::Center ? label->Left() + (label->Width() - textWidth) / 2
                                                         : label->Left();
            layer.lettered = QRect(x, label->Top(), textWidth + 2, std::max(label->Height(), metrics.height()));
            // A letter's overhang may reach a little further.
            const int overhang = qCeil(2 * zoom);
            layer.bounds = Zoomed(
                layer.lettered.x(), layer.lettered.y(), layer.lettered.width(), layer.lettered.height(), zoom)
                               .adjusted(-overhang, -overhang, overhang, overhang);
            layers.push_back(std::move(layer));
        }
    }
    return layers;
}

// Where a layer's picture lies in the window's pixels, and the image drawn
// there: the decoded picture at zoom 1, else the one scaled for the zoom. A
// gliding sprite lies at its place of the moment, in whole window pixels, so
// that it does not blur as it slides; a GIF frame smaller than its sprite
// lies where the file puts it.
struct Placed {
    const QImage* image = nullptr;
    QPoint at;
};

Placed placed(const Layer& layer, double zoom, qreal deviceRatio)
{
    PictureData& data = *layer.data;
    const QImage& image = data.picture(); // a waiting JPEG is decoded now
    if (image.isNull())
        return {};
    QPoint at;
    if (layer.kind == Layer::Kind::Gliding) {
        at = layer.bounds.topLeft() + QPoint(qRound(data.imageAt.x() * zoom), qRound(data.imageAt.y() * zoom));
    } else {
        const bool centred = layer.kind == Layer::Kind::Picture && static_cast<TImage*>(layer.control)->Center;
        const QPoint inGame = pictureAt(*layer.control, data, centred);
        at = zoom == 1 ? inGame : (QPointF(inGame) * zoom).toPoint();
    }
    return {zoom == 1 ? &image : &zoomedPicture(data, zoom, deviceRatio), at};
}

// The layers a rectangle of the window shows: from the topmost opaque
// picture that covers it all (the backdrop, as a rule), or from the bottom
// over the window's own colour.
std::vector<Layer>::iterator firstShown(std::vector<Layer>& layers, const QRect& dirty, bool& covered)
{
    covered = false;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if (it->cover.contains(dirty)) {
            covered = true;
            return std::prev(it.base());
        }
    return layers.begin();
}

void drawLayer(QPainter& painter, Layer& layer, const QRect& dirty, double zoom)
{
    const QRect inside = layer.bounds.intersected(dirty);
    if (inside.isEmpty())
        return;
    switch (layer.kind) {
    case Layer::Kind::Picture:
    case Layer::Kind::Sprite:
    case Layer::Kind::Gliding:
        if (const Placed picture = placed(layer, zoom, painter.device()->devicePixelRatioF()); picture.image)
            drawPart(painter, picture.at, *picture.image, inside);
        break;
    case Layer::Kind::Label:
        painter.save();
        painter.scale(zoom, zoom);
        painter.setFont(layer.font);
        painter.setPen(ToQColor(static_cast<TLabel*>(layer.control)->Font().Color));
        painter.drawText(layer.lettered, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, layer.text);
        painter.restore();
        break;
    }
}

} // namespace

void FormWidget::paintEvent(QPaintEvent* event)
{
    if (PlatformSide::peer(form_)->styleWaiting && windowHandle() && windowHandle()->isExposed()) {
        PlatformSide::peer(form_)->styleWaiting = false;
        windowHandle()->setFlags(windowFlags());
    }
    QPainter painter(this);
    // On a scaled screen pictures are scaled smoothly, not pixel-doubled.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double zoom = form_->Zoom();
    std::vector<Layer> layers = layersOf(*form_, *PlatformSide::peer(form_)->motion);
    const QColor backdrop = palette().color(QPalette::Window);
    FormAim& aim = *PlatformSide::peer(form_)->aim;
    const QRect crosshair = aim.inPlay() ? aim.crosshairRect() : QRect();
    // Each rectangle of what changed is painted on its own, clipped to that
    // rectangle alone: the gliding drinks of a frame lie far apart, and a
    // rectangle is what the painter clips and copies fastest. What lies under
    // an opaque picture that covers the whole rectangle (the field's
    // backdrop, as a rule) is not drawn at all.
    for (const QRect& dirty : event->region()) {
        painter.setClipRect(dirty);
        bool covered = false;
        const auto first = firstShown(layers, dirty, covered);
        if (!covered)
            painter.fillRect(dirty, backdrop);
        for (auto it = first; it != layers.end(); ++it)
            drawLayer(painter, *it, dirty, zoom);
        if (crosshair.intersects(dirty))
            painter.drawImage(crosshair.topLeft(), aim.crosshair());
        drawCaptionBand(painter, *form_, dirty, backdrop);
    }
    PlatformSide::formPainted(form_);
}

namespace {

// A picture the frame copies by hand: 32-bit pixels, one to a window pixel.
bool copyable(const QImage& image)
{
    const QImage::Format format = image.format();
    return image.devicePixelRatio() == 1
        && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied
            || format == QImage::Format_ARGB32);
}

// Each of a premultiplied pixel's channels times alpha / 255, rounded as the
// painter rounds them, so that a copied frame and a painted one agree to the
// bit.
uint byteMul(uint pixel, uint alpha)
{
    uint redBlue = (pixel & 0xff00ff) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint alphaGreen = ((pixel >> 8) & 0xff00ff) * alpha;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return alphaGreen | redBlue;
}

// A premultiplied pixel laid over another.
uint over(uint source, uint target)
{
    const uint alpha = qAlpha(source);
    if (alpha == 255)
        return source;
    if (alpha == 0)
        return target;
    return source + byteMul(target, 255 - alpha);
}

// The part of a picture at `at` that falls into `inside`, laid over the
// window's pixels.
void copyPart(uchar* bits, qsizetype bytesPerLine, const QImage& picture, QPoint at, const QRect& inside)
{
    const QRect part = QRect(at, picture.size()).intersected(inside);
    if (part.isEmpty())
        return;
    const int width = part.width();
    for (int y = part.top(); y <= part.bottom(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(bits + y * bytesPerLine) + part.left();
        const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y - at.y())) + (part.left() - at.x());
        switch (picture.format()) {
        case QImage::Format_RGB32: std::memcpy(out, in, width * sizeof(QRgb)); break;
        case QImage::Format_ARGB32_Premultiplied:
            for (int x = 0; x < width; ++x)
                out[x] = over(in[x], out[x]);
            break;
        default:
            for (int x = 0; x < width; ++x)
                out[x] = over(qPremultiply(in[x]), out[x]);
            break;
        }
    }
}

// One step of a copied frame: a rectangle of the window filled with the
// window's colour (no image), or the part of a picture that falls into it.
struct Copy {
    QRect inside;
    const QImage* image = nullptr;
    QPoint at;
};

// The steps of a frame, bottom to top in each rectangle; false where a
// rectangle shows what only the painter draws: a label, the caption, a
// picture of another kind.
bool planFrame(
    std::vector<Layer>& layers, const QRegion& changed, const QRect& captionBand, double zoom, std::vector<Copy>& plan)
{
    for (const QRect& dirty : changed) {
        if (captionBand.intersects(dirty))
            return false;
        bool covered = false;
        const auto first = firstShown(layers, dirty, covered);
        if (!covered)
            plan.push_back({dirty, nullptr, QPoint()});
        for (auto it = first; it != layers.end(); ++it) {
            const QRect inside = it->bounds.intersected(dirty);
            if (inside.isEmpty())
                continue;
            if (it->kind == Layer::Kind::Label)
                return false;
            const Placed picture = placed(*it, zoom, 1);
            if (!picture.image)
                continue;
            if (!copyable(*picture.image))
                return false;
            plan.push_back({inside, picture.image, picture.at});
        }
    }
    return true;
}

} // namespace

// Frames of smooth motion are many and small: sixty a second, a few drinks'
// worth of pixels each. Laying those pictures over each other by hand, as the
// painter would, and showing the backing store at once spares the painter's
// and the repaint's set-up, which cost more than the pixels themselves.
bool FormWidget::copyFrame(const QRegion& changed)
{
    // Where the backing store is one plain image of the window's pixels: X11
    // and the tests' offscreen screen. Wayland's buffers, with the window's
    // own decoration around them, are left to Qt.
    static const bool plainStore = QGuiApplication::platformName() == QLatin1String("xcb")
        || QGuiApplication::platformName() == QLatin1String("offscreen");
    if (!plainStore)
        return false;
    QWindow* window = windowHandle();
    QBackingStore* store = backingStore();
    if (!window || !window->isExposed() || !store || devicePixelRatioF() != 1 || !isWindow())
        return false;
    const QColor backdrop = palette().color(QPalette::Window);
    if (backdrop.alpha() != 255)
        return false;
    const double zoom = form_->Zoom();
    const QRegion shown = changed.intersected(rect());
    // A button or a memo lies above every picture: Qt paints it after them.
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child);
            widget && !widget->isWindow() && widget->isVisible() && shown.intersects(widget->geometry()))
            return false;
    // The aim's crosshair is the painter's.
    if (const FormAim& aim = *PlatformSide::peer(form_)->aim; aim.drawn() && shown.intersects(aim.crosshairRect()))
        return false;
    std::vector<Layer> layers = layersOf(*form_, *PlatformSide::peer(form_)->motion);
    int left = 0, top = 0, width = 0, height = 0;
    PlatformSide::captionBand(form_, left, top, width, height);
    std::vector<Copy> plan;
    if (!planFrame(layers, shown, QRect(left, top, width, height), zoom, plan))
        return false;
    store->beginPaint(shown);
    auto* target = dynamic_cast<QImage*>(store->paintDevice());
    if (!target || target->devicePixelRatio() != 1 || !QRect(QPoint(), target->size()).contains(rect())
        || (target->format() != QImage::Format_RGB32 && target->format() != QImage::Format_ARGB32_Premultiplied)) {
        store->endPaint();
        return false;
    }
    uchar* bits = target->bits();
    const qsizetype bytesPerLine = target->bytesPerLine();
    const QRgb fill = backdrop.rgba();
    for (const Copy& step : plan) {
        if (step.image) {
            copyPart(bits, bytesPerLine, *step.image, step.at, step.inside);
            continue;
        }
        for (int y = step.inside.top(); y <= step.inside.bottom(); ++y)
            std::fill_n(
                reinterpret_cast<QRgb*>(bits + y * bytesPerLine) + step.inside.left(), step.inside.width(), fill);
    }
    store->endPaint();
    store->flush(shown, window);
    return true;
}
