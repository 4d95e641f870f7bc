// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The GDI drawing state of metafile playback, and its drawing with QPainter.
#include "MetafileCanvas.h"

#include "PictureDecoder.h"

#include <QFontMetricsF>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// The most states SaveDC keeps; beyond that a save is ignored.
constexpr size_t MaxSavedStates = 1024;
// A region of more rectangles than this is clipped to its bounds instead, and
// so is a clipping region that grows past it.
constexpr size_t MaxRegionRects = 4096;
// Height in pixels of the fonts that ask for "the default size".
constexpr double DefaultFontPixels = 16;
// A clipping path of more elements than this clips to its bounds instead.
constexpr int MaxClipPathElements = 4096;
// How much work the drawing of one picture may take, in pixels covered (see
// fillCost and strokeCost). A small file of many records, each covering a huge
// picture, one outline of a million wide segments, or a clipping region cut
// into thousands of pieces that every later record works through, would
// otherwise keep us busy for minutes or hours; past this, the picture is not
// valid.
constexpr double DrawingBudget = 2e9;
// What the steps that cost more than filling a pixel count, in pixels: a step
// of scan conversion (an edge in a row), a pixel of a wide outline, a pixel of
// a scaled bitmap, a character laid out.
constexpr double EdgeStepCost = 16;
constexpr double WideOutlineCost = 16;
constexpr double BitmapPixelCost = 4;
constexpr double CharacterCost = 4096;
// What a text call costs besides its characters: finding and measuring its font.
constexpr double TextCost = 65536;
// What a drawing call costs besides its pixels (setting the painter up and
// building the shape take some microseconds, as long as filling several
// thousand pixels), and a bitmap decoded from the file besides its pixels.
constexpr double CallCost = 16384;
// What a clipping step costs, and each rectangle of a clipping region each time
// the region is combined with another, moved or handed to the painter.
constexpr double ClipStepCost = 1024;
constexpr double ClipRectCost = 64;
// What a pixel of a bitmap decoded from the file costs: making the image,
// reading it and converting it for drawing.
constexpr double DibPixelCost = 16;
// What an element of a clipping path costs, cut to the picture and made a region.
constexpr double ClipPathElementCost = 4096;

bool isFinite(const QTransform& t)
{
    return std::isfinite(t.m11()) && std::isfinite(t.m12()) && std::isfinite(t.m21()) && std::isfinite(t.m22())
        && std::isfinite(t.dx()) && std::isfinite(t.dy());
}

double xScale(const QTransform& t)
{
    return std::hypot(t.m11(), t.m12());
}

double yScale(const QTransform& t)
{
    return std::hypot(t.m21(), t.m22());
}

Qt::BrushStyle hatchStyle(int hatch)
{
    switch (hatch) {
    case 0: return Qt::HorPattern;
    case 1: return Qt::VerPattern;
    case 2: return Qt::FDiagPattern;
    case 3: return Qt::BDiagPattern;
    case 4: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
    }
}

} // namespace

bool StockObject(uint32_t index, GdiObject& object)
{
    object = GdiObject();
    const int grey[] = {0xFF, 0xC0, 0x80, 0x40, 0x00};
    const uint32_t which = index & 0x7FFFFFFF;
    if (which <= 4 || which == 18) { // the brushes, and DC_BRUSH
        object.kind = GdiObject::Brush;
        const int g = which == 18 ? 0xFF : grey[which];
        object.brush.color = QColor(g, g, g);
    } else if (which == 5) {
        object.kind = GdiObject::Brush;
        object.brush.style = Gdi::BS_NULL;
    } else if (which == 6 || which == 7 || which == 19) { // the pens, and DC_PEN
        object.kind = GdiObject::Pen;
        object.pen.color = which == 6 ? Qt::white : Qt::black;
    } else if (which == 8) {
        object.kind = GdiObject::Pen;
        object.pen.style = Gdi::PS_NULL;
    } else if ((which >= 10 && which <= 14) || which == 16 || which == 17) {
        object.kind = GdiObject::Font;
    } else if (which == 15) {
        object.kind = GdiObject::Other; // the default palette
    } else {
        return false;
    }
    return true;
}

MetafileCanvas::MetafileCanvas(QImage& image, const QTransform& deviceToImage, QPointF devicePixelsPerMm)
    : image_(image), painter_(&image), deviceToImage_(deviceToImage), pixelsPerMm_(devicePixelsPerMm)
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

