// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the window paints its graphic controls: the pictures, the sprites (where
// they glide, at their place of the moment), the labels and, in full screen,
// the caption. A paint is cut into the rectangles of what changed, and each
// rectangle draws only what shows in it.
#include "Form.h"

#include "Peers.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <QtMath>

#include <algorithm>
#include <vector>

namespace {

// The picture scaled for the zoom and the screen, made once per picture and scale.
const QPixmap& zoomedPicture(PictureData& data, double zoom, qreal deviceRatio)
{
    const double scale = zoom * deviceRatio;
    if (data.zoomedFrom != data.image.cacheKey() || data.zoomedScale != scale || data.zoomed.isNull()) {
        const QSize size(
            std::max(qRound(data.image.width() * scale), 1), std::max(qRound(data.image.height() * scale), 1));
        data.zoomed = QPixmap::fromImage(data.image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        data.zoomed.setDevicePixelRatio(deviceRatio);
        data.zoomedFrom = data.image.cacheKey();
        data.zoomedScale = scale;
    }
    return data.zoomed;
}

// The part of a picture that falls into the rectangle being painted, copied
// as it is: the painter then neither walks the rest of the picture nor scales.
void drawPart(QPainter& painter, QPoint at, const QPixmap& picture, const QRect& dirty)
{
    const qreal ratio = picture.devicePixelRatio();
    const QRect placed(at, (QSizeF(picture.size()) / ratio).toSize());
    const QRect part = placed.intersected(dirty);
    if (part.isEmpty())
        return;
    if (ratio == 1) {
        painter.drawPixmap(part.topLeft(), picture, part.translated(-at));
        return;
    }
    const QRectF source(QPointF(part.topLeft() - at) * ratio, QSizeF(part.size()) * ratio);
    painter.drawPixmap(QRectF(part), picture, source);
}

void drawPart(QPainter& painter, QPoint at, const QImage& picture, const QRect& dirty)
{
    const QRect part = QRect(at, picture.size()).intersected(dirty);
    if (!part.isEmpty())
        painter.drawImage(part.topLeft(), picture, part.translated(-at));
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

// A picture or a sprite at its place, cut to its control.
void drawPicture(
    QPainter& painter, const TControl& control, PictureData& data, bool centred, const QRect& inside, double zoom)
{
    const QImage& image = data.picture(); // a waiting JPEG is decoded now
    if (image.isNull())
        return;
    const QPoint at = pictureAt(control, data, centred);
    if (zoom == 1)
        drawPart(painter, at, image, inside);
    else
        drawPart(painter, (QPointF(at) * zoom).toPoint(),
            zoomedPicture(data, zoom, painter.device()->devicePixelRatioF()), inside);
}

// A sprite between two places, drawn at its place of the moment: whole
// window pixels, so that it does not blur as it slides.
void drawGliding(QPainter& painter, PictureData& data, const QRect& drawn, const QRect& inside, double zoom)
{
    const QImage& image = data.picture();
    if (image.isNull())
        return;
    // A GIF frame smaller than its sprite lies where the file puts it.
    const QPoint at = drawn.topLeft() + QPoint(qRound(data.imageAt.x() * zoom), qRound(data.imageAt.y() * zoom));
    if (zoom == 1)
        drawPart(painter, at, image, inside);
    else
        drawPart(painter, at, zoomedPicture(data, zoom, painter.device()->devicePixelRatioF()), inside);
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

void drawLayer(QPainter& painter, Layer& layer, const QRect& dirty, double zoom)
{
    const QRect inside = layer.bounds.intersected(dirty);
    if (inside.isEmpty())
        return;
    switch (layer.kind) {
    case Layer::Kind::Picture:
        drawPicture(painter, *layer.control, *layer.data, static_cast<TImage*>(layer.control)->Center, inside, zoom);
        break;
    case Layer::Kind::Sprite: drawPicture(painter, *layer.control, *layer.data, false, inside, zoom); break;
    case Layer::Kind::Gliding: drawGliding(painter, *layer.data, layer.bounds, inside, zoom); break;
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
    // Each rectangle of what changed is painted on its own, clipped to that
    // rectangle alone: the gliding drinks of a frame lie far apart, and a
    // rectangle is what the painter clips and copies fastest. What lies under
    // an opaque picture that covers the whole rectangle (the field's
    // backdrop, as a rule) is not drawn at all.
    for (const QRect& dirty : event->region()) {
        painter.setClipRect(dirty);
        auto first = layers.begin();
        bool covered = false;
        for (auto it = layers.rbegin(); it != layers.rend() && !covered; ++it)
            if (it->cover.contains(dirty)) {
                first = std::prev(it.base());
                covered = true;
            }
        if (!covered)
            painter.fillRect(dirty, backdrop);
        for (auto it = first; it != layers.end(); ++it)
            drawLayer(painter, *it, dirty, zoom);
        drawCaptionBand(painter, *form_, dirty, backdrop);
    }
    PlatformSide::formPainted(form_);
}
