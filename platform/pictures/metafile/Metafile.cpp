// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Metafile loading: telling WMF from EMF, and the pieces both kinds use
// (reading records, embedded bitmaps, the size of the picture).
#include "Metafile.h"

#include "Exception.h"
#include "MetafileCanvas.h"
#include "PictureDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Writes the low byte first whatever the host's byte order, as BMP headers need: 0x436 becomes 36
// 04 00 00.
void appendU32(QByteArray& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>(value >> (8 * i) & 0xFF));
}

} // namespace

// Does not return. Callers such as RecordReader::bytes() carry straight on after the call, so it
// must keep throwing.
void MetafileInvalid()
{
    throw Exception("Metafile is not valid");
}

uint8_t RecordReader::u8(size_t at) const
{
    return static_cast<uint8_t>(*bytes(at, 1));
}

uint16_t RecordReader::u16(size_t at) const
{
    const char* p = bytes(at, 2);
    // Bytes are made unsigned before they are joined. A plain char may be signed, and 0x80 or more
    // would then spread ones over the upper bits.
    return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8);
}

uint32_t RecordReader::u32(size_t at) const
{
    const char* p = bytes(at, 4);
    return static_cast<uint32_t>(static_cast<uint8_t>(p[0])) | static_cast<uint32_t>(static_cast<uint8_t>(p[1])) << 8
        | static_cast<uint32_t>(static_cast<uint8_t>(p[2])) << 16
        | static_cast<uint32_t>(static_cast<uint8_t>(p[3])) << 24;
}