void MetafileCanvas::save()
{
    if (saved_.size() < MaxSavedStates)
        saved_.push_back(dc_);
}

void MetafileCanvas::restore(int which)
{
    const long long count = static_cast<long long>(saved_.size());
    const long long keep = which < 0 ? count + which : static_cast<long long>(which) - 1;
    if (which == 0 || keep < 0 || keep >= count)
        return; // GDI refuses such a restore and keeps the state
    dc_ = saved_[static_cast<size_t>(keep)];
    saved_.resize(static_cast<size_t>(keep));
}

void MetafileCanvas::select(const GdiObject& object)
{
    switch (object.kind) {
    case GdiObject::Pen: dc_.pen = object.pen; break;
    case GdiObject::Brush: dc_.brush = object.brush; break;
    case GdiObject::Font: dc_.font = object.font; break;
    default: break;
    }
}

QTransform MetafileCanvas::pageTransform() const
{
    double sx = 1, sy = 1;
    double unitMm = 0; // the fixed mapping modes: millimetres per logical unit
    switch (dc_.mapMode) {
    case Gdi::MM_LOMETRIC: unitMm = 0.1; break;
    case Gdi::MM_HIMETRIC: unitMm = 0.01; break;
    case Gdi::MM_LOENGLISH: unitMm = 0.254; break;
    case Gdi::MM_HIENGLISH: unitMm = 0.0254; break;
    case Gdi::MM_TWIPS: unitMm = 25.4 / 1440; break;
    default: break;
    }
    if (unitMm > 0) {
        sx = unitMm * pixelsPerMm_.x();
        sy = -unitMm * pixelsPerMm_.y(); // y upwards
    } else if (dc_.mapMode == Gdi::MM_ISOTROPIC || dc_.mapMode == Gdi::MM_ANISOTROPIC) {
        sx = dc_.viewportExt.x() / dc_.windowExt.x();
        sy = dc_.viewportExt.y() / dc_.windowExt.y();
        if (dc_.mapMode == Gdi::MM_ISOTROPIC) {
            const double s = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
    }
    return QTransform(
        sx, 0, 0, sy, dc_.viewportOrg.x() - dc_.windowOrg.x() * sx, dc_.viewportOrg.y() - dc_.windowOrg.y() * sy);
}

QTransform MetafileCanvas::toImage() const
{
    return dc_.world * pageTransform() * deviceToImage_;
}

// Clipping is never switched off: with Qt 6.4, drawing text with clipping off
// and then clipping to a region with a hole left the next image unclipped.
// Unclipped drawing gets the whole image as its region.
QRegion MetafileCanvas::clipRegion() const
{
    return dc_.clipped ? dc_.clip : QRegion(image_.rect());
}

void MetafileCanvas::applyClip()
{
    const QRegion region = clipRegion();
    spend(ClipRectCost * region.rectCount());
    painter_.resetTransform();
    painter_.setClipRegion(region);
}

QRect MetafileCanvas::pixelsOf(const QRectF& area) const
{
    const QRectF cut = area.normalized() & QRectF(image_.rect()).adjusted(-1, -1, 1, 1);
    if (!std::isfinite(cut.left()) || !std::isfinite(cut.top()) || !std::isfinite(cut.width())
        || !std::isfinite(cut.height()) || cut.isEmpty())
        return QRect();
    return cut.toAlignedRect();
}

void MetafileCanvas::spend(double pixels)
{
    spent_ += std::isfinite(pixels) ? pixels + 1 : DrawingBudget + 1;
    if (spent_ > DrawingBudget)
        MetafileInvalid();
}

double MetafileCanvas::areaOf(const QRectF& area) const
{
    const QRect pixels = pixelsOf(area);
    return double(pixels.width()) * pixels.height();
}

// Filling costs the pixels covered and, for the scan conversion, a step per
// edge and row.
double MetafileCanvas::fillCost(const QPainterPath& path, const QTransform& t) const
{
    const QRectF bounds = t.mapRect(path.controlPointRect());
    return areaOf(bounds) + EdgeStepCost * path.elementCount() * std::min(bounds.height(), double(image_.height()));
}

// Stroking costs each segment's length on the picture times the pen's width;
// a wide pen's outline is built and filled, which costs more than a thin line.
double MetafileCanvas::strokeCost(const QPainterPath& path, const QTransform& t, double width) const
{
    const double longest = std::hypot(image_.width(), image_.height()) + 2 * width;
    double cost = 0;
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p = t.map(QPointF(e.x, e.y));
        if (!e.isMoveTo())
            cost += std::min(QLineF(last, p).length(), longest) * width;
        last = p;
    }
    return width > 1.5 ? cost * WideOutlineCost : cost;
}

