// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Metafile drawing: small WMF and EMF files built here, their pixels checked;
// the pictures' sizes; broken files; the metafiles of the corpus.
#include "Exception.h"
#include "Metafile.h"
#include "MetafileCanvas.h"
#include "PictureDecoder.h"
#include "ProcessorTime.h"

#include <QFile>
#include <QTest>

#include <cstdint>

namespace {

// In a COLORREF the lowest byte is red, so Red is 0x0000FF here, while the pixel checks compare
// against qRgb(255, 0, 0), which keeps red in the highest of its three colour bytes. Mixing the
// two forms swaps red and blue without any compile error.
constexpr uint32_t Red = 0x0000FF; // COLORREFs: 0x00bbggrr
constexpr uint32_t Green = 0x00FF00;
constexpr uint32_t Blue = 0xFF0000;
constexpr uint32_t Black = 0x000000;
constexpr uint32_t Yellow = 0x00FFFF;
// A pen style for Wmf::pen(). A shape drawn with such a pen has no outline, so its edge pixels
// show the brush or nothing. The EMF tests get the same effect from Emf::noPen().
constexpr int NullPen = 5;
constexpr int Hatched = 2;
constexpr int Cross = 4;

// Writes the low byte first, whatever the byte order of the machine. Negative values come out in
// two's complement: -30 becomes E2 FF. Bits above the sixteenth are dropped silently, so callers
// must pass values that fit.
void add16(QByteArray& bytes, int value)
{
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>(value >> 8 & 0xFF));
}

// The 64-bit parameter lets unsigned values such as 0x9AC6CDD7 and negative coordinates pass
// through one function without a change of sign. The low word goes first: -250 is written as 06 FF
// FF FF.
void add32(QByteArray& bytes, int64_t value)
{
    add16(bytes, static_cast<int>(value & 0xFFFF));
    add16(bytes, static_cast<int>(value >> 16 & 0xFFFF));
}

// A 2 x 2 DIB, 24 bits, rows stored bottom-up: red and green on top, blue and
// white below. Its header and its rows are returned apart.
QByteArray dibHeader()
{
    QByteArray header;
    add32(header, 40);
    add32(header, 2);
    add32(header, 2);
    add16(header, 1);
    add16(header, 24);
    // The fields above take 4 + 4 + 4 + 2 + 2 = 16 bytes; 24 zeros fill the header up to the 40
    // bytes it declares. Zero also means that the pixels are uncompressed and that there is no
    // palette.
    header.append(QByteArray(24, '\0'));
    return header;
}

QByteArray dibRows()
{
    // Pixels are stored blue, green, red, and each row is padded to a multiple of four bytes: 2 x
    // 3 bytes of pixels and 2 of padding make 8. The length 16 has to be given, because the data
    // holds zero bytes and would otherwise end at the first of them.
    return QByteArray(
        "\xFF\x00\x00\xFF\xFF\xFF\0\0"  // bottom row: blue, white, padding
        "\x00\x00\xFF\x00\xFF\x00\0\0", // top row: red, green
        16);
}

// Builds a WMF. The records take their parameters in the order of the file,
// which is the reverse of the GDI call's; the helpers below take the call's.
class Wmf {
public:
    // A placeable WMF whose box is (0, 0, width, height) at inch units per inch.
    static Wmf placeable(int width, int height, int inch = 96)
    {
        Wmf wmf;
        add32(wmf.placeable_, 0x9AC6CDD7);
        add16(wmf.placeable_, 0);
        // The box is stored in 16-bit fields, so width, height and inch must fit them. The size in
        // pixels is the box divided by inch, times 96; with the default inch of 96 one unit is one
        // pixel.
        for (int v : {0, 0, width, height, inch})
            add16(wmf.placeable_, v);
        add32(wmf.placeable_, 0);
        // The checksum is the exclusive or of the ten words written so far, read low byte first.
        // It must be taken before it is appended itself. The casts to uint8_t keep a byte such as
        // 0xD7 from being sign-extended and spoiling the high half.
        int sum = 0;
        for (qsizetype i = 0; i < wmf.placeable_.size(); i += 2)
            sum ^= static_cast<uint8_t>(wmf.placeable_[i]) | static_cast<uint8_t>(wmf.placeable_[i + 1]) << 8;
        add16(wmf.placeable_, sum);
        return wmf;
    }
    // Leaves placeable_ empty, so that the file starts straight with the standard header and the
    // picture can take its size only from a window record.
    static Wmf bare() { return Wmf(); }

