// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// EMF playback: the header's frame gives the picture's size, the records are
// played onto a MetafileCanvas.
#include "Metafile.h"

#include "MetafileCanvas.h"

#include <map>

namespace {

// Values of the type field that starts each record; the ones listed here have a case in play(),
// except the header and EMR_EOF, which RenderEmf handles. The names ending in 16 carry 16-bit
// points and otherwise share the layout of their 32-bit namesakes.
enum EmfRecord : uint32_t {
    EMR_HEADER = 1,
    EMR_POLYBEZIER = 2,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_EOF = 14,
    EMR_SETPIXELV = 15,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_OFFSETCLIPRGN = 26,
    EMR_MOVETOEX = 27,
    EMR_EXCLUDECLIPRECT = 29,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SCALEVIEWPORTEXTEX = 31,
    EMR_SCALEWINDOWEXTEX = 32,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SETWORLDTRANSFORM = 35,
    EMR_MODIFYWORLDTRANSFORM = 36,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ANGLEARC = 41,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_ARC = 45,
    EMR_CHORD = 46,
    EMR_PIE = 47,
    EMR_CREATEPALETTE = 49,
    EMR_LINETO = 54,
    EMR_ARCTO = 55,
    EMR_POLYDRAW = 56,
    EMR_SETARCDIRECTION = 57,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61,
    EMR_FILLPATH = 62,
    EMR_STROKEANDFILLPATH = 63,
    EMR_STROKEPATH = 64,
    EMR_SELECTCLIPPATH = 67,
    EMR_ABORTPATH = 68,
    EMR_FILLRGN = 71,
    EMR_PAINTRGN = 74,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_BITBLT = 76,
    EMR_STRETCHBLT = 77,
    EMR_SETDIBITSTODEVICE = 80,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTA = 83,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYBEZIER16 = 85,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYBEZIERTO16 = 88,
    EMR_POLYLINETO16 = 89,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
    EMR_POLYDRAW16 = 92,
    EMR_CREATEMONOBRUSH = 93,
    EMR_CREATEDIBPATTERNBRUSHPT = 94,
    EMR_EXTCREATEPEN = 95,
};

constexpr uint32_t EmfSignature = 0x464D4520; // " EMF"
// The last header field read is the device height in millimetres at offset 84, which ends at byte
// 88, so one size check covers all the header reads in RenderEmf.
constexpr size_t HeaderSize = 88;             // the header record without its extensions

// Two signed 32-bit values, x then y. The extents of the window and viewport are read with it too,
// as they have the same layout.
QPointF pointAt(const RecordReader& r, size_t at)
{
    return QPointF(r.i32(at), r.i32(at + 4));
}

// A RECTL: left, top, right, bottom.
QRectF rectAt(const RecordReader& r, size_t at)
{
    // Built from two corners and not normalized: a right edge left of the left one gives a
    // negative width, which RenderEmf relies on to recognise an empty frame or bounds.
    return QRectF(pointAt(r, at), pointAt(r, at + 8));
}

// count points from at, POINTS (16-bit) or POINTL (32-bit).
QPolygonF pointsAt(const RecordReader& r, size_t at, uint64_t count, bool small)
{
    const uint64_t each = small ? 4 : 8;
    // The division comes first, so a huge count is refused before it is multiplied or used to
    // reserve memory. In a 100-byte record with 16-bit points from offset 28, a count of 25 passes
    // the first test, but only 18 points (72 bytes) pass the second.
    if (count > r.size() / each || !r.has(at, static_cast<size_t>(count * each)))
        MetafileInvalid();
    QPolygonF points;
    points.reserve(static_cast<qsizetype>(count));
    for (size_t i = 0; i < count; ++i) {
        const size_t p = at + i * each;
        points << (small ? QPointF(r.i16(p), r.i16(p + 2)) : pointAt(r, p));
    }
    return points;
}

// A run of polygons: their number, the total of points, each one's count, the points.
std::vector<QPolygonF> polygonsAt(const RecordReader& r, bool small)
{
    const uint32_t polygons = r.u32(24);
    const uint32_t total = r.u32(28);
    if (polygons > r.size() / 4 || !r.has(32, polygons * size_t(4)))
        MetafileInvalid();
    // The points follow the array of counts, so their start depends on the number of polygons:
    // with two of them the counts take bytes 32 to 39 and the points begin at 40.
    const QPolygonF points = pointsAt(r, 32 + polygons * size_t(4), total, small);
    std::vector<QPolygonF> result;
    qsizetype next = 0;
    for (uint32_t i = 0; i < polygons; ++i) {
        const uint32_t count = r.u32(32 + i * size_t(4));
        // The counts must not claim more points than the total read above. With a total of 7 and
        // counts of 3 and 4, the slices start at 0 and 3; a second count of 5 raises, as only 4
        // points are left. Points beyond the sum of the counts are ignored.
        if (count > points.size() - next)
            MetafileInvalid();
        result.push_back(points.mid(next, count));
        next += count;
    }
    return result;
}

// RGNDATA: a 32-byte header holding the count, then the rectangles.
std::vector<QRectF> regionAt(const RecordReader& r, size_t at, uint32_t size)
{
    std::vector<QRectF> rects;
    // No region data is a valid case, not an error: EMR_EXTSELECTCLIPRGN with RGN_COPY uses the
    // empty list to end clipping.
    if (size == 0)
        return rects;
    const RecordReader data = r.sub(at, size);
    const uint32_t count = data.u32(8);
    // A block of 64 bytes has room for (64 - 32) / 16 = 2 rectangles. A count of 3 passes the
    // rough first test, 64 / 16 = 4, and fails the exact one.
    if (count > data.size() / 16 || !data.has(32, count * size_t(16)))
        MetafileInvalid();
    for (uint32_t i = 0; i < count; ++i)
        rects.push_back(rectAt(data, 32 + i * size_t(16)));
    return rects;
}

// LOGFONTW, 92 bytes.
GdiFont fontAt(const RecordReader& r, size_t at)
{
    // The offsets skip the average width (4) and the orientation (12), which GdiFont has no place
    // for. The character set matters beyond the choice of font, because text() decodes the ANSI
    // strings by it.
    GdiFont font;
    font.height = r.i32(at);
    font.escapement = r.i32(at + 8);
    font.weight = r.i32(at + 16);
    font.italic = r.u8(at + 20);
    font.underline = r.u8(at + 21);
    font.strikeOut = r.u8(at + 22);
    font.charset = r.u8(at + 23);
    QString face;
    // The name field holds 32 UTF-16 units and may fill them all, so the loop ends at a zero or at
    // the end of the field, whichever comes first.
    for (size_t i = 0; i < 32; ++i) {
        const char16_t c = r.u16(at + 28 + 2 * i);
        if (c == 0)
            break;
        face += QChar(c);
    }
    font.face = face;
    return font;
}

QTransform xformAt(const RecordReader& r, size_t at)
{
    // XFORM and QTransform both multiply a row vector by the matrix, so the six values go over in
    // file order without transposing: x' = m11 * x + m21 * y + dx.
    return QTransform(r.f32(at), r.f32(at + 4), r.f32(at + 8), r.f32(at + 12), r.f32(at + 16), r.f32(at + 20));
}

// Translates records into canvas calls, one play() call for each record in file order. The player
// keeps only the object table; pens, colours, mapping and clipping live in the canvas's DcState,
// so saving and restoring the DC leaves the table as it is. The canvas is held by reference and
// must outlive the player.
class EmfPlayer {
public:
    explicit EmfPlayer(MetafileCanvas& canvas) : canvas_(canvas) { }
    // r is the whole record, so offsets count from its type field: the length is at 4 and the
    // record's own fields start at 8. A read past the record's end raises and ends the rendering.
    void play(uint32_t type, const RecordReader& r);

private:
    void create(uint32_t index, const GdiObject& object);
    void select(uint32_t index);
    void blit(const RecordReader& r, QRectF destination, uint32_t rop, QRectF source, size_t infoAt);
    void text(const RecordReader& r, bool wide);
    void drawPoints(uint32_t type, const QPolygonF& points);