DibWork MetafileCanvas::bitmapWork()
{
    return [this](long long pixels) { spend(CallCost + DibPixelCost * double(pixels)); };
}

bool MetafileCanvas::prepare()
{
    spend(CallCost);
    const QTransform t = toImage();
    if (!isFinite(t) || !t.isInvertible())
        return false;
    applyClip();
    painter_.setTransform(t);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return true;
}

QPen MetafileCanvas::qPen(const QTransform& t) const
{
    const GdiPen& gdi = dc_.pen;
    if (gdi.style == Gdi::PS_NULL)
        return QPen(Qt::NoPen);
    const double scale = (xScale(t) + yScale(t)) / 2;
    const double width = std::clamp(gdi.width * scale, 1.0, double(MaxPictureSide));
    QPen pen(gdi.color, width);
    pen.setCosmetic(true);
    switch (gdi.style) {
    case Gdi::PS_DASH: pen.setStyle(Qt::DashLine); break;
    case Gdi::PS_DOT: pen.setStyle(Qt::DotLine); break;
    case Gdi::PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case Gdi::PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
    default: break;
    }
    if (width < 1.5) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    }
    switch (gdi.flags & 0xF00) {
    case 0x100: pen.setCapStyle(Qt::SquareCap); break;
    case 0x200: pen.setCapStyle(Qt::FlatCap); break;
    default: pen.setCapStyle(Qt::RoundCap); break;
    }
    switch (gdi.flags & 0xF000) {
    case 0x1000: pen.setJoinStyle(Qt::BevelJoin); break;
    case 0x2000: pen.setJoinStyle(Qt::MiterJoin); break;
    default: pen.setJoinStyle(Qt::RoundJoin); break;
    }
    return pen;
}

QBrush MetafileCanvas::qBrush(const GdiBrush& gdi, const QTransform& t) const
{
    QBrush brush;
    switch (gdi.style) {
    case Gdi::BS_NULL: return QBrush(Qt::NoBrush);
    case Gdi::BS_HATCHED: brush = QBrush(gdi.color, hatchStyle(gdi.hatch)); break;
    case Gdi::BS_PATTERN:
    case Gdi::BS_DIBPATTERN:
    case Gdi::BS_DIBPATTERNPT:
        if (gdi.pattern.isNull())
            return QBrush(Qt::gray);
        brush = QBrush(gdi.pattern);
        break;
    default: return QBrush(gdi.color);
    }
    // GDI lays patterns out in device pixels, not in logical units.
    brush.setTransform(t.inverted());
    return brush;
}

Qt::FillRule MetafileCanvas::fillRule() const
{
    return dc_.polyFillMode == Gdi::WINDING ? Qt::WindingFill : Qt::OddEvenFill;
}

void MetafileCanvas::fillWith(const QPainterPath& path, const GdiBrush& brush)
{
    if (brush.style == Gdi::BS_NULL)
        return;
    const QTransform t = painter_.transform();
    if (brush.style == Gdi::BS_HATCHED && dc_.bkMode == Gdi::OPAQUE)
        painter_.fillPath(path, dc_.bkColor);
    painter_.fillPath(path, qBrush(brush, t));
}

void MetafileCanvas::draw(const QPainterPath& path, bool fill, bool stroke)
{
    if (path.isEmpty() || !prepare())
        return;
    const QTransform t = painter_.transform();
    if (fill) {
        spend(fillCost(path, t));
        QPainterPath filled = path;
        filled.setFillRule(fillRule());
        fillWith(filled, dc_.brush);
    }
    if (stroke) {
        QPen pen = qPen(t);
        if (pen.style() == Qt::NoPen)
            return;
        spend(strokeCost(path, t, pen.widthF()));
        // A dashed outline far larger than the picture would be cut into
        // millions of dashes: draw it solid.
        const QRectF bounds = t.mapRect(path.controlPointRect());
        if (pen.style() != Qt::SolidLine && bounds.width() + bounds.height() > 8.0 * (image_.width() + image_.height()))
            pen.setStyle(Qt::SolidLine);
        painter_.strokePath(path, pen);
    }
}

