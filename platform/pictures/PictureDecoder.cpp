// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture control's loader: the decoder by extension, and the BMP and ICO
// decoders, which are Qt's readers behind a check of the sizes the file declares.
#include "PictureDecoder.h"

#include "Exception.h"
#include "Metafile.h"
#include "Paths.h"
#include "RegularFile.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

unsigned u16(const QByteArray& b, qsizetype at)
{
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8;
}

int32_t i32(const QByteArray& b, qsizetype at)
{
    return static_cast<int32_t>(u16(b, at) | u16(b, at + 2) << 16);
}

uint32_t u32be(const QByteArray& b, qsizetype at)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24 | static_cast<uint8_t>(b[at + 1]) << 16
        | static_cast<uint8_t>(b[at + 2]) << 8 | static_cast<uint8_t>(b[at + 3]);
}

QImage forDisplay(const QImage& image)
{
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

// A BMP file: "BM", then the DIB header whose size tells its layout (12 bytes:
// OS/2 with 16-bit sizes; otherwise 32-bit width and height, the height
// negative for rows top-down).
QImage decodeBmp(const QByteArray& bytes)
{
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M')
        throw Exception("Bitmap image is not valid");
    const uint32_t headerSize = u16(bytes, 14) | u16(bytes, 16) << 16;
    long long width, height;
    if (headerSize == 12) {
        width = u16(bytes, 18);
        height = u16(bytes, 20);
    } else {
        width = i32(bytes, 18);
        height = std::llabs(static_cast<long long>(i32(bytes, 22)));
    }
    if (!PictureSizeAllowed(width, height))
        throw Exception("Bitmap image is not valid");
    const QImage image = ReadWithQt(bytes, "bmp");
    if (image.isNull())
        throw Exception("Bitmap image is not valid");
    return image;
}

// The size that the image data of an icon entry declares (a PNG's IHDR, or a
// DIB header whose height counts the colour rows and the mask rows); false when
// the entry does not hold enough bytes to say.
bool iconEntrySize(const QByteArray& bytes, uint32_t offset, long long& width, long long& height)
{
    const qsizetype at = offset;
    if (offset >= static_cast<uint32_t>(bytes.size()) || bytes.size() - at < 24)
        return false;
    if (bytes.mid(at, 8) == QByteArray("\x89PNG\r\n\x1a\n", 8)) {
        width = u32be(bytes, at + 16);
        height = u32be(bytes, at + 20);
        return true;
    }
    width = i32(bytes, at + 4);
    height = std::llabs(static_cast<long long>(i32(bytes, at + 8))) / 2;
    return true;
}

// An ICO file: a directory of entries, each an image of its own. We show the
// largest (the deepest of equal size), after checking that every entry declares a sensible size.
QImage decodeIco(const QByteArray& bytes)
{
    if (bytes.size() < 6 || u16(bytes, 0) != 0 || (u16(bytes, 2) != 1 && u16(bytes, 2) != 2))
        throw Exception("Icon image is not valid");
    const int count = static_cast<int>(u16(bytes, 4));
    if (count == 0 || bytes.size() < 6 + 16LL * count)
        throw Exception("Icon image is not valid");
    int best = 0;
    long long bestArea = -1;
    unsigned bestDepth = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 16LL * i;
        const uint32_t offset = static_cast<uint32_t>(i32(bytes, entry + 12));
        long long width = 0, height = 0;
        if (!iconEntrySize(bytes, offset, width, height) || !PictureSizeAllowed(width, height))
            throw Exception("Icon image is not valid");
        const unsigned depth = u16(bytes, entry + 6);
        if (width * height > bestArea || (width * height == bestArea && depth > bestDepth)) {
            bestArea = width * height;
            bestDepth = depth;
            best = i;
        }
    }
    const QImage image = ReadWithQt(bytes, "ico", best);
    if (image.isNull())
        throw Exception("Icon image is not valid");
    return image;
}

// What a file too large to read gives: the kind's message for broken data.
[[noreturn]] void refuseTooLarge(const String& kind)
{
    if (kind == "bmp")
        throw Exception("Bitmap image is not valid");
    if (kind == "ico")
        throw Exception("Icon image is not valid");
    if (kind == "jpg" || kind == "jpeg")
        throw Exception(Format("JPEG error #%s", IntToStr(JpegTooBigCode())));
    throw Exception("Metafile is not valid");
}

} // namespace

QImage LoadPicture(const String& gamePath)
{
    const PictureFile file = ReadPictureFile(gamePath);
    return DecodePicture(file.bytes, file.kind);
}

PictureFile ReadPictureFile(const String& gamePath)
{
    const String extension = ExtensionOf(gamePath);
    const String kind = LowerAscii(extension);
    static const std::vector<String> known = {"bmp", "ico", "jpg", "jpeg", "wmf", "emf"};
    if (std::find(known.begin(), known.end(), kind) == known.end())
        throw Exception(Format("Unknown picture file extension (.%s)", extension));

    std::string content;
    switch (ReadRegularFile(ResolvePath(gamePath), MaxPictureFileBytes, content)) {
    case FileRead::Read: break;
    case FileRead::TooLarge: refuseTooLarge(kind);
    case FileRead::Missing:
    case FileRead::Unreadable: throw Exception(Format("Cannot open file %s", gamePath));
    }
    return PictureFile{QByteArray(content.data(), static_cast<qsizetype>(content.size())), kind};
}

QImage DecodePicture(const QByteArray& bytes, const String& kind)
{
    if (kind == "bmp")
        return decodeBmp(bytes);
    if (kind == "ico")
        return decodeIco(bytes);
    if (kind == "jpg" || kind == "jpeg")
        return DecodeJpeg(bytes);
    return RenderMetafile(bytes);
}

bool PictureSizeAllowed(long long width, long long height)
{
    return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide
        && width * height * 4 <= MaxPictureBytes;
}

QImage ReadWithQt(const QByteArray& bytes, const char* format, int index)
{
    QImageReader::setAllocationLimit(static_cast<int>(MaxPictureBytes >> 20));
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    if (index > 0 && !reader.jumpToImage(index))
        return QImage();
    const QImage image = reader.read();
    return image.isNull() ? image : forDisplay(image);
}
