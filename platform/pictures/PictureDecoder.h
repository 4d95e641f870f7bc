// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Picture decoding for the picture control and the GIF sprite.
//
// Platform-internal: the controls call these; the rest of the game never sees
// Qt. Every decoder keeps to one contract, checked with PictureSizeAllowed()
// before it allocates anything of the picture's size: no side over
// MaxPictureSide pixels and no image over MaxPictureBytes. None of them ends the
// process, whatever the file holds. Only regular files up to
// MaxPictureFileBytes are read (RegularFile.h). The images come back as
// QImage::Format_ARGB32_Premultiplied when the picture has transparent parts and
// QImage::Format_RGB32 otherwise.
#pragma once

#include "Strings.h"

#include <QByteArray>
#include <QImage>

// The picture control's loader: chooses the decoder by the extension of the game
// path, without regard to letter case: "bmp", "ico", "jpg", "jpeg", "wmf", "emf".
// Raises Exception:
//   "Unknown picture file extension (.%s)"  %s = the extension as written (also when empty: "(.)")
//   "Cannot open file %s"                    %s = the path as the game gave it; checked only after the extension
//   "JPEG error #%d"                         %d = libjpeg's message code (cinfo->err->msg_code)
//   "Bitmap image is not valid", "Icon image is not valid", "Metafile is not valid" for bad bmp/ico/metafile data
// Paths are game paths (".\img\level1\vodnak.jpg"): they are resolved with ResolvePath() from Paths.h.
//   A path that names no regular file gives "Cannot open file %s"; a file larger
//   than MaxPictureFileBytes gives the kind's own error for bad data.
QImage LoadPicture(const String& gamePath);

// What LoadPicture reads before it decodes: the file's bytes and its kind (the
// lower-case extension), after the same checks and with the same errors.
struct PictureFile {
    QByteArray bytes;
    String kind;
};
PictureFile ReadPictureFile(const String& gamePath);

// LoadPicture's decoders on bytes in memory; kind is the lower-case extension.
QImage DecodePicture(const QByteArray& bytes, const String& kind);

// The same decoders on bytes in memory (used for the bonus photographs compiled into the program).
QImage DecodeJpeg(const QByteArray& bytes); // raises "JPEG error #%d"
// The size a JPEG's header declares, without decoding it (raises as DecodeJpeg
// for a header it cannot read or a picture too large to decode).
QSize JpegSize(const QByteArray& bytes);
// Reads the whole picture as DecodeJpeg does and raises whatever it would
// raise, but keeps no pixels: the picture's size. A picture that passes decodes.
QSize CheckJpeg(const QByteArray& bytes);
// libjpeg's code for a picture too large (the error a too large JPEG file gives).
int JpegTooBigCode();

// GIF sprite load: reads GIF data whatever the extension; first frame only.
// The sprite is as large as the file's logical screen, but only the frame's
// own pixels are kept: the rest of the screen is transparent. Loads of the
// same bytes share one decoded frame while any sprite shows it.
enum class GifLoad { Loaded, Missing, Undecodable };
struct GifSprite {
    QImage frame; // the first frame's pixels, cut to the screen
    QPoint at;    // where the frame lies on the screen
    QSize screen; // the logical screen: the picture's size
};
GifLoad LoadGifFirstFrame(const String& gamePath, GifSprite& sprite); // never raises; sprite set only when Loaded
// The same on bytes in memory: Loaded or Undecodable.
GifLoad DecodeGifFirstFrame(const QByteArray& bytes, GifSprite& sprite);

// Reads image number index of the bytes with Qt's reader for format ("bmp",
// "ico", "gif"), under the allocation limit, as the picture control shows it; a
// null image when it cannot. Every read through Qt's readers goes through here.
QImage ReadWithQt(const QByteArray& bytes, const char* format, int index = 0);

// Largest picture accepted in either direction, and the most memory one decoded
// picture may take (four bytes a pixel).
constexpr int MaxPictureSide = 16384;
constexpr long long MaxPictureBytes = 256LL << 20;

// True when a picture of width x height may be decoded: both sides from 1 to
// MaxPictureSide, and width * height * 4 bytes within MaxPictureBytes.
bool PictureSizeAllowed(long long width, long long height);