void MetafileCanvas::shape(const QPainterPath& path, bool closed)
{
    if (pathOpen_)
        path_.addPath(path);
    else
        draw(path, closed, true);
}

// Continues the current figure: ArcTo, LineTo, PolylineTo and friends.
void MetafileCanvas::extend(const QPainterPath& path)
{
    if (!pathOpen_)
        draw(path, false, true);
    else if (path_.isEmpty())
        path_.addPath(path);
    else
        path_.connectPath(path);
    if (!path.isEmpty())
        dc_.position = path.currentPosition();
}

void MetafileCanvas::moveTo(QPointF p)
{
    dc_.position = p;
    if (pathOpen_)
        path_.moveTo(p);
}

void MetafileCanvas::lineTo(QPointF p)
{
    QPainterPath line(dc_.position);
    line.lineTo(p);
    extend(line);
}

void MetafileCanvas::rectangle(const QRectF& box)
{
    QPainterPath path;
    path.addRect(box.normalized());
    shape(path, true);
}

void MetafileCanvas::roundRect(const QRectF& box, QSizeF corner)
{
    QPainterPath path;
    path.addRoundedRect(box.normalized(), std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
    shape(path, true);
}

void MetafileCanvas::ellipse(const QRectF& box)
{
    QPainterPath path;
    path.addEllipse(box.normalized());
    shape(path, true);
}

// GDI gives an arc by its ellipse's box and two points whose rays from the
// centre mark the ends. Qt's angles run counter-clockwise on the screen, as
// GDI's do by default, and name a point of the ellipse by its parameter, so a
// ray's angle is converted with the ellipse's proportions.
QPainterPath MetafileCanvas::arcPath(
    Gdi::ArcKind kind, const QRectF& box, QPointF start, QPointF end, bool fromCurrent) const
{
    QPainterPath path;
    const QRectF r = box.normalized();
    if (r.width() <= 0 || r.height() <= 0)
        return path;
    const QPointF c = r.center();
    const auto angleOf = [&](QPointF p) {
        return qRadiansToDegrees(std::atan2(-(p.y() - c.y()) * r.width(), (p.x() - c.x()) * r.height()));
    };
    const double first = angleOf(start);
    double sweep = angleOf(end) - first;
    if (dc_.clockwise) {
        while (sweep >= 0)
            sweep -= 360;
    } else {
        while (sweep <= 0)
            sweep += 360;
    }
    if (kind == Gdi::Pie) {
        path.moveTo(c);
        path.arcTo(r, first, sweep);
        path.closeSubpath();
        return path;
    }
    if (fromCurrent)
        path.moveTo(dc_.position);
    else
        path.arcMoveTo(r, first);
    path.arcTo(r, first, sweep);
    if (kind == Gdi::Chord)
        path.closeSubpath();
    return path;
}

void MetafileCanvas::arc(Gdi::ArcKind kind, const QRectF& box, QPointF start, QPointF end)
{
    shape(arcPath(kind, box, start, end, false), kind != Gdi::Arc);
}

void MetafileCanvas::arcTo(const QRectF& box, QPointF start, QPointF end)
{
    extend(arcPath(Gdi::Arc, box, start, end, true));
}

void MetafileCanvas::angleArc(QPointF centre, double radius, double startDegrees, double sweepDegrees)
{
    if (!std::isfinite(startDegrees) || !std::isfinite(sweepDegrees))
        return;
    QPainterPath path(dc_.position);
    path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), startDegrees,
        std::clamp(sweepDegrees, -3600.0, 3600.0));
    extend(path);
}

void MetafileCanvas::polygon(const QPolygonF& points)
{
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    shape(path, true);
}

void MetafileCanvas::polyline(const QPolygonF& points)
{
    if (points.size() < 2)
        return;
    QPainterPath path;
    path.addPolygon(points);
    shape(path, false);
}

void MetafileCanvas::polylineTo(const QPolygonF& points)
{
    QPainterPath path(dc_.position);
    for (const QPointF& p : points)
        path.lineTo(p);
    extend(path);
}

