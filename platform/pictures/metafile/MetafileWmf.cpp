// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// WMF playback. The picture is the placeable header's box at its units per
// inch or, without that header, the window the records set, one unit a pixel.
// The window the records set is mapped onto the whole picture, as Windows does
// when it shows a WMF as a picture; so the records' viewport settings and map
// modes other than the two scaling ones do not change the drawing.
#include "Metafile.h"

#include "MetafileCanvas.h"

#include <algorithm>

namespace {

// The numbers are compared with the function word read from each record, so they must stay as the
// format defines them. blit also uses the high byte of the blit codes as a count of parameter
// words: 0x0940 stands for nine.
enum WmfRecord : uint16_t {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_CREATEPALETTE = 0x00F7,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETPOLYFILLMODE = 0x0106,
    META_RESTOREDC = 0x0127,
    META_SELECTCLIPREGION = 0x012C,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_OFFSETWINDOWORG = 0x020F,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_OFFSETCLIPRGN = 0x0220,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_SCALEWINDOWEXT = 0x0410,
    META_EXCLUDECLIPRECT = 0x0415,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D,
    META_CREATEREGION = 0x06FF,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_BITBLT = 0x0922,
    META_DIBBITBLT = 0x0940,
    META_EXTTEXTOUT = 0x0A32,
    META_STRETCHBLT = 0x0B23,
    META_DIBSTRETCHBLT = 0x0B41,
    META_SETDIBTODEV = 0x0D33,
    META_STRETCHDIB = 0x0F43,
};

// A file that begins with this value has 22 more bytes in front of the standard header, and
// RenderWmf moves its start past them.
constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr size_t PlaceableSize = 22;
// In bytes. The header states its own length in words, so RenderWmf compares that field with half
// of this, 9.
constexpr size_t HeaderSize = 18;
constexpr size_t RecordStart = 6; // size (4) and function (2), then the parameters

// The parameters of the records come as 16-bit words, the last argument of
// the GDI call first. These read a point or a rectangle stored that way.
QPointF pointAt(const RecordReader& r, size_t at)
{
    // y lies first and x two bytes after it, so for a point at 6 the y is read from 6 and the x
    // from 8.
    return QPointF(r.i16(at + 2), r.i16(at));
}

QRectF rectAt(const RecordReader& r, size_t at)
{
    // The four words are bottom, right, top, left. The words 40, 30, 20, 10 give the rectangle
    // from (10, 20) to (30, 40). Nothing is normalized here, so a record with left and right
    // exchanged gives a negative width.
    return QRectF(QPointF(r.i16(at + 6), r.i16(at + 4)), QPointF(r.i16(at + 2), r.i16(at)));
}

// A count of points at, the points (x, y) after it.
QPolygonF pointsAt(const RecordReader& r, size_t at, size_t count)
{
    // The count comes from the file, so it is checked against the bytes that are there before any
    // memory is reserved for it. A point takes four bytes. Unlike pointAt, x comes first here.
    if (!r.has(at, count * 4))
        MetafileInvalid();
    QPolygonF points;
    points.reserve(static_cast<qsizetype>(count));
    for (size_t i = 0; i < count; ++i)
        points << QPointF(r.i16(at + 4 * i), r.i16(at + 4 * i + 2));
    return points;
}

// Plays one record at a time and keeps the table of objects that later records name by number. The
// drawing state itself lives in the canvas.
class WmfPlayer {
public:
    WmfPlayer(MetafileCanvas& canvas, size_t tableSize) : canvas_(canvas), tableSize_(tableSize) { }
    // r must cover exactly one record, beginning at its size field: the first parameter is then at
    // offset 6, and r.size() tells blit how many words the record has.
    void play(uint16_t function, const RecordReader& r);

private:
    void create(const GdiObject& object);
    void select(size_t index);
    void blit(const RecordReader& r, uint16_t function);
    void textOut(const RecordReader& r);
    void extTextOut(const RecordReader& r);

