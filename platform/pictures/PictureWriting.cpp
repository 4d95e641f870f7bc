// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Words over a picture. The words are laid out as outlines in Comic Neue bold
// and drawn in the picture's pixels: painted (a glow, an outline, a fill from
// top to bottom) or in chalk (the outline roughened, the strokes grainy,
// a little dust around them). The grain comes from a hash of the pixel's
// place, not from the game's random numbers, so the same words always look
// the same and the game's draws are left alone.
#include "PictureWriting.h"

#include "Peers.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

QFont writingFont(int size, int letterSpacing)
{
    QFont font(QStringLiteral("Comic Neue"));
    font.setBold(true);
    font.setPixelSize(std::max(size, 1));
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The width the line takes, without the spacing after its last letter.
double lineWidth(const QString& line, int size, int letterSpacing)
{
    return QFontMetricsF(writingFont(size, letterSpacing)).horizontalAdvance(line) - letterSpacing;
}

int sizeThatFits(const QString& line, const TWriting& writing, int most)
{
    int size = most;
    while (size > 4 && lineWidth(line, size, writing.LetterSpacing) > writing.Width)
        --size;
    return size;
}

struct Fitted {
    QStringList lines;
    int size = 0;
};

// One line as large as fits; two, split at the space nearest the middle,
// where one would shrink below three fifths of the size and two fit larger.
Fitted fit(const QString& text, const TWriting& writing)
{
    const Fitted one{{text}, sizeThatFits(text, writing, writing.Size)};
    if (one.size * 5 >= writing.Size * 3)
        return one;
    const qsizetype middle = text.size() / 2;
    qsizetype split = -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u' ' && (split < 0 || std::abs(i - middle) < std::abs(split - middle)))
            split = i;
    if (split <= 0 || split >= text.size() - 1)
        return one;
    const QStringList lines{text.left(split).trimmed(), text.mid(split + 1).trimmed()};
    const int most = std::min(writing.Size, static_cast<int>(writing.Height / 2.1));
    const int size = std::min(sizeThatFits(lines[0], writing, most), sizeThatFits(lines[1], writing, most));
    return size > one.size ? Fitted{lines, size} : one;
}

// The outlines of the words, centred about the writing's middle.
QPainterPath wordsPath(const TWriting& writing)
{
    QString text = ToQString(writing.Text);
    if (writing.Capitals)
        text = text.toUpper();
    const Fitted fitted = fit(text, writing);
    const double middle = writing.Baseline - 0.35 * writing.Size;
    const double lineStep = 1.1 * fitted.size;
    const double count = static_cast<double>(fitted.lines.size());
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (qsizetype i = 0; i < fitted.lines.size(); ++i) {
        QPainterPath line;
        line.addText(0, 0, writingFont(fitted.size, writing.LetterSpacing), fitted.lines[i]);
        const double width = lineWidth(fitted.lines[i], fitted.size, writing.LetterSpacing);
        const double baseline = middle + 0.35 * fitted.size + (static_cast<double>(i) - (count - 1) / 2) * lineStep;
        path.addPath(line.translated(writing.CenterX - width / 2, baseline));
    }
    if (writing.Tilt != 0) {
        QTransform tilt;
        tilt.translate(writing.CenterX, middle);
        tilt.rotate(writing.Tilt);
        tilt.translate(-writing.CenterX, -middle);
        path = tilt.map(path);
    }
    return path;
}

// A number in [0, 1) for a place: the same place, the same number.
double hashed(int x, int y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

// Smooth noise in [0, 1): the hashed corners of a cell blended across it.
double smoothNoise(double x, double y, uint32_t seed)
{
    const int cx = static_cast<int>(std::floor(x));
    const int cy = static_cast<int>(std::floor(y));
    const double fx = x - cx, fy = y - cy;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = hashed(cx, cy, seed) * (1 - sx) + hashed(cx + 1, cy, seed) * sx;
    const double bottom = hashed(cx, cy + 1, seed) * (1 - sx) + hashed(cx + 1, cy + 1, seed) * sx;
    return top * (1 - sy) + bottom * sy;
}

// Three box blurs, near enough a Gaussian of the radius, on premultiplied
// pixels or an alpha mask.
void blur(QImage& image, int radius)
{
    if (radius < 1)
        return;
    const int channels = image.format() == QImage::Format_Alpha8 ? 1 : 4;
    const int w = image.width(), h = image.height();
    std::vector<int> line;
    auto pass = [&](bool across) {
        const int length = across ? w : h, lines = across ? h : w;
        line.assign(static_cast<size_t>(length * channels), 0);
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) {
                return across ? image.scanLine(l) + i * channels : image.scanLine(i) + l * channels;
            };
            for (int i = 0; i < length; ++i)
                for (int c = 0; c < channels; ++c)
                    line[static_cast<size_t>(i * channels + c)] = at(i)[c];
            for (int c = 0; c < channels; ++c) {
                int sum = 0;
                for (int i = -radius; i <= radius; ++i)
                    sum += line[static_cast<size_t>(std::clamp(i, 0, length - 1) * channels + c)];
                for (int i = 0; i < length; ++i) {
                    at(i)[c] = static_cast<uchar>(sum / (2 * radius + 1));
                    sum += line[static_cast<size_t>(std::min(i + radius + 1, length - 1) * channels + c)];
                    sum -= line[static_cast<size_t>(std::max(i - radius, 0) * channels + c)];
                }
            }
        }
    };
    for (int round = 0; round < 3; ++round) {
        pass(true);
        pass(false);
    }
}