void MetafileCanvas::polyPolygon(const std::vector<QPolygonF>& polygons)
{
    QPainterPath path;
    for (const QPolygonF& points : polygons) {
        path.addPolygon(points);
        path.closeSubpath();
    }
    shape(path, true);
}

void MetafileCanvas::polyPolyline(const std::vector<QPolygonF>& lines)
{
    QPainterPath path;
    for (const QPolygonF& points : lines)
        path.addPolygon(points);
    shape(path, false);
}

void MetafileCanvas::polyBezier(const QPolygonF& points)
{
    if (points.size() < 4)
        return;
    QPainterPath path(points[0]);
    for (qsizetype i = 1; i + 2 < points.size(); i += 3)
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    shape(path, false);
}

void MetafileCanvas::polyBezierTo(const QPolygonF& points)
{
    QPainterPath path(dc_.position);
    for (qsizetype i = 0; i + 2 < points.size(); i += 3)
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    extend(path);
}

void MetafileCanvas::polyDraw(const QPolygonF& points, const std::vector<uint8_t>& types)
{
    QPainterPath path(dc_.position);
    const qsizetype count = std::min(points.size(), static_cast<qsizetype>(types.size()));
    for (qsizetype i = 0; i < count; ++i) {
        const int type = types[static_cast<size_t>(i)] & 6;
        if (type == 6) {
            path.moveTo(points[i]);
        } else if (type == 4 && i + 2 < count) {
            path.cubicTo(points[i], points[i + 1], points[i + 2]);
            i += 2;
        } else {
            path.lineTo(points[i]);
        }
        if (types[static_cast<size_t>(i)] & 1)
            path.closeSubpath();
    }
    extend(path);
}

void MetafileCanvas::setPixel(QPointF p, const QColor& color)
{
    if (!prepare())
        return;
    const QPointF d = painter_.transform().map(p);
    painter_.resetTransform();
    painter_.fillRect(QRectF(std::floor(d.x()), std::floor(d.y()), 1, 1), color);
}

void MetafileCanvas::fillRegion(const std::vector<QRectF>& rects, const GdiBrush& brush)
{
    QPainterPath path;
    for (const QRectF& r : rects)
        path.addRect(r.normalized());
    if (path.isEmpty() || !prepare())
        return;
    spend(fillCost(path, painter_.transform()));
    fillWith(path, brush);
}

void MetafileCanvas::text(
    QPointF reference, const QString& text, unsigned options, const QRectF* box, const std::vector<double>& dx)
{
    if (!prepare())
        return;
    const QTransform t = painter_.transform();
    if (box && (options & Gdi::ETO_OPAQUE)) {
        spend(areaOf(t.mapRect(box->normalized())));
        painter_.fillRect(box->normalized(), dc_.bkColor);
    }
    if (box && (options & Gdi::ETO_CLIPPED)) {
        const QRegion region = clipRegion();
        spend(ClipRectCost * region.rectCount());
        painter_.resetTransform();
        painter_.setClipRegion(region & QRegion(pixelsOf(t.mapRect(box->normalized()))));
    }
    if (text.isEmpty() || (options & Gdi::ETO_GLYPH_INDEX))
        return; // glyph numbers of a font we do not have

    const GdiFont& gdi = dc_.font;
    QFont font(gdi.face);
    font.setWeight(static_cast<QFont::Weight>(gdi.weight <= 0 ? 400 : std::clamp(gdi.weight, 1, 1000)));
    font.setItalic(gdi.italic);
    font.setUnderline(gdi.underline);
    font.setStrikeOut(gdi.strikeOut);
    double pixels = gdi.height == 0 ? DefaultFontPixels : std::abs(gdi.height) * yScale(t);
    pixels = std::clamp(pixels, 1.0, double(MaxPictureSide));
    font.setPixelSize(std::max(1, qRound(pixels)));
    if (gdi.height > 0) {
        // A positive height is the whole cell, internal leading included.
        const double cell = QFontMetricsF(font, &image_).height();
        if (cell > 0)
            font.setPixelSize(std::max(1, qRound(pixels * pixels / cell)));
    }
    const QFontMetricsF metrics(font, &image_);

    const double sx = xScale(t);
    const bool spaced = !dx.empty() && dx.size() >= static_cast<size_t>(text.size());
    std::vector<double> offsets;
    double width = 0;
    if (spaced) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            offsets.push_back(width);
            width += dx[static_cast<size_t>(i)] * sx;
        }
    } else {
        width = metrics.horizontalAdvance(text);
    }

    const bool updateCp = dc_.textAlign & Gdi::TA_UPDATECP;
    const QPointF origin = t.map(updateCp ? dc_.position : reference);
    double x = 0;
    if ((dc_.textAlign & Gdi::TA_CENTER) == Gdi::TA_CENTER)
        x = -width / 2;
    else if (dc_.textAlign & Gdi::TA_RIGHT)
        x = -width;
    double y = metrics.ascent();
    if ((dc_.textAlign & Gdi::TA_BASELINE) == Gdi::TA_BASELINE)
        y = 0;
    else if (dc_.textAlign & Gdi::TA_BOTTOM)
        y = -metrics.descent();

    QTransform placement;
    placement.translate(origin.x(), origin.y());
    placement.rotate(-gdi.escapement / 10.0);
    const QRectF cell(x, y - metrics.ascent(), width, metrics.ascent() + metrics.descent());
    spend(TextCost + areaOf(placement.mapRect(cell)) + CharacterCost * text.size());
    painter_.setTransform(placement);
    if (dc_.bkMode == Gdi::OPAQUE)
        painter_.fillRect(cell, dc_.bkColor);
    painter_.setFont(font);
    painter_.setPen(dc_.textColor);
    if (spaced) {
        for (qsizetype i = 0; i < text.size(); ++i)
            painter_.drawText(QPointF(x + offsets[static_cast<size_t>(i)], y), QString(text[i]));
    } else {
        painter_.drawText(QPointF(x, y), text);
    }
    if (updateCp && (dc_.textAlign & Gdi::TA_CENTER) == 0 && sx > 0)
        dc_.position.rx() += width / sx;
}