    MetafileCanvas& canvas_;
    // Keyed by the index the file chose. A map takes sparse or huge indices without allocating
    // room for those between.
    std::map<uint32_t, GdiObject> objects_;
};

void EmfPlayer::create(uint32_t index, const GdiObject& object)
{
    // Creating at an index already in use replaces the old object. Indices that are refused are
    // passed over without raising.
    if (index != 0 && (index & 0x80000000) == 0) // 0 is the metafile itself, the top bit marks stock objects
        objects_[index] = object;
}

// An unknown index, stock or not, leaves the current objects as they are. The DC state has a pen,
// brush and font of its own, so a later EMR_DELETEOBJECT on the table entry does not take them
// away.
void EmfPlayer::select(uint32_t index)
{
    GdiObject stock;
    if (index & 0x80000000) {
        if (StockObject(index, stock))
            canvas_.select(stock);
        return;
    }
    const auto found = objects_.find(index);
    if (found != objects_.end())
        canvas_.select(found->second);
}

// The blits: the bitmap's header and colours, then its rows, are found by the
// four offset and size fields from infoAt; none means a fill with the brush.
void EmfPlayer::blit(const RecordReader& r, QRectF destination, uint32_t rop, QRectF source, size_t infoAt)
{
    const uint32_t infoOffset = r.u32(infoAt);
    const uint32_t infoSize = r.u32(infoAt + 4);
    const uint32_t bitsOffset = r.u32(infoAt + 8);
    const uint32_t bitsSize = r.u32(infoAt + 12);
    if (infoSize == 0) {
        canvas_.patBlt(destination, rop);
        return;
    }
    // Offsets that lead outside the record raise in bytes(), while a bitmap that lies inside but
    // cannot be decoded is skipped and playback goes on.
    const DibImage dib = DecodeDib(
        r.bytes(infoOffset, infoSize), infoSize, r.bytes(bitsOffset, bitsSize), bitsSize, canvas_.bitmapWork());
    if (dib.image.isNull())
        return;
    // In an image of 100 rows, a source with top 10 and height 20 moves to 100 - 10 - 20 = 70. A
    // mirrored source keeps its sign: top 30 with height -20 moves to 90 and still covers rows 70
    // to 90.
    if (dib.bottomUp) // the source rectangle counts rows from the bottom
        source.moveTop(dib.image.height() - source.top() - source.height());
    canvas_.bitmap(destination, dib.image, source, rop);
}

// EMR_EXTTEXTOUTA/W: bounds, graphics mode, scales, then the EMRTEXT: the
// reference point, the character count, the string's offset, the options, the
// rectangle and the offset of the advances.
void EmfPlayer::text(const RecordReader& r, bool wide)
{
    const QPointF reference = pointAt(r, 36);
    const uint32_t count = r.u32(44);
    const uint32_t stringAt = r.u32(48);
    const uint32_t options = r.u32(52);
    const QRectF box = rectAt(r, 56);
    const uint32_t dxAt = r.u32(72);
    // A character takes at least one byte, so a count above the record's length is refused before
    // it is multiplied. The exact range of the string is checked by bytes() below.
    if (count > r.size())
        MetafileInvalid();
    QString text;
    if (wide) {
        const char* chars = r.bytes(stringAt, count * size_t(2));
        for (uint32_t i = 0; i < count; ++i)
            text += QChar(static_cast<char16_t>(
                static_cast<uint8_t>(chars[2 * i]) | static_cast<uint8_t>(chars[2 * i + 1]) << 8));
    } else {
        // The string has no code page of its own; the font selected at this moment decides, so the
        // records must be played in order.
        text = DecodeAnsiText(r.bytes(stringAt, count), count, canvas_.dc().font.charset);
    }
    std::vector<double> dx;
    if (dxAt != 0 && count > 0) {
        // With x and y pairs the step of 8 lands on each x advance and passes over the y. An
        // offset of 0 leaves dx empty, which tells the canvas that there are no given advances.
        const size_t step = (options & 0x2000) ? 8 : 4; // ETO_PDY: x and y advances
        // Called for its bounds check alone, so that the whole array is known to be inside before
        // the loop.
        r.bytes(dxAt, count * step);
        for (uint32_t i = 0; i < count; ++i)
            dx.push_back(r.i32(dxAt + i * step));
    }
    // The rectangle's fields are in the record either way, but they count only when one of these
    // options asks for them.
    const bool hasBox = (options & (Gdi::ETO_OPAQUE | Gdi::ETO_CLIPPED)) != 0;
    canvas_.text(reference, text, options, hasBox ? &box : nullptr, dx);
}

// Both point sizes arrive as the same QPolygonF, so each pair of types shares a call. play()
// passes ten types; the default takes the two EMR_POLYLINETO ones.
void EmfPlayer::drawPoints(uint32_t type, const QPolygonF& points)
{
    switch (type) {
    case EMR_POLYBEZIER:
    case EMR_POLYBEZIER16: canvas_.polyBezier(points); break;
    case EMR_POLYGON:
    case EMR_POLYGON16: canvas_.polygon(points); break;
    case EMR_POLYLINE:
    case EMR_POLYLINE16: canvas_.polyline(points); break;
    case EMR_POLYBEZIERTO:
    case EMR_POLYBEZIERTO16: canvas_.polyBezierTo(points); break;
    default: canvas_.polylineTo(points); break;
    }
}

void EmfPlayer::play(uint32_t type, const RecordReader& r)
{
    DcState& dc = canvas_.dc();
    switch (type) {
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    // Bytes 8 to 23 are the bounds, which playback does not need; the count is at 24 and the
    // points start at 28.
    case EMR_POLYLINETO: drawPoints(type, pointsAt(r, 28, r.u32(24), false)); break;
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16: drawPoints(type, pointsAt(r, 28, r.u32(24), true)); break;
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYLINE16: canvas_.polyPolyline(polygonsAt(r, type == EMR_POLYPOLYLINE16)); break;
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYGON16: canvas_.polyPolygon(polygonsAt(r, type == EMR_POLYPOLYGON16)); break;
    case EMR_POLYDRAW:
    case EMR_POLYDRAW16: {
        const uint32_t count = r.u32(24);
        const bool small = type == EMR_POLYDRAW16;
        const QPolygonF points = pointsAt(r, 28, count, small);
        // The kinds, one byte for each point, follow the points directly: three 16-bit points fill
        // bytes 28 to 39, so the kinds are at 40. pointsAt() has already bounded count, so the
        // product here is small.
        const char* kinds = r.bytes(28 + count * size_t(small ? 4 : 8), count);
        canvas_.polyDraw(points, std::vector<uint8_t>(kinds, kinds + count));
        break;
    }
    case EMR_SETWINDOWEXTEX:
        // A zero on either axis drops the whole record and keeps the previous extent, since the
        // mapping is a ratio of the window and viewport extents.
        if (r.i32(8) != 0 && r.i32(12) != 0)
            dc.windowExt = pointAt(r, 8);
        break;
    case EMR_SETWINDOWORGEX: dc.windowOrg = pointAt(r, 8); break;
    case EMR_SETVIEWPORTEXTEX:
        if (r.i32(8) != 0 && r.i32(12) != 0)
            dc.viewportExt = pointAt(r, 8);
        break;
    case EMR_SETVIEWPORTORGEX: dc.viewportOrg = pointAt(r, 8); break;
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX: {
        const double xNum = r.i32(8), xDenom = r.i32(12), yNum = r.i32(16), yDenom = r.i32(20);
        // A zero denominator would divide by zero, and a zero numerator would produce the zero
        // extent that the SET records refuse.
        if (xNum == 0 || xDenom == 0 || yNum == 0 || yDenom == 0)
            break;
        QPointF& ext = type == EMR_SCALEWINDOWEXTEX ? dc.windowExt : dc.viewportExt;
        // Worked in floating point, so repeated scalings do not lose fractions: an extent of 1000
        // scaled by 1/3 becomes 333.33 and by 3/1 returns to 1000.
        ext = QPointF(ext.x() * xNum / xDenom, ext.y() * yNum / yDenom);
        break;
    }
    case EMR_SETMAPMODE:
        // A mode outside 1 to 8 leaves the current one in force.
        if (r.u32(8) >= Gdi::MM_TEXT && r.u32(8) <= Gdi::MM_ANISOTROPIC)
            dc.mapMode = static_cast<int>(r.u32(8));
        break;
    case EMR_SETBKMODE: dc.bkMode = static_cast<int>(r.u32(8)); break;
    case EMR_SETPOLYFILLMODE: dc.polyFillMode = static_cast<int>(r.u32(8)); break;
    case EMR_SETTEXTALIGN: dc.textAlign = r.u32(8); break;
    case EMR_SETTEXTCOLOR: dc.textColor = ColorFromRef(r.u32(8)); break;
    case EMR_SETBKCOLOR: dc.bkColor = ColorFromRef(r.u32(8)); break;
    case EMR_SETARCDIRECTION: dc.clockwise = r.u32(8) == 2; break;
    case EMR_SETPIXELV: canvas_.setPixel(pointAt(r, 8), ColorFromRef(r.u32(16))); break;
    case EMR_MOVETOEX: canvas_.moveTo(pointAt(r, 8)); break;
    case EMR_LINETO: canvas_.lineTo(pointAt(r, 8)); break;
    case EMR_OFFSETCLIPRGN: canvas_.offsetClip(pointAt(r, 8)); break;
    case EMR_EXCLUDECLIPRECT: canvas_.excludeClip(rectAt(r, 8)); break;
    case EMR_INTERSECTCLIPRECT: canvas_.intersectClip(rectAt(r, 8)); break;
    case EMR_SAVEDC: canvas_.save(); break;
    case EMR_RESTOREDC: canvas_.restore(r.i32(8)); break;
    case EMR_SETWORLDTRANSFORM: dc.world = xformAt(r, 8); break;
    case EMR_MODIFYWORLDTRANSFORM:
        // QTransform applies the left factor first, so modes 2 and 3 differ. With a world that
        // moves by 10 and a record that scales by 2, x = 5 gives 5 * 2 + 10 = 20 in mode 2 and (5
        // + 10) * 2 = 30 in mode 3.
        switch (r.u32(32)) {
        case 1: dc.world = QTransform(); break;
        case 2: dc.world = xformAt(r, 8) * dc.world; break;
        case 3: dc.world = dc.world * xformAt(r, 8); break;
        case 4: dc.world = xformAt(r, 8); break;
        default: break;
        }
        break;
    case EMR_SELECTOBJECT: select(r.u32(8)); break;
    case EMR_DELETEOBJECT: objects_.erase(r.u32(8)); break;
    case EMR_CREATEPEN: {
        GdiObject pen;
        pen.kind = GdiObject::Pen;
        // The style word packs the dash style into its low four bits and the end cap and join into
        // bits 8 to 15. The width is a POINT of which only x counts, so the colour follows at 24,
        // not 20.
        pen.pen.style = static_cast<int>(r.u32(12) & 0xF);
        pen.pen.flags = r.u32(12) & 0xFF00;
        pen.pen.width = r.i32(16);
        pen.pen.color = ColorFromRef(r.u32(24));
        create(r.u32(8), pen);
        break;
    }
    case EMR_EXTCREATEPEN: {
        GdiObject pen;
        pen.kind = GdiObject::Pen;
        const uint32_t style = r.u32(28);
        // A pen made with a null brush leaves no mark, so it becomes a null pen whatever its dash
        // style. A style word of 0x10201 otherwise splits into dash style 1, flags 0x200 and the
        // geometric bit 0x10000, which makes the width count.
        pen.pen.style = r.u32(36) == Gdi::BS_NULL ? Gdi::PS_NULL : static_cast<int>(style & 0xF);
        pen.pen.flags = style & 0xFF00;
        pen.pen.width = (style & 0x10000) ? r.u32(32) : 0; // a cosmetic pen is one pixel wide
        pen.pen.color = ColorFromRef(r.u32(40));
        create(r.u32(8), pen);
        break;
    }
    case EMR_CREATEBRUSHINDIRECT: {
        GdiObject brush;
        brush.kind = GdiObject::Brush;
        brush.brush.style = static_cast<int>(r.u32(12));
        brush.brush.color = ColorFromRef(r.u32(16));
        brush.brush.hatch = static_cast<int>(r.u32(20));
        create(r.u32(8), brush);
        break;
    }
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: {
        GdiObject brush;
        brush.kind = GdiObject::Brush;
        brush.brush.style = Gdi::BS_DIBPATTERNPT;
        const uint32_t infoAt = r.u32(16), infoSize = r.u32(20), bitsAt = r.u32(24), bitsSize = r.u32(28);
        // An undecodable bitmap gives a null pattern, yet the brush is still created, so its index
        // does not go on naming an older object.
        brush.brush.pattern = DecodeDib(
            r.bytes(infoAt, infoSize), infoSize, r.bytes(bitsAt, bitsSize), bitsSize, canvas_.bitmapWork())
                                  .image;
        create(r.u32(8), brush);
        break;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
        GdiObject font;
        font.kind = GdiObject::Font;
        font.font = fontAt(r, 12);
        create(r.u32(8), font);
        break;
    }
    case EMR_CREATEPALETTE: {
        GdiObject palette;
        // The entry only occupies its index; its kind keeps EMR_FILLRGN from taking it for a
        // brush.
        palette.kind = GdiObject::Other;
        create(r.u32(8), palette);
        break;
    }
    case EMR_ELLIPSE: canvas_.ellipse(rectAt(r, 8)); break;
    case EMR_RECTANGLE: canvas_.rectangle(rectAt(r, 8)); break;
    case EMR_ROUNDRECT: canvas_.roundRect(rectAt(r, 8), QSizeF(r.i32(24), r.i32(28))); break;
    case EMR_ARC: canvas_.arc(Gdi::Arc, rectAt(r, 8), pointAt(r, 24), pointAt(r, 32)); break;
    case EMR_CHORD: canvas_.arc(Gdi::Chord, rectAt(r, 8), pointAt(r, 24), pointAt(r, 32)); break;
    case EMR_PIE: canvas_.arc(Gdi::Pie, rectAt(r, 8), pointAt(r, 24), pointAt(r, 32)); break;
    case EMR_ARCTO: canvas_.arcTo(rectAt(r, 8), pointAt(r, 24), pointAt(r, 32)); break;
    case EMR_ANGLEARC: canvas_.angleArc(pointAt(r, 8), r.u32(16), r.f32(20), r.f32(24)); break;
    case EMR_BEGINPATH: canvas_.beginPath(); break;
    case EMR_ENDPATH: canvas_.endPath(); break;
    case EMR_CLOSEFIGURE: canvas_.closeFigure(); break;
    case EMR_FILLPATH: canvas_.fillPath(); break;
    case EMR_STROKEANDFILLPATH: canvas_.strokeAndFillPath(); break;
    case EMR_STROKEPATH: canvas_.strokePath(); break;
    case EMR_ABORTPATH: canvas_.abortPath(); break;
    case EMR_SELECTCLIPPATH: canvas_.selectClipPath(static_cast<int>(r.u32(8))); break;
    // The data size is at 8, the mode at 12 and the region from 16. The rectangles are in device
    // units, unlike those of EMR_INTERSECTCLIPRECT, which are logical.
    case EMR_EXTSELECTCLIPRGN: canvas_.selectClipRegion(regionAt(r, 16, r.u32(8)), static_cast<int>(r.u32(12))); break;
    case EMR_FILLRGN: {
        const auto found = objects_.find(r.u32(28));
        // The index may name a pen or a font, so the kind is checked. The brush is used straight
        // from the table and the selected one stays as it is.
        if (found != objects_.end() && found->second.kind == GdiObject::Brush)
            canvas_.fillRegion(regionAt(r, 32, r.u32(24)), found->second.brush);
        break;
    }
    case EMR_PAINTRGN: canvas_.fillRegion(regionAt(r, 28, r.u32(24)), dc.brush); break;
    case EMR_BITBLT:
    case EMR_STRETCHBLT: {
        const QRectF destination(QPointF(r.i32(24), r.i32(28)), QSizeF(r.i32(32), r.i32(36)));
        // EMR_BITBLT has no source size and copies one to one, so the destination's size serves;
        // EMR_STRETCHBLT adds its source size at the end, at 100 and 104.
        const QSizeF sourceSize = type == EMR_STRETCHBLT ? QSizeF(r.i32(100), r.i32(104)) : destination.size();
        const QRectF source(QPointF(r.i32(44), r.i32(48)), sourceSize);
        // Their source coordinates count from the top row, as a memory DC's do.
        const uint32_t infoSize = r.u32(88);
        // These records do not go through blit(), which would turn the source rectangle over for a
        // bottom-up bitmap. Without a bitmap the operation works with the brush alone.
        if (infoSize == 0) {
            canvas_.patBlt(destination, r.u32(40));
            break;
        }
        const uint32_t infoAt = r.u32(84), bitsAt = r.u32(92), bitsSize = r.u32(96);
        const DibImage dib = DecodeDib(
            r.bytes(infoAt, infoSize), infoSize, r.bytes(bitsAt, bitsSize), bitsSize, canvas_.bitmapWork());
        canvas_.bitmap(destination, dib.image, source, r.u32(40));
        break;
    }
    case EMR_STRETCHDIBITS: {
        // The destination's size lies apart from its position, after the raster operation at 68.
        const QRectF destination(QPointF(r.i32(24), r.i32(28)), QSizeF(r.i32(72), r.i32(76)));
        const QRectF source(QPointF(r.i32(32), r.i32(36)), QSizeF(r.i32(40), r.i32(44)));
        blit(r, destination, r.u32(68), source, 48);
        break;
    }
    case EMR_SETDIBITSTODEVICE: {
        const QRectF source(QPointF(r.i32(32), r.i32(36)), QSizeF(r.i32(40), r.i32(44)));
        // This record has neither a destination size nor a raster operation: the source's size is
        // used for both and the pixels are copied as they are.
        blit(r, QRectF(QPointF(r.i32(24), r.i32(28)), source.size()), Gdi::SRCCOPY, source, 48);
        break;
    }
    case EMR_EXTTEXTOUTA: text(r, false); break;
    case EMR_EXTTEXTOUTW: text(r, true); break;
    default: break; // comments, palettes, ROP2 and the rest draw nothing we show
    }
}

} // namespace

