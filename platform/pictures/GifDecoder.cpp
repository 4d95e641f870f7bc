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
#include "PictureDecoder.h"

#include "Paths.h"
#include "RegularFile.h"

#include <algorithm>
#include <cstdint>
#include <exception>

namespace {

int u16(const QByteArray& b, qsizetype at)
{
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8;
}

// True when the data is a GIF whose logical screen and first image keep to the
// picture contract.
bool hasAcceptableFirstImage(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    if (size < 13 || (!bytes.startsWith("GIF87a") && !bytes.startsWith("GIF89a")))
        return false;
    const long long screenWidth = u16(bytes, 6);
    const long long screenHeight = u16(bytes, 8);
    const int flags = static_cast<uint8_t>(bytes[10]);
    qsizetype at = 13;
    if (flags & 0x80)
        at += 3 * (2 << (flags & 7)); // the global colour table
    while (at < size) {
        const int introducer = static_cast<uint8_t>(bytes[at]);
        if (introducer == 0x2C) { // image descriptor: left, top, width, height, flags
            if (at + 10 > size)
                return false;
            const long long left = u16(bytes, at + 1);
            const long long top = u16(bytes, at + 3);
            const long long width = u16(bytes, at + 5);
            const long long height = u16(bytes, at + 7);
            return PictureSizeAllowed(width, height)
                && PictureSizeAllowed(std::max(screenWidth, left + width), std::max(screenHeight, top + height));
        }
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

GifLoad DecodeGifFirstFrame(const QByteArray& bytes, QImage& image)
{
    try {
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

GifLoad LoadGifFirstFrame(const String& gamePath, QImage& image)
{
    std::string content;
    switch (ReadRegularFile(ResolvePath(gamePath), MaxPictureFileBytes, content)) {
    case FileRead::Read: break;
    case FileRead::TooLarge: return GifLoad::Undecodable;
    case FileRead::Missing:
    case FileRead::Unreadable: return GifLoad::Missing;
    }
    return DecodeGifFirstFrame(QByteArray(content.data(), static_cast<qsizetype>(content.size())), image);
}