// The area the words may change: their outlines with room for the outline,
// the glow and the dust, within the picture.
QRect reach(const QPainterPath& path, const TWriting& writing, const QSize& picture)
{
    const int margin = writing.OutlineWidth + 2 * writing.GlowWidth + 8;
    return path.boundingRect()
        .toAlignedRect()
        .adjusted(-margin, -margin, margin, margin)
        .intersected(QRect(QPoint(), picture));
}

void paintWords(QImage& out, const QPainterPath& path, const TWriting& writing)
{
    const QRect area = reach(path, writing, out.size());
    if (area.isEmpty())
        return;
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    if (writing.GlowWidth > 0) {
        QImage glow(area.size(), QImage::Format_ARGB32_Premultiplied);
        glow.fill(Qt::transparent);
        {
            QPainter glowPainter(&glow);
            glowPainter.setRenderHint(QPainter::Antialiasing);
            glowPainter.translate(-area.topLeft());
            QPainterPathStroker stroker;
            stroker.setWidth(writing.GlowWidth);
            stroker.setJoinStyle(Qt::RoundJoin);
            glowPainter.fillPath(stroker.createStroke(path), ToQColor(writing.Glow));
            glowPainter.fillPath(path, ToQColor(writing.Glow));
        }
        blur(glow, std::max(1, writing.GlowWidth * 3 / 5));
        painter.setOpacity(0.8);
        painter.drawImage(area.topLeft(), glow);
        painter.setOpacity(1);
    }
    if (writing.OutlineWidth > 0) {
        QPainterPathStroker stroker;
        stroker.setWidth(writing.OutlineWidth);
        stroker.setJoinStyle(Qt::RoundJoin);
        painter.fillPath(stroker.createStroke(path), ToQColor(writing.Outline));
        painter.fillPath(path, ToQColor(writing.Outline));
    }
    const QRectF bounds = path.boundingRect();
    QLinearGradient fill(0, bounds.top(), 0, bounds.bottom());
    const std::vector<TColor> colours = writing.Fill.empty() ? std::vector<TColor>{clWhite} : writing.Fill;
    for (size_t i = 0; i < colours.size(); ++i)
        fill.setColorAt(colours.size() == 1 ? 0 : static_cast<double>(i) / static_cast<double>(colours.size() - 1),
            ToQColor(colours[i]));
    if (colours.size() == 1)
        fill.setColorAt(1, ToQColor(colours[0]));
    painter.fillPath(path, fill);
}

// The outlines flattened, with a point every pixel or so along each edge, and
// every point nudged by under half a pixel: the ragged edge of a chalk stroke.
QPainterPath roughened(const QPainterPath& path)
{
    QPainterPath rough;
    rough.setFillRule(path.fillRule());
    for (const QPolygonF& outline : path.toSubpathPolygons()) {
        QPolygonF ragged;
        for (qsizetype i = 0; i + 1 < outline.size(); ++i) {
            const QPointF from = outline[i], to = outline[i + 1];
            const int steps = std::max(1, static_cast<int>(QLineF(from, to).length() / 1.2));
            for (int s = 0; s < steps; ++s) {
                const QPointF p = from + (to - from) * (static_cast<double>(s) / steps);
                const int kx = qRound(p.x() * 4), ky = qRound(p.y() * 4);
                ragged << p + QPointF((hashed(kx, ky, 11) - 0.5) * 0.9, (hashed(kx, ky, 12) - 0.5) * 0.9);
            }
        }
        rough.addPolygon(ragged);
        rough.closeSubpath();
    }
    return rough;
}

void chalkWords(QImage& out, const QPainterPath& path, const TWriting& writing)
{
    const QRect area = reach(path, writing, out.size());
    if (area.isEmpty())
        return;
    QImage strokes(area.size(), QImage::Format_Alpha8);
    strokes.fill(0);
    {
        QPainter painter(&strokes);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-area.topLeft());
        painter.fillPath(roughened(path), Qt::white);
    }
    QImage dust = strokes;
    blur(dust, 2);
    for (int y = 0; y < area.height(); ++y) {
        const uchar* stroke = strokes.constScanLine(y);
        const uchar* haze = dust.constScanLine(y);
        auto* pixel = reinterpret_cast<QRgb*>(out.scanLine(area.top() + y)) + area.left();
        for (int x = 0; x < area.width(); ++x) {
            const int px = area.left() + x, py = area.top() + y;
            // The grain: fine specks over streaks that run along the board,
            // as a stick of chalk leaves them; here and there the board shows.
            const double grain = 0.55 * hashed(px, py, 1) + 0.45 * smoothNoise(px / 2.5, py / 1.2, 2);
            const double cover = grain < 0.3 ? 0.25 : 0.55 + 0.45 * grain;
            const double letters = stroke[x] / 255.0 * cover;
            const double alpha = std::clamp(letters + haze[x] / 255.0 * 0.16 * (1 - letters), 0.0, 1.0);
            if (alpha <= 0)
                continue;
            const int shade = 228 + static_cast<int>(hashed(px, py, 3) * 16);
            const QRgb under = pixel[x];
            auto mix = [&](int below, int chalk) { return qRound(below * (1 - alpha) + chalk * alpha); };
            pixel[x] = qRgb(mix(qRed(under), shade), mix(qGreen(under), shade), mix(qBlue(under), shade - 6));
        }
    }
}

} // namespace

QImage WrittenOver(const QImage& picture, const TWriting& writing)
{
    if (picture.isNull() || writing.Text.empty())
        return picture;
    const QPainterPath path = wordsPath(writing);
    if (writing.Lettering == TLettering::Chalk) {
        QImage out = picture.convertToFormat(QImage::Format_RGB32);
        chalkWords(out, path, writing);
        return out.convertToFormat(picture.format());
    }
    QImage out = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    paintWords(out, path, writing);
    return out.convertToFormat(picture.format());
}