    // Not owned: the canvas must outlive the player, which is why RenderWmf declares it first.
    MetafileCanvas& canvas_;
    size_t tableSize_;
    std::vector<GdiObject> table_; // grows up to tableSize_ as objects are made
};

// A new object takes the lowest free slot of the table; with none free it is lost, as in GDI.
void WmfPlayer::create(const GdiObject& object)
{
    // Records refer to objects by slot number, so the choice of the lowest free slot must stay.
    // With slots 0 to 2 in use and 1 deleted, the next object becomes 1, and a later SELECTOBJECT
    // counts on that.
    for (GdiObject& slot : table_) {
        if (slot.kind == GdiObject::Empty) {
            slot = object;
            return;
        }
    }
    if (table_.size() < tableSize_)
        table_.push_back(object);
}

void WmfPlayer::select(size_t index)
{
    // A number beyond the objects made so far is ignored, which leaves the current selection as it
    // is.
    if (index < table_.size())
        canvas_.select(table_[index]);
}

// The four blits with a source: where their parameters lie, and where the DIB starts.
void WmfPlayer::blit(const RecordReader& r, uint16_t function)
{
    const size_t words = r.size() / 2;
    const uint32_t rop = r.u32(6);
    const bool stretched = function == META_DIBSTRETCHBLT || function == META_STRETCHBLT;
    // The high byte of the function is the number of parameter words, and the size and function
    // take three more. A DIBBITBLT of 9 + 3 = 12 words therefore has no room for a bitmap, while
    // one that carries a bitmap is longer.
    if (words == static_cast<size_t>(function >> 8) + 3) {
        // No bitmap: a fill with the brush, with a reserved word before the destination.
        const size_t at = stretched ? 20 : 16;
        canvas_.patBlt(QRectF(pointAt(r, at + 4), QSizeF(r.i16(at + 2), r.i16(at))), rop);
        return;
    }
    // This must come after the test above, because these two records still fill with the brush
    // when they have no bitmap.
    if (function == META_BITBLT || function == META_STRETCHBLT)
        return; // device-dependent bitmaps of 16-bit Windows: not drawn
    QRectF source, destination;
    size_t dibAt;
    if (stretched) {
        source = QRectF(pointAt(r, 14), QSizeF(r.i16(12), r.i16(10)));
        destination = QRectF(pointAt(r, 22), QSizeF(r.i16(20), r.i16(18)));
        dibAt = 26;
    } else {
        destination = QRectF(pointAt(r, 18), QSizeF(r.i16(16), r.i16(14)));
        // This record has a single size, used for both sides, so nothing is scaled between source
        // and destination units.
        source = QRectF(pointAt(r, 10), destination.size());
        dibAt = 22;
    }
    const DibImage dib = DecodePackedDib(r.bytes(dibAt, r.size() - dibAt), r.size() - dibAt, canvas_.bitmapWork());
    if (dib.image.isNull())
        return;
    // In a bottom-up DIB the source's y counts from the lowest row, while the decoded image counts
    // from the top. With an image 100 high, a source at 10 with height 30 moves to 100 - 10 - 30 =
    // 60.
    if (dib.bottomUp)
        source.moveTop(dib.image.height() - source.top() - source.height());
    canvas_.bitmap(destination, dib.image, source, rop);
}

void WmfPlayer::textOut(const RecordReader& r)
{
    const size_t count = r.u16(6);
    const char* text = r.bytes(8, count);
    // The position follows the text, which is padded to an even length. Five bytes of text occupy
    // 8 to 12, byte 13 is padding, and the position starts at 14.
    const size_t after = 8 + count + (count & 1);
    // The bytes are decoded with the charset of the font in the canvas at this moment, so the
    // record that selects the font has to be played before.
    canvas_.text(pointAt(r, after), DecodeAnsiText(text, count, canvas_.dc().font.charset), 0, nullptr, {});
}

// y, x, the count, the options, a rectangle when the options name one, the
// text padded to whole words, and optionally an advance for each character.
void WmfPlayer::extTextOut(const RecordReader& r)
{
    const QPointF reference = pointAt(r, 6);
    const size_t count = r.u16(10);
    const unsigned options = r.u16(12);
    size_t at = 14;
    QRectF box;
    const bool hasBox = (options & (Gdi::ETO_OPAQUE | Gdi::ETO_CLIPPED)) != 0;
    if (hasBox) {
        // This rectangle is stored left, top, right, bottom, the reverse of what rectAt reads.
        box = QRectF(QPointF(r.i16(14), r.i16(16)), QPointF(r.i16(18), r.i16(20)));
        at += 8;
    }
    const char* text = r.bytes(at, count);
    at += count + (count & 1);
    std::vector<double> dx;
    // The advances count only when there is one for each byte of the text. If the record ends
    // earlier, dx stays empty and none are passed on. With three characters and no box, the text
    // starts at 14 and the advances at 18.
    if (count > 0 && r.has(at, count * 2)) {
        for (size_t i = 0; i < count; ++i)
            dx.push_back(r.i16(at + 2 * i));
    }
    canvas_.text(
        reference, DecodeAnsiText(text, count, canvas_.dc().font.charset), options, hasBox ? &box : nullptr, dx);
}

void WmfPlayer::play(uint16_t function, const RecordReader& r)
{
    // Fetched again for each record, so that a setting goes into the state that holds after an
    // earlier SAVEDC or RESTOREDC.
    DcState& dc = canvas_.dc();
    switch (function) {
    case META_SETBKCOLOR: dc.bkColor = ColorFromRef(r.u32(6)); break;
    case META_SETTEXTCOLOR: dc.textColor = ColorFromRef(r.u32(6)); break;
    case META_SETBKMODE: dc.bkMode = r.i16(6); break;
    case META_SETPOLYFILLMODE: dc.polyFillMode = r.i16(6); break;
    case META_SETTEXTALIGN: dc.textAlign = r.u16(6); break;
    case META_SETMAPMODE:
        if (r.i16(6) == Gdi::MM_ISOTROPIC || r.i16(6) == Gdi::MM_ANISOTROPIC)
            dc.mapMode = r.i16(6);
        break;
    case META_SETWINDOWORG: dc.windowOrg = pointAt(r, 6); break;
    case META_SETWINDOWEXT:
        // A zero extent would leave no scale to map with, so the previous one stays. Negative
        // extents are accepted and turn the axis round. findWindow makes the same test.
        if (r.i16(6) != 0 && r.i16(8) != 0)
            dc.windowExt = pointAt(r, 6);
        break;
    case META_OFFSETWINDOWORG: dc.windowOrg += pointAt(r, 6); break;
    case META_SCALEWINDOWEXT: {
        // The denominators come before the numerators, and y before x. The values are doubles, so
        // fractions survive: an extent of 1000 scaled by 1/3 becomes 333.33, not 333. Zero
        // numerators are refused too, as they would make the extent zero.
        const double yDenom = r.i16(6), yNum = r.i16(8), xDenom = r.i16(10), xNum = r.i16(12);
        if (xNum != 0 && xDenom != 0 && yNum != 0 && yDenom != 0)
            dc.windowExt = QPointF(dc.windowExt.x() * xNum / xDenom, dc.windowExt.y() * yNum / yDenom);
        break;
    }
    case META_SAVEDC: canvas_.save(); break;
    case META_RESTOREDC: canvas_.restore(r.i16(6)); break;
    case META_MOVETO: canvas_.moveTo(pointAt(r, 6)); break;
    case META_LINETO: canvas_.lineTo(pointAt(r, 6)); break;
    case META_RECTANGLE: canvas_.rectangle(rectAt(r, 6)); break;
    case META_ELLIPSE: canvas_.ellipse(rectAt(r, 6)); break;
    case META_ROUNDRECT: canvas_.roundRect(rectAt(r, 10), QSizeF(r.i16(8), r.i16(6))); break;
    // The last argument lies first: the end point at 6, the start point at 10, and the bounding
    // box at 14. PIE and CHORD share this layout.
    case META_ARC: canvas_.arc(Gdi::Arc, rectAt(r, 14), pointAt(r, 10), pointAt(r, 6)); break;
    case META_PIE: canvas_.arc(Gdi::Pie, rectAt(r, 14), pointAt(r, 10), pointAt(r, 6)); break;
    case META_CHORD: canvas_.arc(Gdi::Chord, rectAt(r, 14), pointAt(r, 10), pointAt(r, 6)); break;
    case META_POLYGON: canvas_.polygon(pointsAt(r, 8, r.u16(6))); break;
    case META_POLYLINE: canvas_.polyline(pointsAt(r, 8, r.u16(6))); break;
    case META_POLYPOLYGON: {
        const size_t polygons = r.u16(6);
        // The point counts of all polygons come first and the points after them in one run. Two
        // polygons of 3 and 4 points have their counts at 8 and 10, and their points at 12 and 24.
        size_t at = 8 + 2 * polygons;
        if (!r.has(8, 2 * polygons))
            MetafileInvalid();
        std::vector<QPolygonF> all;
        for (size_t i = 0; i < polygons; ++i) {
            const size_t count = r.u16(8 + 2 * i);
            all.push_back(pointsAt(r, at, count));
            at += 4 * count;
        }
        canvas_.polyPolygon(all);
        break;
    }
    // The colour takes two words, so the point begins at 10.
    case META_SETPIXEL: canvas_.setPixel(pointAt(r, 10), ColorFromRef(r.u32(6))); break;
    case META_PATBLT: canvas_.patBlt(QRectF(pointAt(r, 14), QSizeF(r.i16(12), r.i16(10))), r.u32(6)); break;
    case META_TEXTOUT: textOut(r); break;
    case META_EXTTEXTOUT: extTextOut(r); break;
    case META_EXCLUDECLIPRECT: canvas_.excludeClip(rectAt(r, 6)); break;
    case META_INTERSECTCLIPRECT: canvas_.intersectClip(rectAt(r, 6)); break;
    case META_OFFSETCLIPRGN: canvas_.offsetClip(pointAt(r, 6)); break;
    case META_SELECTCLIPREGION:
        canvas_.selectClipRegion({}, Gdi::RGN_COPY);
        break; // regions are not kept: clip nothing
    case META_SELECTOBJECT: select(r.u16(6)); break;
    case META_DELETEOBJECT:
        // The slot is reset, not erased: erasing it would shift the numbers of the objects after
        // it, which later records still use.
        if (r.u16(6) < table_.size())
            table_[r.u16(6)] = GdiObject();
        break;
    case META_CREATEPENINDIRECT: {
        GdiObject pen;
        pen.kind = GdiObject::Pen;
        // One word holds both parts: 0x0201 gives style 1 and flags 0x0200.
        pen.pen.style = r.u16(6) & 0xF;
        pen.pen.flags = r.u16(6) & 0xFF00;
        // The width is stored as a point, and only its x is used; the word at 10 is passed over.
        pen.pen.width = r.i16(8);
        pen.pen.color = ColorFromRef(r.u32(12));
        create(pen);
        break;
    }
    case META_CREATEBRUSHINDIRECT: {
        GdiObject brush;
        brush.kind = GdiObject::Brush;
        brush.brush.style = r.u16(6);
        brush.brush.color = ColorFromRef(r.u32(8));
        brush.brush.hatch = r.u16(12);
        create(brush);
        break;
    }
    case META_DIBCREATEPATTERNBRUSH: {
        GdiObject brush;
        brush.kind = GdiObject::Brush;
        brush.brush.style = Gdi::BS_DIBPATTERNPT;
        if (r.u16(6) != Gdi::BS_PATTERN)
            brush.brush.pattern
                = DecodePackedDib(r.bytes(10, r.size() - 10), r.size() - 10, canvas_.bitmapWork()).image;
        // The brush is stored even if no pattern was decoded, because the object must take its
        // slot for the later numbers to be right.
        create(brush);
        break;
    }
    case META_CREATEPATTERNBRUSH: {
        GdiObject brush;
        brush.kind = GdiObject::Brush;
        brush.brush.style = Gdi::BS_PATTERN; // a 16-bit device bitmap: shown grey
        create(brush);
        break;
    }
    case META_CREATEFONTINDIRECT: {
        GdiObject font;
        font.kind = GdiObject::Font;
        font.font.height = r.i16(6);
        font.font.escapement = r.i16(10);
        font.font.weight = r.i16(14);
        font.font.italic = r.u8(16);
        font.font.underline = r.u8(17);
        font.font.strikeOut = r.u8(18);
        font.font.charset = r.u8(19);
        std::string face;
        // The name takes at most 32 bytes and ends at a zero byte or, in a short record, where the
        // record ends.
        for (size_t at = 24; at < r.size() && at < 24 + 32 && r.u8(at) != 0; ++at)
            face += static_cast<char>(r.u8(at));
        font.font.face = DecodeAnsiText(face.data(), face.size(), Gdi::DEFAULT_CHARSET);
        create(font);
        break;
    }
    case META_CREATEPALETTE:
    case META_CREATEREGION: {
        // Neither object is drawn with, but each must occupy a slot. After a pen, a palette and a
        // brush the file calls the brush 2; without an entry for the palette it would be stored as
        // 1.
        GdiObject other;
        other.kind = GdiObject::Other;
        create(other);
        break;
    }
    case META_BITBLT:
    case META_STRETCHBLT:
    case META_DIBBITBLT:
    case META_DIBSTRETCHBLT: blit(r, function); break;
    case META_STRETCHDIB: {
        // From here on the layout is that of DIBSTRETCHBLT moved by two bytes, since one more
        // word, not read here, follows the raster operation.
        QRectF source(pointAt(r, 16), QSizeF(r.i16(14), r.i16(12)));
        const QRectF destination(pointAt(r, 24), QSizeF(r.i16(22), r.i16(20)));
        const DibImage dib = DecodePackedDib(r.bytes(28, r.size() - 28), r.size() - 28, canvas_.bitmapWork());
        if (dib.image.isNull())
            break;
        if (dib.bottomUp)
            source.moveTop(dib.image.height() - source.top() - source.height());
        canvas_.bitmap(destination, dib.image, source, r.u32(6));
        break;
    }
    case META_SETDIBTODEV: {
        QRectF source(pointAt(r, 14), QSizeF(r.i16(18), r.i16(16)));
        const QRectF destination(pointAt(r, 22), source.size());
        const DibImage dib = DecodePackedDib(r.bytes(24, r.size() - 24), r.size() - 24, canvas_.bitmapWork());
        if (dib.image.isNull())
            break;
        if (dib.bottomUp)
            source.moveTop(dib.image.height() - source.top() - source.height());
        canvas_.bitmap(destination, dib.image, source, Gdi::SRCCOPY);
        break;
    }
    default: break; // escapes, palettes, ROP2 and the rest draw nothing we show
    }
}

// The window that a WMF without the placeable header sets: its first
// SETWINDOWORG and SETWINDOWEXT. False when it sets no extent.
bool findWindow(const RecordReader& file, size_t at, QRectF& window)
{
    // The origin stays at (0, 0) if the records never set one; only the extent is required.
    QPointF origin(0, 0);
    bool haveOrigin = false, haveExtent = false;
    QPointF extent;
    // This only looks ahead and draws nothing. It stops as soon as both records are found,
    // otherwise at the end record or at the first size that does not fit.
    while (file.has(at, RecordStart) && !(haveOrigin && haveExtent)) {
        const uint32_t words = file.u32(at);
        const uint16_t function = file.u16(at + 4);
        if (words < 3 || words > (file.size() - at) / 2 || function == META_EOF)
            break;
        const RecordReader r = file.sub(at, 2 * size_t(words));
        if (function == META_SETWINDOWORG && !haveOrigin) {
            origin = pointAt(r, 6);
            haveOrigin = true;
        } else if (function == META_SETWINDOWEXT && !haveExtent && r.i16(6) != 0 && r.i16(8) != 0) {
            extent = pointAt(r, 6);
            haveExtent = true;
        }
        at += 2 * size_t(words);
    }
    // The extent keeps its sign, so a picture whose y axis points up has a negative height here
    // and is mapped that way later.
    window = QRectF(origin, QSizeF(extent.x(), extent.y()));
    return haveExtent;
}

} // namespace