    // The helpers all end here. The words come first, then the tail, which carries strings and
    // bitmaps that are not plain numbers; an odd tail gets a zero byte, since records are whole
    // words. The returned reference is what allows the calls to be chained.
    Wmf& record(int function, const QList<int>& words, const QByteArray& tail = {})
    {
        QByteArray params;
        for (int w : words)
            add16(params, w);
        params += tail;
        if (params.size() % 2)
            params.append('\0');
        // The size counts 16-bit words and includes the size field (two words) and the function
        // (one). A rectangle with four parameters therefore says 3 + 8 / 2 = 7.
        add32(records_, 3 + params.size() / 2);
        add16(records_, function);
        records_ += params;
        return *this;
    }
    Wmf& windowOrg(int x, int y) { return record(0x020B, {y, x}); }
    Wmf& windowExt(int x, int y) { return record(0x020C, {y, x}); }
    // The file does not say which slot a new object gets: it takes the lowest free one. Tests must
    // therefore count their brush, pen and font calls to know the index for select(). The colour
    // is split into two words, the low one first.
    Wmf& brush(int style, uint32_t colour, int hatch = 0)
    {
        return record(0x02FC, {style, int(colour & 0xFFFF), int(colour >> 16), hatch});
    }
    Wmf& pen(int style, int width, uint32_t colour)
    {
        return record(0x02FA, {style, width, 0, int(colour & 0xFFFF), int(colour >> 16)});
    }
    Wmf& select(int index) { return record(0x012D, {index}); }
    // Frees the object's slot, and the next brush, pen or font created takes it over if it is the
    // lowest one free.
    Wmf& remove(int index) { return record(0x01F0, {index}); }
    Wmf& rectangle(int l, int t, int r, int b) { return record(0x041B, {b, r, t, l}); }
    Wmf& ellipse(int l, int t, int r, int b) { return record(0x0418, {b, r, t, l}); }
    Wmf& moveTo(int x, int y) { return record(0x0214, {y, x}); }
    Wmf& lineTo(int x, int y) { return record(0x0213, {y, x}); }
    Wmf& polygon(const QList<QPoint>& points)
    {
        // The count comes first and the points follow with x before y. Unlike the single
        // parameters of the other records, an array of points is not reversed.
        QList<int> words{int(points.size())};
        for (const QPoint& p : points)
            words << p.x() << p.y();
        return record(0x0324, words);
    }
    Wmf& save() { return record(0x001E, {}); }
    Wmf& restore(int which) { return record(0x0127, {which}); }
    Wmf& clip(int l, int t, int r, int b) { return record(0x0416, {b, r, t, l}); }
    // Cuts the rectangle out of the current clipping region, whereas clip() above keeps only what
    // lies inside its rectangle. Both add to the clipping already in force, so their effects build
    // up until a restore.
    Wmf& exclude(int l, int t, int r, int b) { return record(0x0415, {b, r, t, l}); }
    Wmf& bkMode(int mode) { return record(0x0102, {mode}); }
    Wmf& bkColour(uint32_t colour) { return record(0x0201, {int(colour & 0xFFFF), int(colour >> 16)}); }
    Wmf& textColour(uint32_t colour) { return record(0x0209, {int(colour & 0xFFFF), int(colour >> 16)}); }
    Wmf& textAlign(int align) { return record(0x012E, {align}); }
    Wmf& font(int height, const QByteArray& face)
    {
        // Five words (the height, three zeros, the weight 400) are followed by eight single-byte
        // fields and the face name filled up to 32 bytes. The character set is the fourth of the
        // single bytes, hence tail[3]. A negative height asks for the size of the characters, not
        // of the whole line cell.
        QByteArray tail(8, '\0');
        tail[3] = '\xEE'; // the central European character set
        return record(0x02FB, {height, 0, 0, 0, 400}, tail + face.leftJustified(32, '\0'));
    }
    Wmf& textOut(int x, int y, const QByteArray& text)
    {
        // In this record the position stands behind the string, y before x, so it has to go into
        // the tail. The string is padded first to keep those two words aligned, while the count
        // stays that of the unpadded text.
        QByteArray padded = text;
        if (padded.size() % 2)
            padded.append('\0');
        QByteArray tail = padded;
        add16(tail, y);
        add16(tail, x);
        return record(0x0521, {int(text.size())}, tail);
    }
    // EXTTEXTOUT with ETO_CLIPPED to the rectangle.
    Wmf& clippedText(int x, int y, const QRect& box, const QByteArray& text)
    {
        QByteArray padded = text;
        if (padded.size() % 2)
            padded.append('\0');
        // The rectangle is not reversed: it follows the options word as left, top, right, bottom.
        // QRect::right() is left + width - 1, so QRect(0, 0, 50, 50) is written as 0, 0, 49, 49.
        return record(0x0A32, {y, x, int(text.size()), 4, box.left(), box.top(), box.right(), box.bottom()}, padded);
    }
    // STRETCHDIB: the DIB's whole 2 x 2 into the destination, copied.
    Wmf& stretchDib(int x, int y, int width, int height)
    {
        // The raster operation 0x00CC0020 is one 32-bit value written low word first, which is why
        // 0x0020 leads. The source size and position follow, then the destination, each with
        // height before width and y before x. The bitmap goes behind them in the tail.
        return record(0x0F43, {0x0020, 0x00CC, 0, 2, 2, 0, 0, height, width, y, x}, dibHeader() + dibRows());
    }

    // Puts the file together in its fixed order: the optional placeable header, the 18-byte
    // standard header, the records and the end record. Nothing is changed in the builder, so it
    // may be called more than once. The first record starts at byte 22 + 18 = 40 of a placeable
    // file and at byte 18 of a bare one.
    QByteArray bytes(int objects = 8) const
    {
        QByteArray file = placeable_;
        const QByteArray end("\x03\x00\x00\x00\x00\x00", 6);
        add16(file, 1);
        add16(file, 9);
        add16(file, 0x0300);
        // The size is in words and leaves out the placeable header: a file without records gives
        // (18 + 6) / 2 = 12.
        add32(file, (18 + records_.size() + end.size()) / 2);
        add16(file, objects);
        add32(file, 0);
        add16(file, 0);
        return file + records_ + end;
    }

private:
    // Empty for a bare file. When it is filled it is written ahead of everything else and is not
    // counted in the size stored in the standard header.
    QByteArray placeable_;
    QByteArray records_;
};

// Builds an EMF whose reference device has 96 pixels to the inch, so that one
// device pixel is one pixel of the picture, and whose frame is width x height
// pixels; in MM_TEXT, logical units are those pixels too.
class Emf {
public:
    // The frame is held in hundredths of a millimetre, so pixels are converted at 2540 to the inch
    // and 96 pixels to the inch: 120 pixels become 120 * 2540 / 96 = 3175. Sizes that do not
    // divide evenly are rounded down.
    explicit Emf(int width = 120, int height = 120)
        : frame_(0, 0, width * 2540 / 96, height * 2540 / 96), bounds_(0, 0, width - 1, height - 1)
    {
    }
    // Replaces both rectangles as given, without the conversion from pixels that the constructor
    // does. An empty first rectangle makes a file without a frame, which leaves the bounds to give
    // the size.
    Emf& frame(const QRect& hundredthsMm, const QRect& bounds)
    {
        frame_ = hundredthsMm;
        bounds_ = bounds;
        return *this;
    }

