// The GIF sprite's loader: the first frame of a GIF file, by Qt's GIF reader.
//
// Before Qt sees the data we walk the file's blocks up to the first image and
// check the sizes it declares, so that a file of a few bytes declaring a screen
// or frame of 65535 x 65535 never reaches an allocation.
#include "PictureDecoder.h"

#include "Paths.h"

#include <QFile>

#include <cstdint>
#include <exception>

namespace {

int u16(const QByteArray& b, qsizetype at)
{
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8;
}

bool sideFits(int side)
{
    return side > 0 && side <= MaxPictureSide;
}

// True when the data is a GIF whose logical screen is no larger than we accept
// and which holds a first image of a size we accept.
bool hasAcceptableFirstImage(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    if (size < 13 || (!bytes.startsWith("GIF87a") && !bytes.startsWith("GIF89a")))
        return false;
    if (u16(bytes, 6) > MaxPictureSide || u16(bytes, 8) > MaxPictureSide)
        return false;
    const int flags = static_cast<uint8_t>(bytes[10]);
    qsizetype at = 13;
    if (flags & 0x80)
        at += 3 * (2 << (flags & 7)); // the global colour table
    while (at < size) {
        const int introducer = static_cast<uint8_t>(bytes[at]);
        if (introducer == 0x2C) // image descriptor: left, top, width, height, flags
            return at + 10 <= size && sideFits(u16(bytes, at + 5)) && sideFits(u16(bytes, at + 7));
        if (introducer != 0x21) // the trailer, or something that is not GIF
            return false;
        at += 2; // introducer and label, then data sub-blocks up to an empty one
        while (true) {
            if (at >= size)
                return false;
            const int length = static_cast<uint8_t>(bytes[at++]);
            if (length == 0)
                break;
            at += length;
        }
    }
    return false;
}

} // namespace

GifLoad LoadGifFirstFrame(const String& gamePath, QImage& image)
{
    try {
        QFile file(QString::fromStdString(ResolvePath(gamePath)));
        if (!file.open(QIODevice::ReadOnly))
            return GifLoad::Missing;
        const QByteArray bytes = file.readAll();
        if (!hasAcceptableFirstImage(bytes))
            return GifLoad::Undecodable;
        const QImage frame = ReadWithQt(bytes, "gif");
        if (frame.isNull())
            return GifLoad::Undecodable;
        image = frame;
        return GifLoad::Loaded;
    } catch (const std::exception&) {
        return GifLoad::Undecodable;
    }
}