void MetafileCanvas::bitmap(const QRectF& destination, const QImage& image, QRectF source, uint32_t rop)
{
    if (image.isNull() || !prepare())
        return;
    const QTransform t = painter_.transform();
    const QPointF a = t.map(destination.topLeft());
    const QPointF b = t.map(destination.bottomRight());
    const bool flipX = (b.x() < a.x()) != (source.width() < 0);
    const bool flipY = (b.y() < a.y()) != (source.height() < 0);
    const QRect from = (source.normalized() & QRectF(image.rect())).toAlignedRect();
    const QRectF target = QRectF(a, b).normalized();
    // Only the part of the target that lies on the image is drawn, from the
    // matching part of the bitmap: a target far larger than the image costs nothing.
    const QRectF visible = target & QRectF(pixelsOf(target));
    if (from.isEmpty() || visible.isEmpty())
        return;
    spend(BitmapPixelCost * areaOf(visible));
    QImage part = from == image.rect() ? image : image.copy(from);
    if (flipX || flipY)
        part = part.mirrored(flipX, flipY);
    const double sx = part.width() / target.width();
    const double sy = part.height() / target.height();
    const QRectF partShown((visible.left() - target.left()) * sx, (visible.top() - target.top()) * sy,
        visible.width() * sx, visible.height() * sy);
    switch (rop) {
    case Gdi::SRCAND: painter_.setCompositionMode(QPainter::CompositionMode_Multiply); break;
    case Gdi::SRCPAINT: painter_.setCompositionMode(QPainter::CompositionMode_Lighten); break;
    case Gdi::SRCINVERT: painter_.setCompositionMode(QPainter::CompositionMode_Difference); break;
    case Gdi::NOTSRCCOPY: part.invertPixels(); break;
    default: break;
    }
    painter_.resetTransform();
    painter_.drawImage(visible, part, partShown);
}

void MetafileCanvas::patBlt(const QRectF& destination, uint32_t rop)
{
    QPainterPath path;
    path.addRect(destination.normalized());
    if (!prepare())
        return;
    spend(areaOf(painter_.transform().mapRect(destination)));
    if (rop == Gdi::PATCOPY)
        fillWith(path, dc_.brush);
    else if (rop == Gdi::BLACKNESS)
        painter_.fillPath(path, Qt::black);
    else if (rop == Gdi::WHITENESS)
        painter_.fillPath(path, Qt::white);
}

void MetafileCanvas::beginPath()
{
    pathOpen_ = true;
    path_ = QPainterPath();
}