    // Sizes are in bytes here, not words, and include the eight bytes of type and size. The body
    // is padded to a multiple of four: a 16-bit polygon of three points has 20 bytes of values and
    // 12 of points, so its size is 40. Every record must come through here, because count_ goes
    // into the header.
    Emf& record(uint32_t type, const QList<int64_t>& values, const QByteArray& tail = {})
    {
        QByteArray body;
        for (int64_t v : values)
            add32(body, v);
        body += tail;
        while (body.size() % 4)
            body.append('\0');
        add32(records_, type);
        add32(records_, 8 + body.size());
        records_ += body;
        ++count_;
        return *this;
    }
    // Unlike in a WMF, the file itself names the index of the new object, and select() takes the
    // same number. Index 0 stands for the metafile itself, so the tests start at 1. The header
    // announces 16 handles, and indexes have to stay below that.
    Emf& brush(int index, int style, uint32_t colour, int hatch = 0)
    {
        return record(39, {index, style, colour, hatch});
    }
    Emf& pen(int index, int style, int width, uint32_t colour) { return record(38, {index, style, width, 0, colour}); }
    Emf& select(int64_t index) { return record(37, {index}); }
    // The highest bit marks a stock object, which needs no record to create it. The value does not
    // fit a signed 32-bit int, which is why select() takes an int64_t.
    Emf& noPen() { return select(0x80000008); }
    Emf& rectangle(int l, int t, int r, int b) { return record(43, {l, t, r, b}); }
    Emf& ellipse(int l, int t, int r, int b) { return record(42, {l, t, r, b}); }
    Emf& moveTo(int x, int y) { return record(27, {x, y}); }
    Emf& lineTo(int x, int y) { return record(54, {x, y}); }
    Emf& polygon16(const QList<QPoint>& points)
    {
        // The four zeros in the values are the bounds rectangle. The count is a 32-bit value but
        // the points are 16-bit pairs, so coordinates must fit 16 bits.
        QByteArray tail;
        for (const QPoint& p : points) {
            add16(tail, p.x());
            add16(tail, p.y());
        }
        return record(86, {0, 0, 0, 0, points.size()}, tail);
    }
    Emf& mapMode(int mode) { return record(17, {mode}); }
    Emf& windowExt(int x, int y) { return record(9, {x, y}); }
    Emf& viewportExt(int x, int y) { return record(11, {x, y}); }
    Emf& save() { return record(33, {}); }
    Emf& restore(int which) { return record(34, {which}); }
    Emf& clip(int l, int t, int r, int b) { return record(30, {l, t, r, b}); }
    Emf& textColour(uint32_t colour) { return record(24, {colour}); }
    Emf& textAlign(int align) { return record(22, {align}); }
    Emf& bkMode(int mode) { return record(18, {mode}); }
    Emf& world(float m11, float m22, float dx, float dy)
    {
        // Writes the matrix in the order m11, m12, m21, m22, dx, dy, with no shear or rotation. A
        // point x lands at x * m11 + dx. The bits of each float are copied with memcpy, since
        // add32 would otherwise convert the value to an integer.
        QByteArray tail;
        for (float f : {m11, 0.0f, 0.0f, m22, dx, dy}) {
            uint32_t bits;
            std::memcpy(&bits, &f, 4);
            add32(tail, bits);
        }
        return record(35, {}, tail);
    }
    Emf& font(int index, int height, const QString& face)
    {
        // The index is followed by five 32-bit values, eight single-byte fields left at zero and a
        // face name of exactly 32 UTF-16 units. Shorter names are filled with zeros and longer
        // ones are cut.
        QByteArray tail;
        for (int v : {height, 0, 0, 0, 400})
            add32(tail, v);
        tail += QByteArray(8, '\0');
        for (int i = 0; i < 32; ++i)
            add16(tail, i < face.size() ? face[i].unicode() : 0);
        return record(82, {index}, tail);
    }
    // EXTTEXTOUTW, no options, no advances.
    Emf& text(int x, int y, const QString& text)
    {
        QByteArray chars;
        for (QChar c : text)
            add16(chars, c.unicode());
        // The 76 is the string's offset from the start of the record: 8 bytes of type and size
        // plus 17 values of 4 bytes. It must change if a value is added or removed. The count is
        // in UTF-16 units, not bytes.
        return record(84, {0, 0, 0, 0, 1, 0, 0, x, y, text.size(), 76, 0, 0, 0, 0, 0, 0}, chars);
    }
    // STRETCHDIBITS: the DIB's whole 2 x 2 into the destination, copied.
    Emf& stretchDib(int x, int y, int width, int height)
    {
        const QByteArray header = dibHeader();
        // Offsets count from the start of the record. The 18 values and the 8 bytes before them
        // take 80 bytes, so the bitmap header lies at 80 and the rows at 80 + 40 = 120. The raster
        // operation is one whole 32-bit value here, not two words as in a WMF.
        return record(81,
            {0, 0, 0, 0, x, y, 0, 0, 2, 2, 80, header.size(), 80 + header.size(), dibRows().size(), 0, 0x00CC0020,
                width, height},
            header + dibRows());
    }

    QByteArray bytes() const
    {
        QByteArray file;
        // The total covers the 88-byte header, the records and the 20-byte end record. The first
        // record thus starts at byte 88 and its size field at byte 92, where one of the broken
        // files below is patched.
        const qsizetype total = 88 + records_.size() + 20;
        add32(file, 1);
        add32(file, 88);
        for (int v : {bounds_.left(), bounds_.top(), bounds_.right(), bounds_.bottom()})
            add32(file, v);
        // The far edges are computed as left + width, because QRect::right() is one less: the
        // default frame has to say 3175, not 3174. For an empty QRect this gives four zeros, where
        // right() would give -1.
        for (int v : {frame_.left(), frame_.top(), frame_.left() + frame_.width(), frame_.top() + frame_.height()})
            add32(file, v);
        add32(file, 0x464D4520);
        add32(file, 0x10000);
        add32(file, total);
        // The header and the end record count as records too, and neither passes through record().
        add32(file, count_ + 2);
        add16(file, 16);
        add16(file, 0);
        add32(file, 0);
        add32(file, 0);
        add32(file, 0);
        // 960 pixels over 254 mm, which is ten inches, make the 96 pixels to the inch on which the
        // constructor's conversion relies.
        for (int v : {960, 960, 254, 254}) // the reference device: pixels, then millimetres
            add32(file, v);
        file += records_;
        // The end record: its type, its size, no palette entries, the offset 16 where they would
        // stand, and its size once more as the last word.
        for (int v : {14, 20, 0, 16, 20})
            add32(file, v);
        return file;
    }

private:
    QRect frame_;
    QRect bounds_;
    QByteArray records_;
    int count_ = 0;
};

// Turns success and refusal into one string, such as "100x100" or the exception's message, so that
// a test can compare either with a single QCOMPARE. Only Exception is caught; anything else leaves
// the function and fails the test.
QString outcome(const QByteArray& bytes)
{
    try {
        const QImage image = RenderMetafile(bytes);
        return QString("%1x%2").arg(image.width()).arg(image.height());
    } catch (const Exception& e) {
        return QString::fromStdString(e.Message());
    }
}

// Pixels of the picture whose alpha is not zero, inside and outside an area.
int opaqueIn(const QImage& image, const QRect& area, bool inside)
{
    // A pixel counts when being in the area agrees with the flag. An empty QRect contains no
    // point, so passing one with inside = false counts all the pixels drawn in the picture. The
    // area may reach past the picture, since only the picture's own pixels are visited.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (area.contains(x, y) == inside && qAlpha(image.pixel(x, y)) != 0)
                ++count;
    return count;
}

} // namespace

