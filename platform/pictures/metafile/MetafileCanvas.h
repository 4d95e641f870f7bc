// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What WMF and EMF playback share: a bounds-checked record reader, the GDI
// objects and drawing state, and the canvas that turns GDI calls into QPainter
// calls. Internal to the metafile renderers.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <QString>
#include <QTransform>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The GDI values that the records carry.
namespace Gdi {
enum MapMode {
    MM_TEXT = 1,
    MM_LOMETRIC,
    MM_HIMETRIC,
    MM_LOENGLISH,
    MM_HIENGLISH,
    MM_TWIPS,
    MM_ISOTROPIC,
    MM_ANISOTROPIC
};
enum BkMode { TRANSPARENT = 1, OPAQUE = 2 };
enum PolyFillMode { ALTERNATE = 1, WINDING = 2 };
enum PenStyle { PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME };
enum BrushStyle { BS_SOLID, BS_NULL, BS_HATCHED, BS_PATTERN, BS_INDEXED, BS_DIBPATTERN, BS_DIBPATTERNPT };
enum TextAlign : unsigned { TA_UPDATECP = 1, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24 };
enum TextOptions : unsigned { ETO_OPAQUE = 2, ETO_CLIPPED = 4, ETO_GLYPH_INDEX = 0x10 };
enum ArcKind { Arc, Chord, Pie };
enum ClipMode { RGN_AND = 1, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY };
enum Charset { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, EASTEUROPE_CHARSET = 238 };
// Raster operations that draw only with the brush (or nothing).
constexpr uint32_t PATCOPY = 0x00F00021;
constexpr uint32_t BLACKNESS = 0x00000042;
constexpr uint32_t WHITENESS = 0x00FF0062;
constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t SRCAND = 0x008800C6;
constexpr uint32_t SRCPAINT = 0x00EE0086;
constexpr uint32_t SRCINVERT = 0x00660046;
constexpr uint32_t NOTSRCCOPY = 0x00330008;
} // namespace Gdi

// Raises Exception "Metafile is not valid".
[[noreturn]] void MetafileInvalid();

// A little-endian view of one record (or of a whole file). Reading outside it
// raises "Metafile is not valid".
class RecordReader {
public:
    RecordReader(const char* data, size_t size) : data_(data), size_(size) { }
    size_t size() const { return size_; }
    bool has(size_t at, size_t count) const { return at <= size_ && count <= size_ - at; }
    uint8_t u8(size_t at) const;
    uint16_t u16(size_t at) const;
    int16_t i16(size_t at) const { return static_cast<int16_t>(u16(at)); }
    uint32_t u32(size_t at) const;
    int32_t i32(size_t at) const { return static_cast<int32_t>(u32(at)); }
    float f32(size_t at) const;
    // count bytes from at; raises when they are not all inside.
    const char* bytes(size_t at, size_t count) const;
    // The part from at, count bytes long, as a reader of its own.
    RecordReader sub(size_t at, size_t count) const { return RecordReader(bytes(at, count), count); }

private:
    const char* data_;
    size_t size_;
};

// A COLORREF: 0x00bbggrr.
QColor ColorFromRef(uint32_t ref);

// Text of the ANSI records, in the code page of the font's character set.
// Windows-1250 for the central European set and for the default one (the
// code page of the Czech Windows the pictures come from); Latin-1 for the rest.
QString DecodeAnsiText(const char* text, size_t size, int charset);

// An embedded bitmap, decoded. bottomUp tells that the DIB stored its rows
// from the bottom (the source rectangles of the blits count from there).
struct DibImage {
    QImage image;
    bool bottomUp = true;
};
// Told the pixels of a bitmap about to be decoded, to count them in the work
// the picture takes (it raises past the most a picture may take).
using DibWork = std::function<void(long long pixels)>;
// A DIB whose header and colour table (info) and pixel rows (bits) may lie apart.
// A null image when it cannot be decoded, declares a size we refuse, or holds
// fewer plain rows than it declares.
DibImage DecodeDib(const char* info, size_t infoSize, const char* bits, size_t bitsSize, const DibWork& work);
// A packed DIB: header, colour table and rows in one piece.
DibImage DecodePackedDib(const char* data, size_t size, const DibWork& work);

// The pixel size of a picture whose natural size is size, scaled down to fit
// MaxPictureSide and MaxMetafilePixels; scale is set to the factor applied.
// Raises "Metafile is not valid" for an empty or impossible size.
QSize FitMetafileSize(QSizeF size, double& scale);

struct GdiPen {
    int style = Gdi::PS_SOLID;
    unsigned flags = 0; // end caps and joins (PS_ENDCAP_*, PS_JOIN_*)
    double width = 0;   // logical units; 0 is one pixel
    QColor color = Qt::black;
};

struct GdiBrush {
    int style = Gdi::BS_SOLID;
    QColor color = Qt::white;
    int hatch = 0;
    QImage pattern; // BS_DIBPATTERN
};

struct GdiFont {
    double height = 0;  // logical units; negative: character height, positive: cell height
    int escapement = 0; // tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charset = Gdi::DEFAULT_CHARSET;
    QString face;
};

// An entry of a metafile's object table.
struct GdiObject {
    enum Kind { Empty, Pen, Brush, Font, Other };
    Kind kind = Empty;
    GdiPen pen;
    GdiBrush brush;
    GdiFont font;
};

// The objects that GDI has ready-made (EMF refers to them with the top bit set).
bool StockObject(uint32_t index, GdiObject& object);