// Checks the header, works out the picture's size and the mapping from device units to pixels,
// then plays the records. A malformed file raises instead of returning a null image. The reader
// only points into bytes, which must stay unchanged until the end.
QImage RenderEmf(const QByteArray& bytes)
{
    const RecordReader file(bytes.constData(), static_cast<size_t>(bytes.size()));
    if (!file.has(0, HeaderSize) || file.u32(0) != EMR_HEADER || file.u32(40) != EmfSignature)
        MetafileInvalid();
    const uint32_t headerSize = file.u32(4);
    // A header may be longer than 88 bytes; its extensions are skipped, because playback starts at
    // headerSize.
    if (headerSize < HeaderSize || headerSize % 4 != 0 || !file.has(0, headerSize))
        MetafileInvalid();

    // The frame (hundredths of a millimetre) is the picture; the reference
    // device's size in pixels and millimetres says where it lies in device units.
    const QRectF bounds = rectAt(file, 8);
    const QRectF frame = rectAt(file, 24);
    const QSizeF devicePixels(file.i32(72), file.i32(76));
    const QSizeF deviceMm(file.i32(80), file.i32(84));
    // The fallback is 96 dots per inch, about 3.78 pixels per millimetre, for a header without a
    // usable device size. A device of 1600 pixels over 400 mm gives 4 instead.
    QPointF pixelsPerMm(96 / 25.4, 96 / 25.4);
    if (devicePixels.width() > 0 && devicePixels.height() > 0 && deviceMm.width() > 0 && deviceMm.height() > 0)
        pixelsPerMm = QPointF(devicePixels.width() / deviceMm.width(), devicePixels.height() / deviceMm.height());

    QSizeF natural;
    QRectF frameDevice;
    if (frame.width() > 0 && frame.height() > 0) {
        // The natural size is always taken at 96 dots per inch, while frameDevice uses the
        // reference device's density. A frame 2540 wide (25.4 mm) is 96 pixels naturally but 101.6
        // device units at 4 pixels per millimetre; deviceToImage makes up the difference.
        natural = QSizeF(frame.width() * 96 / 2540, frame.height() * 96 / 2540);
        frameDevice = QRectF(frame.left() * pixelsPerMm.x() / 100, frame.top() * pixelsPerMm.y() / 100,
            frame.width() * pixelsPerMm.x() / 100, frame.height() * pixelsPerMm.y() / 100);
    } else if (bounds.width() >= 0 && bounds.height() >= 0) {
        // The bounds include their last row and column, hence the 1: left 0 and right 99 make 100
        // units. A single point, with width 0, is still a picture of one pixel.
        frameDevice = QRectF(bounds.left(), bounds.top(), bounds.width() + 1, bounds.height() + 1);
        natural = frameDevice.size();
    } else {
        MetafileInvalid();
    }
    double scale = 1;
    const QSize size = FitMetafileSize(natural, scale);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        MetafileInvalid();
    // A new QImage has undefined pixels, so it must be cleared before the canvas paints; what no
    // record covers stays transparent.
    image.fill(Qt::transparent);
    // The move comes first, then the scaling. For a frame from 50, 200 units wide, on an image of
    // 100 pixels, x = 150 becomes 100 and then 50. Using the final size takes in any scaling down
    // by FitMetafileSize.
    const QTransform deviceToImage = QTransform::fromTranslate(-frameDevice.left(), -frameDevice.top())
        * QTransform::fromScale(size.width() / frameDevice.width(), size.height() / frameDevice.height());

    {
        // The canvas and its painter live in this inner block, so painting has ended by the time
        // the image is returned.
        MetafileCanvas canvas(image, deviceToImage, pixelsPerMm);
        EmfPlayer player(canvas);
        size_t at = headerSize;
        // Playback ends at EMR_EOF or at the end of the data, so a file without the closing record
        // is still shown. One to seven stray bytes at the end raise.
        while (at < file.size()) {
            if (!file.has(at, 8))
                MetafileInvalid();
            const uint32_t type = file.u32(at);
            const uint32_t length = file.u32(at + 4);
            // A length below 8 could not hold the type and length themselves, and a length of 0
            // would keep the loop on the same record for ever.
            if (length < 8 || length % 4 != 0 || !file.has(at, length))
                MetafileInvalid();
            if (type == EMR_EOF)
                break;
            // The player gets a reader of this record alone, so wrong offsets in it cannot reach
            // its neighbours.
            player.play(type, file.sub(at, length));
            at += length;
        }
    }
    return image;
}
