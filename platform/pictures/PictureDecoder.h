// Picture decoding for the picture control and the GIF sprite.
//
// Platform-internal: the controls call these; the rest of the game never sees
// Qt. Every decoder refuses a picture larger than MaxPictureSide in either
// direction before it allocates anything of the picture's size, and none of them
// ends the process, whatever the file holds. The images come back as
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
QImage LoadPicture(const String& gamePath);

// The same decoders on bytes in memory (used for the bonus photographs compiled into the program).
QImage DecodeJpeg(const QByteArray& bytes); // raises "JPEG error #%d"

// GIF sprite load: reads GIF data whatever the extension; first frame only.
enum class GifLoad { Loaded, Missing, Undecodable };
GifLoad LoadGifFirstFrame(const String& gamePath, QImage& image); // never raises; image set only when Loaded

// Reads image number index of the bytes with Qt's reader for format ("bmp",
// "ico", "gif"), under the allocation limit, as the picture control shows it; a
// null image when it cannot. Every read through Qt's readers goes through here.
QImage ReadWithQt(const QByteArray& bytes, const char* format, int index = 0);

// Largest picture accepted in either direction.
constexpr int MaxPictureSide = 16384;