// Builds metafiles in memory with Wmf and Emf, renders them and looks at single pixels, sizes,
// time or the error message. Qt Test runs each test once for every row that its _data function
// adds. The tests share no state: each row carries its own bytes, and only the last test reads
// files. Pictures are mostly set up so that one unit is one pixel, which lets the coordinates of
// the drawing and of the checks be compared directly.
class MetafileTest : public QObject {
    Q_OBJECT

private:
    // The typed parameters let the rows write their points and colours as plain braces, which
    // could not be streamed into newRow(). The two lists belong together by index and must have
    // the same length.
    static void addProbes(
        const char* name, const QByteArray& bytes, const QList<QPoint>& points, const QList<QRgb>& colours)
    {
        QTest::newRow(name) << bytes << points << colours;
    }

private slots:
    // Each row draws a little and names pixels with their colour; 0 is a
    // pixel left transparent.
    void shapesPensBrushesAndBitmapsLandOnTheirPixels_data()
    {
        QTest::addColumn<QByteArray>("metafile");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QList<QRgb>>("colours");
        const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), black = qRgb(0, 0, 0);
        const QRgb white = qRgb(255, 255, 255);
        // The bitmap is stretched over 20 to 60 in both directions, so each of its four pixels
        // fills a 20 x 20 square and the first four points are the centres of those squares. The
        // last two lie outside. The order of the expected colours would be wrong if the rows were
        // read top-down or red and blue were swapped.
        const QList<QPoint> quadrants{{30, 30}, {50, 30}, {30, 50}, {50, 50}, {10, 10}, {70, 70}};
        const QList<QRgb> dibColours{red, green, blue, white, 0, 0};

        // The pen is created first and takes slot 0, the brush takes slot 1; the rows below follow
        // the same pattern.
        addProbes("wmf rectangle with a red brush",
            Wmf::placeable(100, 100)
                .pen(NullPen, 0, 0)
                .select(0)
                .brush(0, Red)
                .select(1)
                .rectangle(10, 10, 60, 40)
                .bytes(),
            {{30, 20}, {5, 5}, {80, 80}}, {red, 0, 0});
        // The points (13, 13) and (86, 86) lie inside the ellipse's box but outside the ellipse:
        // (13, 13) is about 52 pixels from the centre and the radius is 40. Filling the whole box
        // would be noticed.
        addProbes("wmf ellipse",
            Wmf::placeable(100, 100)
                .pen(NullPen, 0, 0)
                .select(0)
                .brush(0, Green)
                .select(1)
                .ellipse(10, 10, 90, 90)
                .bytes(),
            {{50, 50}, {13, 13}, {86, 86}}, {green, 0, 0});
        addProbes("wmf line", Wmf::placeable(100, 100).pen(0, 3, Black).select(0).moveTo(10, 50).lineTo(90, 50).bytes(),
            {{50, 50}, {50, 40}, {5, 50}}, {black, 0, 0});
        addProbes("wmf polygon",
            Wmf::placeable(100, 100)
                .pen(NullPen, 0, 0)
                .select(0)
                .brush(0, Blue)
                .select(1)
                .polygon({{10, 10}, {90, 10}, {10, 90}})
                .bytes(),
            {{20, 20}, {80, 80}}, {blue, 0});
        addProbes("wmf embedded bitmap, stretched", Wmf::placeable(100, 100).stretchDib(20, 20, 40, 40).bytes(),
            quadrants, dibColours);
        // The window starts at 1000 and spans 1000 units over 100 pixels, so a pixel is ten units:
        // 1100 lands at 10 and 1500 at 50. Ignoring the origin would put the rectangle outside the
        // picture.
        addProbes("wmf window mapped onto the picture",
            Wmf::placeable(100, 100)
                .windowOrg(1000, 1000)
                .windowExt(1000, 1000)
                .pen(NullPen, 0, 0)
                .select(0)
                .brush(0, Red)
                .select(1)
                .rectangle(1100, 1100, 1500, 1500)
                .bytes(),
            {{30, 30}, {60, 60}, {5, 5}}, {red, 0, 0});
        // Red is in slot 0, blue in 1 and the pen in 2. The state is saved with blue selected; red
        // draws the first square, and restore(-1), which means the state saved last, brings blue
        // back for the second without another select.
        addProbes("wmf restored state",
            Wmf::placeable(100, 100)
                .brush(0, Red)
                .brush(0, Blue)
                .pen(NullPen, 0, 0)
                .select(2)
                .select(1)
                .save()
                .select(0)
                .rectangle(0, 0, 50, 50)
                .restore(-1)
                .rectangle(50, 50, 100, 100)
                .bytes(),
            {{25, 25}, {75, 75}}, {red, blue});
        // Red and green take slots 0 and 1. Removing 0 leaves it to blue, and the pen then gets 2,
        // so select(0) has to find the blue brush.
        addProbes("wmf freed object slot reused",
            Wmf::placeable(100, 100)
                .brush(0, Red)
                .brush(0, Green)
                .remove(0)
                .brush(0, Blue)
                .pen(NullPen, 0, 0)
                .select(2)
                .select(0)
                .rectangle(0, 0, 100, 100)
                .bytes(),
            {{50, 50}}, {blue});
        addProbes("wmf clipping rectangle",
            Wmf::placeable(100, 100)
                .pen(NullPen, 0, 0)
                .select(0)
                .brush(0, Red)
                .select(1)
                .clip(0, 0, 50, 100)
                .rectangle(0, 0, 100, 100)
                .bytes(),
            {{25, 50}, {75, 50}}, {red, 0});
        // The clipping rectangle of the first text must hold for that text alone: if it stayed in
        // force, (70, 70) would be empty. The bitmap covers the whole picture, but only the part
        // from 20 to 80 without the hole from 40 to 60 may show it.
        addProbes("wmf bitmap clipped by a rectangle with a hole, after clipped text",
            Wmf::placeable(100, 100)
                .bkMode(1)
                .clippedText(10, 10, QRect(0, 0, 50, 50), "Ab")
                .textOut(10, 60, "cd")
                .clip(20, 20, 80, 80)
                .exclude(40, 40, 60, 60)
                .stretchDib(0, 0, 100, 100)
                .bytes(),
            {{30, 30}, {70, 70}, {50, 50}, {5, 90}, {90, 5}}, {red, white, 0, 0, 0});
        // The size in a record's head is enough to step over it, so the drawing that follows must
        // come out as if the record were not there.
        addProbes("wmf unknown record skipped",
            Wmf::placeable(100, 100)
                .record(0x0999, {1, 2, 3})
                .pen(NullPen, 0, 0)
                .select(0)
                .brush(0, Red)
                .select(1)
                .rectangle(10, 10, 60, 40)
                .bytes(),
            {{30, 20}}, {red});