// Finds the window and natural size first, then makes a transparent image and plays the records on
// it. Input that fails a check goes to MetafileInvalid, and the code after each such call relies
// on its not returning.
QImage RenderWmf(const QByteArray& bytes)
{
    const RecordReader file(bytes.constData(), static_cast<size_t>(bytes.size()));
    size_t at = 0;
    QRectF window; // logical units, the part of the drawing that is the picture
    QSizeF natural;
    const bool placeable = file.has(0, PlaceableSize) && file.u32(0) == PlaceableKey;
    if (placeable) {
        const int left = file.i16(6), top = file.i16(8), right = file.i16(10), bottom = file.i16(12);
        const int inch = file.u16(14);
        // The units per inch are a divisor below, and a box without width or height could not be
        // mapped to an image.
        if (inch == 0 || left == right || top == bottom)
            MetafileInvalid();
        window = QRectF(QPointF(left, top), QPointF(right, bottom));
        // The size is in pixels at 96 to the inch: a box 2880 units wide at 1440 units per inch
        // gives 192 pixels. The absolute values allow for boxes with exchanged edges, whose
        // direction is kept in window.
        natural = QSizeF(std::abs(right - left) * 96.0 / inch, std::abs(bottom - top) * 96.0 / inch);
        at = PlaceableSize;
    }
    if (!file.has(at, HeaderSize))
        MetafileInvalid();
    const uint16_t type = file.u16(at);
    const uint16_t headerWords = file.u16(at + 2);
    const uint16_t version = file.u16(at + 4);
    if ((type != 1 && type != 2) || headerWords != HeaderSize / 2 || (version != 0x0100 && version != 0x0300))
        MetafileInvalid();
    const size_t tableSize = file.u16(at + 10);
    at += HeaderSize;
    if (!placeable) {
        // The position is passed by value, so playback still starts at the first record and meets
        // the window records again.
        if (!findWindow(file, at, window))
            MetafileInvalid();
        natural = QSizeF(std::abs(window.width()), std::abs(window.height()));
    }

    double scale = 1;
    const QSize size = FitMetafileSize(natural, scale);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        MetafileInvalid();
    image.fill(Qt::transparent);
    {
        // 96 / 25.4 is about 3.78, the pixels in a millimetre at 96 to the inch. The canvas lives
        // only in this block and is gone before the image is returned.
        MetafileCanvas canvas(image, QTransform(), QPointF(96 / 25.4, 96 / 25.4));
        DcState& dc = canvas.dc();
        // These values must be set before the first record, since a placeable file need not set a
        // window itself. A window 2000 units wide on an image of 200 pixels then gives ten units a
        // pixel. Later window records replace origin and extent, but the viewport stays the whole
        // image.
        dc.mapMode = Gdi::MM_ANISOTROPIC;
        dc.windowOrg = window.topLeft();
        dc.windowExt = QPointF(window.width(), window.height());
        dc.viewportExt = QPointF(size.width(), size.height());
        WmfPlayer player(canvas, tableSize);
        // A file that stops exactly after a record is accepted without an end record; a few
        // leftover bytes, too short for a record, are not.
        while (at < file.size()) {
            if (!file.has(at, RecordStart))
                MetafileInvalid();
            const uint32_t words = file.u32(at);
            const uint16_t function = file.u16(at + 4);
            // The size includes the record's own three words, so a smaller one is invalid, and
            // zero would keep the loop in place forever. Dividing the remaining bytes avoids
            // doubling an unchecked size.
            if (words < 3 || words > (file.size() - at) / 2)
                MetafileInvalid();
            if (function == META_EOF)
                break;
            player.play(function, file.sub(at, 2 * size_t(words)));
            at += 2 * size_t(words);
        }
    }
    return image;
}