// Everything SaveDC keeps.
struct DcState {
    int mapMode = Gdi::MM_TEXT;
    QPointF windowOrg{0, 0};
    QPointF windowExt{1, 1};
    QPointF viewportOrg{0, 0};
    QPointF viewportExt{1, 1};
    QTransform world;
    GdiPen pen;
    GdiBrush brush;
    GdiFont font;
    QColor textColor = Qt::black;
    QColor bkColor = Qt::white;
    int bkMode = Gdi::OPAQUE;
    int polyFillMode = Gdi::ALTERNATE;
    unsigned textAlign = 0;
    bool clockwise = false; // the arc direction
    QPointF position;       // the current position, logical
    bool clipped = false;
    QRegion clip; // image pixels, when clipped
};

// Plays GDI calls onto an image. Coordinates are logical; the canvas maps them
// through the world transform, the window-to-viewport mapping and finally
// deviceToImage, which places the metafile's device space on the image.
class MetafileCanvas {
public:
    MetafileCanvas(QImage& image, const QTransform& deviceToImage, QPointF devicePixelsPerMm);

    DcState& dc() { return dc_; }
    void save();
    // which < 0: that many states back; which > 0: the state saved as number which.
    void restore(int which);
    void select(const GdiObject& object);

    void moveTo(QPointF p);
    void lineTo(QPointF p);
    void rectangle(const QRectF& box);
    void roundRect(const QRectF& box, QSizeF corner);
    void ellipse(const QRectF& box);
    void arc(Gdi::ArcKind kind, const QRectF& box, QPointF start, QPointF end);
    void arcTo(const QRectF& box, QPointF start, QPointF end);
    void angleArc(QPointF centre, double radius, double startDegrees, double sweepDegrees);
    void polygon(const QPolygonF& points);
    void polyline(const QPolygonF& points);
    void polylineTo(const QPolygonF& points);
    void polyPolygon(const std::vector<QPolygonF>& polygons);
    void polyPolyline(const std::vector<QPolygonF>& lines);
    void polyBezier(const QPolygonF& points);
    void polyBezierTo(const QPolygonF& points);
    // PolyDraw: types are PT_MOVETO (6), PT_LINETO (2), PT_BEZIERTO (4), with PT_CLOSEFIGURE (1).
    void polyDraw(const QPolygonF& points, const std::vector<uint8_t>& types);
    void setPixel(QPointF p, const QColor& color);
    void fillRegion(const std::vector<QRectF>& rects, const GdiBrush& brush);

    // dx: the advance of each character, logical units, or empty.
    void text(
        QPointF reference, const QString& text, unsigned options, const QRectF* box, const std::vector<double>& dx);
    // source is in the image's pixels, top row first; a negative width or
    // height, or a destination mirrored by the mapping, mirrors the picture.
    void bitmap(const QRectF& destination, const QImage& image, QRectF source, uint32_t rop);
    void patBlt(const QRectF& destination, uint32_t rop);

    void beginPath();
    void endPath() { pathOpen_ = false; }
    void abortPath();
    void closeFigure();
    void fillPath();
    void strokePath();
    void strokeAndFillPath();
    void selectClipPath(int mode);

    void intersectClip(const QRectF& box);
    void excludeClip(const QRectF& box);
    void offsetClip(QPointF offset);
    // A region of rectangles in the metafile's device units; none with RGN_COPY ends clipping.
    void selectClipRegion(const std::vector<QRectF>& deviceRects, int mode);

    // Counts the bitmaps decoded from the file (for drawing or as brushes) in
    // the work the picture takes.
    DibWork bitmapWork();

private:
    QTransform pageTransform() const;
    QTransform toImage() const;
    QRegion clipRegion() const; // image pixels
    // The image's pixels that an area of image coordinates touches.
    QRect pixelsOf(const QRectF& area) const;
    // Counts the work of a drawing or a clipping step; raises "Metafile is not
    // valid" once the picture has taken too much.
    void spend(double pixels);
    double areaOf(const QRectF& area) const;
    double fillCost(const QPainterPath& path, const QTransform& t) const;
    double strokeCost(const QPainterPath& path, const QTransform& t, double width) const;
    void combineClip(const QRegion& region, int mode);
    void applyClip();
    bool prepare(); // false when the mapping collapses the drawing to nothing
    QPen qPen(const QTransform& t) const;
    QBrush qBrush(const GdiBrush& brush, const QTransform& t) const;
    Qt::FillRule fillRule() const;
    // Draws (or, inside a path bracket, adds) a shape: filled when closed.
    void shape(const QPainterPath& path, bool closed);
    // Draws (or adds to the path's current figure) lines that go on from the
    // current position, and moves the current position to their end.
    void extend(const QPainterPath& path);
    void draw(const QPainterPath& path, bool fill, bool stroke);
    void fillWith(const QPainterPath& path, const GdiBrush& brush);
    QPainterPath arcPath(Gdi::ArcKind kind, const QRectF& box, QPointF start, QPointF end, bool fromCurrent) const;
    QFont qFont(double& pixelSize) const;

    QImage& image_;
    QPainter painter_;
    QTransform deviceToImage_;
    QPointF pixelsPerMm_;
    DcState dc_;
    std::vector<DcState> saved_;
    double spent_ = 0; // work done, as spend() counts it
    bool pathOpen_ = false;
    QPainterPath path_; // logical units
};