        addProbes("emf rectangle with a red brush",
            Emf().brush(1, 0, Red).select(1).noPen().rectangle(10, 10, 60, 40).bytes(), {{30, 20}, {5, 5}, {100, 100}},
            {red, 0, 0});
        addProbes("emf ellipse", Emf().brush(1, 0, Green).select(1).noPen().ellipse(10, 10, 110, 110).bytes(),
            {{60, 60}, {14, 14}, {106, 106}}, {green, 0, 0});
        addProbes("emf line", Emf().pen(1, 0, 3, Black).select(1).moveTo(10, 60).lineTo(110, 60).bytes(),
            {{60, 60}, {60, 50}, {5, 60}}, {black, 0, 0});
        addProbes("emf embedded bitmap, stretched", Emf().stretchDib(20, 20, 40, 40).bytes(), quadrants, dibColours);
        // The polygon between the records 59 and 60 only adds to the path and draws nothing;
        // record 62 then fills the path with the selected brush.
        addProbes("emf filled path",
            Emf()
                .brush(1, 0, Red)
                .select(1)
                .noPen()
                .record(59, {})
                .polygon16({{10, 10}, {110, 10}, {10, 110}})
                .record(60, {})
                .record(62, {0, 0, 0, 0})
                .bytes(),
            {{20, 20}, {100, 100}}, {red, 0});
        // The window's 1000 units are spread over a viewport of 120 pixels, so 500 units reach to
        // pixel 60: (30, 30) is inside and (90, 90) is not.
        addProbes("emf window and viewport",
            Emf()
                .mapMode(8)
                .windowExt(1000, 1000)
                .viewportExt(120, 120)
                .brush(1, 0, Red)
                .select(1)
                .noPen()
                .rectangle(0, 0, 500, 500)
                .bytes(),
            {{30, 30}, {90, 90}}, {red, 0});
        // The transform doubles and then shifts by 10: the edges 0 and 20 land at 10 and 50. The
        // probe at (40, 40) would miss if the scale were ignored, and the one at (5, 5) would hit
        // if the shift were.
        addProbes("emf world transform",
            Emf().world(2, 2, 10, 10).brush(1, 0, Red).select(1).noPen().rectangle(0, 0, 20, 20).bytes(),
            {{40, 40}, {60, 60}, {5, 5}}, {red, 0, 0});
        addProbes("emf restored state",
            Emf()
                .brush(1, 0, Red)
                .brush(2, 0, Blue)
                .noPen()
                .select(2)
                .save()
                .select(1)
                .rectangle(0, 0, 60, 60)
                .restore(-1)
                .rectangle(60, 60, 120, 120)
                .bytes(),
            {{30, 30}, {90, 90}}, {red, blue});
        addProbes("emf clipping rectangle",
            Emf().brush(1, 0, Red).select(1).noPen().clip(0, 0, 60, 120).rectangle(0, 0, 120, 120).bytes(),
            {{30, 60}, {90, 60}}, {red, 0});
        addProbes("emf unknown record skipped",
            Emf().record(200, {1, 2, 3}).brush(1, 0, Red).select(1).noPen().rectangle(10, 10, 60, 40).bytes(),
            {{30, 20}}, {red});
    }

    void shapesPensBrushesAndBitmapsLandOnTheirPixels()
    {
        QFETCH(QByteArray, metafile);
        QFETCH(QList<QPoint>, points);
        QFETCH(QList<QRgb>, colours);
        const QImage image = RenderMetafile(metafile);
        for (qsizetype i = 0; i < points.size(); ++i) {
            const QRgb pixel = image.pixel(points[i]);
            const QString where
                = QString("(%1, %2): %3").arg(points[i].x()).arg(points[i].y()).arg(pixel, 8, 16, QChar('0'));
            // A transparent pixel is judged by its alpha alone. Any other must match exactly, and
            // since qRgb() sets the alpha to 255, a half-covered edge pixel fails; the points are
            // therefore kept away from edges.
            if (colours[i] == 0)
                QVERIFY2(qAlpha(pixel) == 0, qPrintable(where));
            else
                QVERIFY2(pixel == colours[i], qPrintable(where));
        }
    }

    // Text in the text colour, placed by its reference point and the text
    // alignment: some of it inside the area where it belongs, none outside.
    // The areas leave room for the metrics of whichever font stands in for Arial.
    void textIsDrawnWhereItsAlignmentPutsIt_data()
    {
        QTest::addColumn<QByteArray>("metafile");
        QTest::addColumn<QRect>("area");
        QTest::newRow("wmf, top left") << Wmf::placeable(100, 100)
                                              .bkMode(1)
                                              .textColour(Red)
                                              .font(-30, "Arial")
                                              .select(0)
                                              .textOut(10, 10, "HH")
                                              .bytes()
                                       << QRect(9, 9, 100, 40);
        // Alignment 24 puts the reference point on the baseline, so the letters stand above y =
        // 80. The area covers rows 45 to 80, and "HH" is used because H has no part below the
        // baseline.
        QTest::newRow("wmf, baseline") << Wmf::placeable(100, 100)
                                              .bkMode(1)
                                              .textColour(Red)
                                              .font(-30, "Arial")
                                              .select(0)
                                              .textAlign(24)
                                              .textOut(10, 80, "HH")
                                              .bytes()
                                       << QRect(9, 45, 100, 36);
        QTest::newRow("emf, top left")
            << Emf().bkMode(1).textColour(Red).font(1, -30, "Arial").select(1).text(10, 10, "HH").bytes()
            << QRect(9, 9, 100, 40);
        QTest::newRow("emf, baseline")
            << Emf().bkMode(1).textColour(Red).font(1, -30, "Arial").select(1).textAlign(24).text(10, 80, "HH").bytes()
            << QRect(9, 45, 100, 36);
    }

    void textIsDrawnWhereItsAlignmentPutsIt()
    {
        QFETCH(QByteArray, metafile);
        QFETCH(QRect, area);
        const QImage image = RenderMetafile(metafile);
        // More than 40 pixels rules out a stray dot, and the zero outside the area catches text
        // that is shifted or aligned wrongly.
        QVERIFY(opaqueIn(image, area, true) > 40);
        QCOMPARE(opaqueIn(image, area, false), 0);
        bool reddish = false;
        // The areas reach past the right edge of the 100-pixel pictures, and image.pixel() may be
        // called only with coordinates inside the image.
        const QRect inside = area & image.rect();
        // One pixel of pure red is enough, as the edges of letters may be smoothed into partly
        // transparent shades.
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                reddish = reddish || image.pixel(x, y) == qRgb(255, 0, 0);
        QVERIFY(reddish);
    }

    // The pictures come from Czech Windows, whose ANSI code page is 1250.
    void ansiTextIsReadInTheCodePageOfItsCharacterSet_data()
    {
        QTest::addColumn<int>("charset");
        QTest::addColumn<QString>("text");
        // The byte C8 tells the code pages apart: it is a C with a caron in 1250 and an E-grave,
        // wait-free of any caron, in the western page. The other two accented letters have the
        // same bytes in both.
        QTest::newRow("central European") << 238 << QString::fromUtf8("Vodn\u00edk \u010cesk\u00fd");
        QTest::newRow("default") << 1 << QString::fromUtf8("Vodn\u00edk \u010cesk\u00fd");
        QTest::newRow("western") << 0 << QString::fromUtf8("Vodn\u00edk \u00c8esk\u00fd");
    }

    void ansiTextIsReadInTheCodePageOfItsCharacterSet()
    {
        QFETCH(int, charset);
        QFETCH(QString, text);
        // The literal is split after \xC8 because the next letter, e, is also a hexadecimal digit
        // and would be taken as part of the escape.
        const QByteArray bytes(
            "Vodn\xEDk \xC8"
            "esk\xFD");
        QCOMPARE(DecodeAnsiText(bytes.constData(), static_cast<size_t>(bytes.size()), charset), text);
    }

    void aHatchedBrushLaysItsLinesOverTheBackgroundColourOrNothing_data()
    {
        QTest::addColumn<int>("bkMode");
        QTest::addColumn<bool>("gapsFilled");
        QTest::newRow("opaque") << 2 << true;
        QTest::newRow("transparent") << 1 << false;
    }

    void aHatchedBrushLaysItsLinesOverTheBackgroundColourOrNothing()
    {
        QFETCH(int, bkMode);
        QFETCH(bool, gapsFilled);
        const QImage image = RenderMetafile(Wmf::placeable(64, 64)
                                                .bkMode(bkMode)
                                                .bkColour(Yellow)
                                                .pen(NullPen, 0, 0)
                                                .select(0)
                                                .brush(Hatched, Black, Cross)
                                                .select(1)
                                                .rectangle(0, 0, 64, 64)
                                                .bytes());
        // Only the inner 48 x 48 pixels are counted, which keeps the edges of the shape out of the
        // result.
        int lines = 0, yellow = 0, clear = 0;
        for (int y = 8; y < 56; ++y) {
            for (int x = 8; x < 56; ++x) {
                const QRgb p = image.pixel(x, y);
                lines += p == qRgb(0, 0, 0);
                yellow += p == qRgb(255, 255, 0);
                clear += qAlpha(p) == 0;
            }
        }
        // More than 48 black pixels means more than a single straight line across the counted
        // square.
        QVERIFY(lines > 48);
        QCOMPARE(yellow > 0, gapsFilled);
        QCOMPARE(clear > 0, !gapsFilled);
        // Each pixel must be line, background or empty, so the three counts have to add up to
        // 2304; a blended shade would be missing from the sum.
        QCOMPARE(lines + yellow + clear, 48 * 48);
    }

    void thePictureHasTheSizeItsHeaderGives_data()
    {
        QTest::addColumn<QByteArray>("metafile");
        QTest::addColumn<QSize>("size");
        // 2880 units at 1440 to the inch are two inches, which is 192 pixels at 96 to the inch;
        // 1440 units give 96.
        QTest::newRow("wmf box at 1440 units per inch") << Wmf::placeable(2880, 1440, 1440).bytes() << QSize(192, 96);
        // The size is the extent of the window, whatever its origin; the small rectangle drawn in
        // it has no influence.
        QTest::newRow("wmf without the placeable header: its window")
            << Wmf::bare().windowOrg(-50, -50).windowExt(200, 100).rectangle(0, 0, 10, 10).bytes() << QSize(200, 100);
        QTest::newRow("emf frame") << Emf(240, 120).bytes() << QSize(240, 120);
        // QRect(0, 0, 50, 30) is written with the edges 49 and 29. The bounds include their last
        // pixel, so the size is 50 x 30 and not 49 x 29.
        QTest::newRow("emf without a frame: its bounds")
            << Emf().frame(QRect(), QRect(0, 0, 50, 30)).bytes() << QSize(50, 30);
    }

    void thePictureHasTheSizeItsHeaderGives()
    {
        QFETCH(QByteArray, metafile);
        QFETCH(QSize, size);
        const QImage image = RenderMetafile(metafile);
        QCOMPARE(image.size(), size);
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    }

    // The picture keeps its proportions and is still drawn all over.
    void aHugePictureIsScaledDownToTheLimits_data()
    {
        QTest::addColumn<QByteArray>("metafile");
        QTest::newRow("wmf window") << Wmf::bare()
                                           .windowExt(32000, 16000)
                                           .pen(NullPen, 0, 0)
                                           .select(0)
                                           .brush(0, Red)
                                           .select(1)
                                           .rectangle(0, 0, 32000, 16000)
                                           .bytes();
        // The frame is 2,000,000 mm wide, which at 96 pixels to the inch is about 7,559,055
        // pixels. The viewport has that same size, so the 2 x 1 rectangle in logical units covers
        // the whole picture.
        QTest::newRow("emf frame") << Emf()
                                          .frame(QRect(0, 0, 200000000, 100000000), QRect(0, 0, 1, 1))
                                          .mapMode(8)
                                          .windowExt(2, 1)
                                          .viewportExt(7559055, 3779527)
                                          .brush(1, 0, Red)
                                          .select(1)
                                          .noPen()
                                          .rectangle(0, 0, 2, 1)
                                          .bytes();
    }

    void aHugePictureIsScaledDownToTheLimits()
    {
        QFETCH(QByteArray, metafile);
        ProcessorTimer timer;
        const QImage image = RenderMetafile(metafile);
        QVERIFY(image.width() <= MaxPictureSide && image.height() <= MaxPictureSide);
        // The side limit alone does not hold the area down, so both are checked. The cast makes
        // the multiplication 64-bit, beyond the reach of an int overflow.
        QVERIFY(static_cast<long long>(image.width()) * image.height() <= MaxMetafilePixels);
        QVERIFY2(std::abs(image.width() - 2 * image.height()) <= 2,
            qPrintable(QString("%1x%2").arg(image.width()).arg(image.height())));
        // Guards against shrinking far more than the limits ask for.
        QVERIFY(image.width() > 1000);
        QCOMPARE(image.pixel(image.width() / 2, image.height() / 2), qRgb(255, 0, 0));
        // A red pixel next to the far corner shows that the drawing was scaled by the same factor
        // as the picture.
        QCOMPARE(image.pixel(image.width() - 2, image.height() - 2), qRgb(255, 0, 0));
        QVERIFY2(timer.elapsedMs() < 5000, qPrintable(QString("%1 ms of processor time").arg(timer.elapsedMs())));
    }

    // A region is built row by row: a clipping path a hundred thousand pixels
    // tall must be cut to the picture first, or it takes many seconds.
    void aClippingPathFarLargerThanThePictureIsCutToIt()
    {
        // One logical unit is 200 pixels, so the ellipse in the path reaches from -50,000 to
        // 50,000 while the picture is 120 x 120. Record 67 makes the finished path the clipping
        // region. The rectangle then covers the picture, whose middle lies deep inside the ellipse
        // and must be red.
        const QByteArray emf = Emf()
                                   .mapMode(8)
                                   .windowExt(1, 1)
                                   .viewportExt(200, 200)
                                   .record(59, {})
                                   .ellipse(-250, -250, 250, 250)
                                   .record(60, {})
                                   .record(67, {5})
                                   .brush(1, 0, Red)
                                   .select(1)
                                   .noPen()
                                   .rectangle(0, 0, 1, 1)
                                   .bytes();
        ProcessorTimer timer;
        const QImage image = RenderMetafile(emf);
        QVERIFY2(timer.elapsedMs() < 2000, qPrintable(QString("%1 ms of processor time").arg(timer.elapsedMs())));
        QCOMPARE(image.pixel(60, 60), qRgb(255, 0, 0));
    }

    // Records that each cover a big picture, or countless tiny drawings: once
    // the picture has been covered a few hundred times over, or has made a few
    // hundred thousand drawing calls, it is not valid. A hundred times over,
    // or ten thousand calls, draws.
    void aPictureThatKeepsDrawingIsNotValid_data()
    {
        QTest::addColumn<QByteArray>("metafile");
        QTest::addColumn<QString>("expected");
        // Each rectangle fills the whole 4096 x 4096 picture, so the number of repeats is also the
        // number of times the picture is covered. The chain returns a reference to a temporary;
        // wmf is copied from it before the temporary goes away.
        const auto covering = [](int times) {
            Wmf wmf = Wmf::bare().windowExt(4096, 4096).pen(NullPen, 0, 0).select(0).brush(0, Red).select(1);
            for (int i = 0; i < times; ++i)
                wmf.rectangle(0, 0, 4096, 4096);
            return wmf.bytes();
        };
        // Each rectangle is about one pixel and hardly adds to the area covered, so here it is the
        // number of calls that has to trigger the refusal.
        const auto tiny = [](int count) {
            Wmf wmf = Wmf::bare().windowExt(100, 100);
            for (int i = 0; i < count; ++i)
                wmf.rectangle(i % 100, 0, i % 100 + 1, 1);
            return wmf.bytes();
        };
        QTest::newRow("covered 200 times") << covering(200) << "Metafile is not valid";
        QTest::newRow("covered 100 times") << covering(100) << "4096x4096";
        QTest::newRow("a million tiny drawings") << tiny(1000000) << "Metafile is not valid";
        QTest::newRow("ten thousand tiny drawings") << tiny(10000) << "100x100";
        // The text length is 0 and the options word 2 asks for the box to be filled. The fill has
        // to be counted even though there is no character to draw.
        Wmf boxes = Wmf::bare().windowExt(4096, 4096);
        for (int i = 0; i < 200; ++i)
            boxes.record(0x0A32, {0, 0, 0, 2, 0, 0, 4096, 4096}); // EXTTEXTOUT, no text, an opaque box
        QTest::newRow("empty texts each filling an opaque box over the picture")
            << boxes.bytes() << "Metafile is not valid";
    }

    void aPictureThatKeepsDrawingIsNotValid()
    {
        QFETCH(QByteArray, metafile);
        QFETCH(QString, expected);
        QCOMPARE(outcome(metafile), expected);
    }

    // Clipping cut into a fine sieve: every hole makes the region larger and
    // every later cut works through all of it. A region grown past a few
    // thousand pieces clips to its bounds, and the cutting counts in the work
    // a picture may take: two hundred holes keep the rectangle out of them,
    // ten thousand are too many.
    void aClippingRegionCutIntoASieveIsBounded_data()
    {
        QTest::addColumn<int>("holes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("200 holes") << 200 << "100x100";
        QTest::newRow("5,000 holes") << 5000 << "100x100";
        QTest::newRow("50,000 holes") << 50000 << "Metafile is not valid";
    }

    void aClippingRegionCutIntoASieveIsBounded()
    {
        QFETCH(int, holes);
        QFETCH(QString, expected);
        Wmf wmf = Wmf::bare().windowExt(100, 100).pen(NullPen, 0, 0).select(0).brush(0, Red).select(1);
        for (int i = 0; i < holes; ++i) {
            // Holes of one pixel at even coordinates, 50 to a row and 50 rows: hole 0 is at (0,
            // 0), hole 51 at (2, 2). After 2,500 the pattern starts again, so larger counts cut
            // the same places once more.
            const int x = 2 * (i % 50), y = 2 * (i / 50 % 50);
            wmf.record(0x0415, {y + 1, x + 1, y, x}); // EXCLUDECLIPRECT
        }
        wmf.rectangle(0, 0, 100, 100);
        const QByteArray bytes = wmf.bytes();
        QCOMPARE(outcome(bytes), expected);
        // Pixels are checked only for the small count, where the region is still kept exactly. (0,
        // 0) and (2, 2) are holes, (1, 0) and (0, 1) are strips left between them.
        if (holes == 200) {
            const QImage image = RenderMetafile(bytes);
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(image.pixel(1, 0), qRgb(255, 0, 0));
            QCOMPARE(image.pixel(0, 1), qRgb(255, 0, 0));
            QCOMPARE(qAlpha(image.pixel(2, 2)), 0);
        }
    }

    // Two hundred thousand edges criss-crossing a picture of a thousand rows:
    // drawn, they would take many seconds and hundreds of megabytes; the
    // picture is refused at once.
    void aShapeOfTooManyLongEdgesIsRefusedQuickly_data()
    {
        QByteArray zigzag;
        const int count = 200000;
        // A fixed seed and unsigned arithmetic, which wraps in a defined way, give the same points
        // on every run. The upper 16 bits are reduced to 0 to 999, the size of the picture; the
        // first number is 838. Two numbers make a point, hence the loop to 2 * count.
        uint32_t seed = 1;
        for (int i = 0; i < 2 * count; ++i) {
            seed = seed * 1103515245 + 12345;
            add16(zigzag, static_cast<int>(seed >> 16) % 1000);
        }
        QTest::addColumn<QByteArray>("metafile");
        // Record 95 creates a pen at index 2 whose width of 4 is in logical units, so the outline
        // has to be worked out as a shape of its own. This takes another path than the filled
        // polygon in the next row.
        QTest::newRow("outline 4 pixels wide") << Emf(1000, 1000)
                                                      .record(95, {2, 0, 0, 0, 0, 0x10000, 4, 0, Red, 0, 0})
                                                      .select(2)
                                                      .record(87, {0, 0, 0, 0, count}, zigzag)
                                                      .bytes();
        QTest::newRow("filled polygon")
            << Emf(1000, 1000).brush(1, 0, Red).select(1).noPen().record(86, {0, 0, 0, 0, count}, zigzag).bytes();
    }

    void aShapeOfTooManyLongEdgesIsRefusedQuickly()
    {
        QFETCH(QByteArray, metafile);
        ProcessorTimer timer;
        QCOMPARE(outcome(metafile), QString("Metafile is not valid"));
        QVERIFY2(timer.elapsedMs() < 2000, qPrintable(QString("%1 ms of processor time").arg(timer.elapsedMs())));
    }

    void aBrokenMetafileIsNotValid_data()
    {
        QTest::addColumn<QByteArray>("metafile");
        // Both are complete files with a single rectangle; several rows below cut or patch a copy
        // of them, so only the damage differs from a file that can be read.
        const QByteArray wmf = Wmf::placeable(100, 100).rectangle(0, 0, 10, 10).bytes();
        const QByteArray emf = Emf().rectangle(0, 0, 10, 10).bytes();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("this is not a picture of anything at all, just some words");
        // Keeps the 22 bytes of the placeable header and only 8 of the 18 bytes of the standard
        // one.
        QTest::newRow("wmf header cut short") << wmf.left(30);
        // The end record has 6 bytes, so taking off 10 also removes the last 4 bytes of the
        // rectangle.
        QTest::newRow("wmf record cut short") << wmf.left(wmf.size() - 10);
        // Keeps the headers, which end at byte 40, and adds a record that claims no length. A
        // reader that moves on by the record's size would stay on it for ever.
        QTest::newRow("wmf record of size zero") << Wmf::placeable(100, 100).bytes().left(40) + QByteArray(6, '\0');
        QTest::newRow("wmf record longer than the file")
            << Wmf::placeable(100, 100).record(0x041B, {0, 0, 10, 10}).bytes().replace(40, 4, "\xFF\x00\x00\x00");
        // The count says 100 points while the record holds two, so the count must be checked
        // against the record before any point is read.
        QTest::newRow("wmf polygon with more points than it holds")
            << Wmf::placeable(100, 100).record(0x0324, {100, 0, 0, 10, 10}).bytes();
        QTest::newRow("wmf text longer than its record")
            << Wmf::placeable(100, 100).record(0x0521, {200, 0, 0}).bytes();
        QTest::newRow("wmf with no units per inch") << Wmf::placeable(100, 100, 0).bytes();
        QTest::newRow("wmf with an empty box") << Wmf::placeable(0, 100).bytes();
        QTest::newRow("wmf header of another version") << QByteArray(wmf).replace(26, 2, "\x00\x02");
        QTest::newRow("wmf with neither box nor window") << Wmf::bare().rectangle(0, 0, 10, 10).bytes();
        QTest::newRow("emf header larger than the file") << QByteArray(emf).replace(4, 4, "\x00\x10\x00\x00");
        QTest::newRow("emf header smaller than a header") << QByteArray(emf).replace(4, 4, "\x40\x00\x00\x00");
        QTest::newRow("emf record size not whole words") << QByteArray(emf).replace(92, 4, "\x19\x00\x00\x00");
        QTest::newRow("emf record running past the end") << QByteArray(emf).replace(92, 4, "\x00\x01\x00\x00");
        // Byte 92 is the size field of the first record after the 88-byte header. As with the WMF,
        // a size of zero would keep a reader in place.
        QTest::newRow("emf record of size zero") << QByteArray(emf).replace(92, 4, QByteArray(4, '\0'));
        QTest::newRow("emf cut short") << emf.left(emf.size() - 23);
        QTest::newRow("emf polyline with more points than it holds")
            << Emf().record(87, {0, 0, 10, 10, 1000000}, QByteArray(8, '\0')).bytes();
        // Three points are declared and present, but the two polygons claim two each, four in all.
        // The sum of the counts has to be checked, as each count is acceptable by itself.
        QTest::newRow("emf polypolygon whose counts overrun its points")
            << Emf().record(91, {0, 0, 10, 10, 2, 3, 2, 2}, QByteArray(12, '\0')).bytes();
        // The string would start at byte 76, which is just where this record ends, so none of its
        // 50 characters is there.
        QTest::newRow("emf text outside its record")
            << Emf().record(84, {0, 0, 0, 0, 1, 0, 0, 10, 10, 50, 76, 0, 0, 0, 0, 0, 0}).bytes();
    }

    void aBrokenMetafileIsNotValid()
    {
        QFETCH(QByteArray, metafile);
        QCOMPARE(outcome(metafile), QString("Metafile is not valid"));
    }

    // The metafiles of the corpus: the good ones draw something where the
    // picture has it, the corrupted ones are refused.
    void theCorpusMetafilesDrawOrAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QPoint>("redPixel");
        QTest::addColumn<bool>("valid");
        QTest::newRow("drawing.wmf") << "wmf/drawing.wmf" << QPoint(74, 74) << true; // a red disc at (925, 925) of 1369
        QTest::newRow("drawing.emf") << "emf/drawing.emf" << QPoint(55, 55) << true; // a red disc in the middle
        // A null point means that no single pixel is checked for red; the test then asks only that
        // enough is drawn. The origin (0, 0) counts as null too and cannot be used as a red pixel.
        QTest::newRow("p0000016.wmf") << "wmf/p0000016.wmf" << QPoint() << true;     // a formula, black on nothing
        QTest::newRow("bad header size") << "emf/bad_corrupted_2014-12-02-215338.emf" << QPoint() << false;
        QTest::newRow("bad point count") << "emf/bad_corrupted_2014-12-02-215425.emf" << QPoint() << false;
    }

    void theCorpusMetafilesDrawOrAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(QPoint, redPixel);
        QFETCH(bool, valid);
        // CORPUS_DIR names the folder of the sample files; without it the path is relative to the
        // directory in which the test is started. A file that cannot be opened fails the test
        // instead of skipping it.
        QFile input(qEnvironmentVariable("CORPUS_DIR", "tests/data/corpus") + "/" + file);
        QVERIFY(input.open(QIODevice::ReadOnly));
        const QByteArray bytes = input.readAll();
        if (!valid) {
            QCOMPARE(outcome(bytes), QString("Metafile is not valid"));
            return;
        }
        const QImage image = RenderMetafile(bytes);
        // The empty area with inside = false counts everything that was drawn. More than one pixel
        // in a hundred must be set, so a picture that is read without an error but stays blank
        // fails.
        QVERIFY(opaqueIn(image, QRect(), false) > image.width() * image.height() / 100);
        if (!redPixel.isNull())
            QCOMPARE(image.pixel(redPixel), qRgb(255, 0, 0));
    }
};

// Supplies main() with a Qt application object that exists before the first test runs, which
// drawing text with fonts needs.
QTEST_MAIN(MetafileTest)
#include "test_metafile.moc"