void MetafileCanvas::abortPath()
{
    pathOpen_ = false;
    path_ = QPainterPath();
}

void MetafileCanvas::closeFigure()
{
    if (pathOpen_)
        path_.closeSubpath();
}

void MetafileCanvas::fillPath()
{
    const QPainterPath path = path_;
    abortPath();
    draw(path, true, false);
}

void MetafileCanvas::strokePath()
{
    const QPainterPath path = path_;
    abortPath();
    draw(path, false, true);
}

void MetafileCanvas::strokeAndFillPath()
{
    const QPainterPath path = path_;
    abortPath();
    draw(path, true, true);
}

void MetafileCanvas::selectClipPath(int mode)
{
    const QTransform t = toImage();
    QPainterPath path = path_;
    abortPath();
    if (!isFinite(t))
        return;
    path.setFillRule(fillRule());
    const QPainterPath mapped = t.map(path);
    spend(ClipStepCost);
    if (mapped.elementCount() > MaxClipPathElements) {
        combineClip(QRegion(pixelsOf(mapped.controlPointRect())), mode);
        return;
    }
    // Cut to the image first: a region is built row by row, and a path far
    // larger than the image would make one of millions of rows.
    spend(ClipPathElementCost * mapped.elementCount());
    QPainterPath image;
    image.addRect(QRectF(image_.rect()).adjusted(-1, -1, 1, 1));
    const QPainterPath inside = mapped.intersected(image);
    spend(fillCost(inside, QTransform()));
    combineClip(QRegion(inside.toFillPolygon().toPolygon(), inside.fillRule()), mode);
}

void MetafileCanvas::combineClip(const QRegion& region, int mode)
{
    const QRegion current = clipRegion();
    spend(ClipStepCost + ClipRectCost * (current.rectCount() + region.rectCount()));
    switch (mode) {
    case Gdi::RGN_AND: dc_.clip = current & region; break;
    case Gdi::RGN_OR: dc_.clip = current | region; break;
    case Gdi::RGN_XOR: dc_.clip = current ^ region; break;
    case Gdi::RGN_DIFF: dc_.clip = current - region; break;
    case Gdi::RGN_COPY: dc_.clip = region; break;
    default: return;
    }
    if (static_cast<size_t>(dc_.clip.rectCount()) > MaxRegionRects)
        dc_.clip = QRegion(dc_.clip.boundingRect());
    dc_.clipped = true;
}

void MetafileCanvas::intersectClip(const QRectF& box)
{
    const QTransform t = toImage();
    if (isFinite(t))
        combineClip(QRegion(pixelsOf(t.mapRect(box.normalized()))), Gdi::RGN_AND);
}

void MetafileCanvas::excludeClip(const QRectF& box)
{
    const QTransform t = toImage();
    if (isFinite(t))
        combineClip(QRegion(pixelsOf(t.mapRect(box.normalized()))), Gdi::RGN_DIFF);
}

void MetafileCanvas::offsetClip(QPointF offset)
{
    const QTransform t = toImage();
    const QPointF d = t.map(offset) - t.map(QPointF(0, 0));
    if (dc_.clipped && std::isfinite(d.x()) && std::isfinite(d.y()) && std::abs(d.x()) < 1e6 && std::abs(d.y()) < 1e6) {
        spend(ClipStepCost + ClipRectCost * dc_.clip.rectCount());
        dc_.clip.translate(qRound(d.x()), qRound(d.y()));
    }
}

void MetafileCanvas::selectClipRegion(const std::vector<QRectF>& deviceRects, int mode)
{
    if (mode == Gdi::RGN_COPY && deviceRects.empty()) {
        dc_.clipped = false;
        dc_.clip = QRegion();
        return;
    }
    QRegion mapped;
    if (deviceRects.size() > MaxRegionRects) {
        QRectF bounds;
        for (const QRectF& r : deviceRects)
            bounds |= r.normalized();
        mapped = QRegion(pixelsOf(deviceToImage_.mapRect(bounds)));
    } else {
        for (const QRectF& r : deviceRects) {
            spend(ClipRectCost * (mapped.rectCount() + 1));
            mapped |= QRegion(pixelsOf(deviceToImage_.mapRect(r.normalized())));
        }
    }
    combineClip(mapped, mode);
}