float RecordReader::f32(size_t at) const
{
    // The bits go through u32() for the bounds check and byte order, then through memcpy, because
    // reading them by a float pointer would break C++ aliasing and alignment rules.
    const uint32_t bits = u32(at);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The other readers get their bounds check here. The pointer leads into the record's own data, so
// it lasts no longer than that data and has no terminating zero.
const char* RecordReader::bytes(size_t at, size_t count) const
{
    if (!has(at, count))
        MetafileInvalid();
    return data_ + at;
}

// Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is ignored.
QColor ColorFromRef(uint32_t ref)
{
    return QColor(ref & 0xFF, ref >> 8 & 0xFF, ref >> 16 & 0xFF);
}

QString DecodeAnsiText(const char* text, size_t size, int charset)
{
    const std::string bytes(text, size);
    if (charset == Gdi::DEFAULT_CHARSET || charset == Gdi::EASTEUROPE_CHARSET)
        return QString::fromStdString(Win1250ToUtf8(bytes));
    return QString::fromLatin1(text, static_cast<qsizetype>(size));
}

// info holds the header with its colour table, bits the pixel rows. A bitmap that can't be read
// gives a null image rather than an exception, but work may raise.
DibImage DecodeDib(const char* info, size_t infoSize, const char* bits, size_t bitsSize, const DibWork& work)
{
    DibImage dib;
    // The upper limits keep the 32-bit sums in the file header below from wrapping.
    if (infoSize < 12 || infoSize > 0x3FFFFFFF || bitsSize > 0x3FFFFFFF)
        return dib;
    const RecordReader header(info, infoSize);
    const uint32_t headerSize = header.u32(0);
    if (headerSize < 12 || headerSize > infoSize)
        return dib;
    long long width, height;
    unsigned bitCount;
    uint32_t compression = 0;
    if (headerSize == 12) { // OS/2: 16-bit sizes, always bottom-up
        width = header.u16(4);
        height = header.u16(6);
        bitCount = header.u16(10);
    } else {
        width = header.i32(4);
        height = header.i32(8);
        dib.bottomUp = height > 0;
        // A negative height marks rows stored top-down. It is already a long long here, so even
        // the lowest 32-bit value can be negated.
        height = std::llabs(height);
        bitCount = headerSize >= 16 ? header.u16(14) : 0;
        compression = headerSize >= 20 ? header.u32(16) : 0;
    }
    if (!PictureSizeAllowed(width, height))
        return dib;
    // Rows stored as they are (not run-length coded) must all be there: a
    // few bytes declaring a huge bitmap would otherwise take its whole size.
    const bool plainRows = compression == 0 || compression == 3 || compression == 6;
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, so 16 bytes a row.
    if (plainRows && bitCount > 0 && bitCount <= 32
        && static_cast<long long>(bitsSize) < (width * bitCount + 31) / 32 * 4 * height)
        return dib;
    // Charged before the decoding, so that a caller's budget can stop it in time.
    work(width * height);

    // Qt reads BMP files: put the 14-byte file header in front.
    QByteArray file("BM");
    appendU32(file, static_cast<uint32_t>(14 + infoSize + bitsSize));
    appendU32(file, 0);
    // Where the pixels start: a 40-byte header with 256 four-byte colours gives 14 + 1064 = 1078.
    appendU32(file, static_cast<uint32_t>(14 + infoSize));
    file.append(info, static_cast<qsizetype>(infoSize));
    file.append(bits, static_cast<qsizetype>(bitsSize));
    const QImage image = ReadWithQt(file, "bmp");
    if (!image.isNull())
        dib.image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return dib;
}

// Here the pixels follow the colour table directly, so the table's length must be worked out to
// find them.
DibImage DecodePackedDib(const char* data, size_t size, const DibWork& work)
{
    if (size < 16)
        return DibImage();
    const RecordReader header(data, size);
    const uint32_t headerSize = header.u32(0);
    unsigned long long tableBytes = 0;
    if (headerSize == 12) {
        const unsigned bitCount = header.u16(10);
        tableBytes = bitCount <= 8 ? 3ull << bitCount : 0;
    } else if (headerSize >= 16 && headerSize <= size) {
        const unsigned bitCount = header.u16(14);
        const uint32_t compression = headerSize >= 20 ? header.u32(16) : 0;
        const uint32_t colorsUsed = headerSize >= 36 ? header.u32(32) : 0;
        // A count of zero means the full palette: 4 bits give 16 colours, 64 bytes. The test on
        // bitCount also keeps the shift in range.
        const unsigned long long colors = colorsUsed ? colorsUsed : bitCount <= 8 ? 1ull << bitCount : 0;
        tableBytes = 4 * colors;
        if (headerSize == 40 && compression == 3) // BI_BITFIELDS: three masks after the header
            tableBytes += 12;
        else if (headerSize == 40 && compression == 6) // BI_ALPHABITFIELDS: four
            tableBytes += 16;
    } else {
        return DibImage();
    }
    // Summed in 64 bits, so a huge declared colour count fails the next check instead of wrapping.
    const unsigned long long infoSize = headerSize + tableBytes;
    if (infoSize > size)
        return DibImage();
    return DecodeDib(data, static_cast<size_t>(infoSize), data + infoSize, size - static_cast<size_t>(infoSize), work);
}

QSize FitMetafileSize(QSizeF size, double& scale)
{
    const double w = size.width();
    const double h = size.height();
    if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0)
        MetafileInvalid();
    // The square root is there because the scale applies to both sides: 8192 x 8192 has four times
    // the pixels allowed, so it is halved to 4096 x 4096. The 1.0 prevents enlarging.
    scale = std::min({1.0, MaxPictureSide / w, MaxPictureSide / h, std::sqrt(MaxMetafilePixels / (w * h))});
    // A side that rounds to zero still gets one pixel.
    const int width = std::clamp(static_cast<int>(std::lround(w * scale)), 1, MaxPictureSide);
    const int height = std::clamp(static_cast<int>(std::lround(h * scale)), 1, MaxPictureSide);
    return QSize(width, height);
}

QImage RenderMetafile(const QByteArray& bytes)
{
    // An EMF starts with its header record (type 1) whose signature " EMF"
    // sits at offset 40; anything else may only be a WMF.
    const RecordReader file(bytes.constData(), static_cast<size_t>(bytes.size()));
    // The length is tested first, so a shorter file goes on to the WMF reader instead of raising
    // here.
    if (file.has(0, 44) && file.u32(0) == 1 && file.u32(40) == 0x464D4520)
        return RenderEmf(bytes);
    return RenderWmf(bytes);
}
