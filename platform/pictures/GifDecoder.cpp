// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The GIF sprite's loader: the first frame of a GIF file, by Qt's GIF reader.
//
// Before Qt sees the data we walk the file's blocks up to the first image and
// check the sizes it declares, so that a file of a few bytes declaring a screen
// or frame of 65535 x 65535 never reaches an allocation. Qt's reader makes the
// image as large as the logical screen, and where the screen has a side of 0 it
// takes the frame's far edge (its position plus its size) instead: a 37-byte
// file with a 1000 x 0 screen and a frame placed 64000 rows down would become
// 1000 x 64016 pixels. So the picture contract is checked on the larger of the
// two in each direction.
//
// Even within the contract, a screen of 8192 x 8192 around a frame of one
// pixel would take 256 MB for nothing. So Qt is given the file with its screen
// made the frame's size and the frame moved to the corner: it decodes the
// frame's pixels alone, and we keep where they lie on the screen.
#include "PictureDecoder.h"

#include "Paths.h"
#include "RegularFile.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

namespace {

int u16(const QByteArray& b, qsizetype at)
{
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8;
}

void put16(QByteArray& b, qsizetype at, int value)
{
    b[at] = static_cast<char>(value & 0xFF);
    b[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

// The offset of the first image descriptor of a GIF; 0 when the data is no
// GIF or ends before it.
qsizetype firstImageAt(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    if (size < 13 || (!bytes.startsWith("GIF87a") && !bytes.startsWith("GIF89a")))
        return 0;
    const int flags = static_cast<uint8_t>(bytes[10]);
    qsizetype at = 13;
    if (flags & 0x80)
        at += 3 * (2 << (flags & 7)); // the global colour table
    while (at < size) {
        const int introducer = static_cast<uint8_t>(bytes[at]);
        if (introducer == 0x2C) // image descriptor: left, top, width, height, flags
            return at + 10 <= size ? at : 0;
        if (introducer != 0x21) // the trailer, or something that is not GIF
            return 0;
        at += 2; // introducer and label, then data sub-blocks up to an empty one
        while (true) {
            if (at >= size)
                return 0;
            const int length = static_cast<uint8_t>(bytes[at++]);
            if (length == 0)
                break;
            at += length;
        }
    }
    return 0;
}

// Decodes the first frame alone and places it on the screen as Qt's reader
// would: a side of 0 becomes the frame's far edge, and a frame that does not
// fit is moved onto the screen, or cut where it is larger.
GifLoad decode(const QByteArray& bytes, GifSprite& sprite)
{
    const qsizetype image = firstImageAt(bytes);
    if (image == 0)
        return GifLoad::Undecodable;
    long long screenWidth = u16(bytes, 6);
    long long screenHeight = u16(bytes, 8);
    long long left = u16(bytes, image + 1);
    long long top = u16(bytes, image + 3);
    const long long width = u16(bytes, image + 5);
    const long long height = u16(bytes, image + 7);
    if (!PictureSizeAllowed(width, height)
        || !PictureSizeAllowed(std::max(screenWidth, left + width), std::max(screenHeight, top + height)))
        return GifLoad::Undecodable;
    if (screenWidth == 0)
        screenWidth = left + width;
    if (screenHeight == 0)
        screenHeight = top + height;
    left = width <= screenWidth ? std::min(left, screenWidth - width) : std::min(left, screenWidth - 1);
    top = height <= screenHeight ? std::min(top, screenHeight - height) : std::min(top, screenHeight - 1);

    QByteArray alone = bytes;
    put16(alone, 6, static_cast<int>(width));
    put16(alone, 8, static_cast<int>(height));
    put16(alone, image + 1, 0);
    put16(alone, image + 3, 0);
    const QImage frame = ReadWithQt(alone, "gif");
    if (frame.isNull())
        return GifLoad::Undecodable;
    const QRect onScreen = QRect(int(left), int(top), frame.width(), frame.height())
        & QRect(0, 0, int(screenWidth), int(screenHeight));
    sprite.frame = onScreen.size() == frame.size() ? frame : frame.copy(QRect(QPoint(0, 0), onScreen.size()));
    sprite.at = onScreen.topLeft();
    sprite.screen = QSize(int(screenWidth), int(screenHeight));
    return GifLoad::Loaded;
}

// The frames that sprites show now, by the digest of their files' bytes: the
// five drinks load one file, and a file named twice is decoded once. An entry
// goes once no sprite holds its frame any more. Used on the window's thread only.
struct Decoded {
    QByteArray digest;
    GifSprite sprite;
};
std::vector<Decoded>& decodedFrames()
{
    static std::vector<Decoded> frames;
    return frames;
}

} // namespace

GifLoad DecodeGifFirstFrame(const QByteArray& bytes, GifSprite& sprite)
{
    try {
        std::vector<Decoded>& frames = decodedFrames();
        std::erase_if(frames, [](const Decoded& d) { return d.sprite.frame.isDetached(); });
        const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
        for (const Decoded& d : frames) {
            if (d.digest == digest) {
                sprite = d.sprite;
                return GifLoad::Loaded;
            }
        }
        GifSprite decoded;
        if (decode(bytes, decoded) != GifLoad::Loaded)
            return GifLoad::Undecodable;
        frames.push_back(Decoded{digest, decoded});
        sprite = decoded;
        return GifLoad::Loaded;
    } catch (const std::exception&) {
        return GifLoad::Undecodable;
    }
}

GifLoad LoadGifFirstFrame(const String& gamePath, GifSprite& sprite)
{
    std::string content;
    switch (ReadRegularFile(ResolvePath(gamePath), MaxPictureFileBytes, content)) {
    case FileRead::Read: break;
    case FileRead::TooLarge: return GifLoad::Undecodable;
    case FileRead::Missing:
    case FileRead::Unreadable: return GifLoad::Missing;
    }
    return DecodeGifFirstFrame(QByteArray(content.data(), static_cast<qsizetype>(content.size())), sprite);
}
