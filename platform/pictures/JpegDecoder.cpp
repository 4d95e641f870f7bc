// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// JPEG pictures, decoded by libjpeg.
//
// libjpeg reports a fatal error through error_exit and expects it never to
// return; ours jumps back to the decode with longjmp and the decode turns the
// message code into "JPEG error #<code>". Warnings count as errors too, with the
// warning's code, when they say the data is damaged: a file cut short
// (JWRN_JPEG_EOF), stray bytes before a marker (JWRN_EXTRANEOUS_DATA), a broken
// entropy segment (JWRN_HIT_MARKER, JWRN_HUFF_BAD_CODE, ...). We would rather
// refuse such a picture than show a half-grey one. Only the warnings that do not
// concern the image data (an unknown JFIF revision or Adobe transform, a bad ICC
// profile) are let through.
//
// A progressive file of more than MaxScans scans is refused with
// JWRN_BOGUS_PROGRESSION's code.
//
// The picture's size is checked after the header and before anything of that
// size is allocated: a file of a kilobyte may declare 64250 x 64250 pixels.
#include "Exception.h"
#include "PictureDecoder.h"

#include <QSysInfo>

#include <csetjmp>
#include <cstdio>
#include <cstring>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <jerror.h>

namespace {

// The most memory one picture may take: the image itself and, for a
// progressive file, libjpeg's buffer of the whole image's coefficients.
constexpr unsigned long long MemoryBudget = MaxPictureBytes;
// A progressive file is decoded scan by scan, each scan a pass over the whole
// image. Real files have about ten; one of thousands of tiny scans would keep
// us busy for minutes, so past this many we give up.
constexpr int MaxScans = 100;

struct ErrorManager {
    jpeg_error_mgr pub; // first, so libjpeg's pointer to it is a pointer to us
    std::jmp_buf jump;
    int code;
};

[[noreturn]] void jumpBack(j_common_ptr cinfo)
{
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    manager->code = manager->pub.msg_code;
    std::longjmp(manager->jump, 1);
}

bool isHarmlessWarning(int code)
{
    return code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM || code == JWRN_BOGUS_ICC;
}

void onMessage(j_common_ptr cinfo, int level)
{
    // level >= 0 are trace messages; -1 is a warning.
    if (level < 0 && !isHarmlessWarning(cinfo->err->msg_code))
        jumpBack(cinfo);
}

void ignoreOutput(j_common_ptr) { }

void onProgress(j_common_ptr cinfo)
{
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > MaxScans) {
        cinfo->err->msg_code = JWRN_BOGUS_PROGRESSION;
        jumpBack(cinfo);
    }
}

bool fitsBudget(const jpeg_decompress_struct& cinfo)
{
    const unsigned long long w = cinfo.image_width;
    const unsigned long long h = cinfo.image_height;
    if (!PictureSizeAllowed(static_cast<long long>(w), static_cast<long long>(h)))
        return false;
    unsigned long long bytes = w * h * 4;
    if (cinfo.progressive_mode || cinfo.buffered_image)
        bytes += w * h * static_cast<unsigned>(cinfo.num_components) * 2;
    return bytes <= MemoryBudget;
}

// Kept out of line so that no temporary QImage lives in decodeInto's frame.
bool allocate(QImage* image, int width, int height)
{
    *image = QImage(width, height, QImage::Format_RGB32);
    return !image->isNull();
}

void convertRow(const jpeg_decompress_struct& cinfo, const JSAMPLE* in, QRgb* out)
{
    const JDIMENSION width = cinfo.output_width;
    switch (cinfo.out_color_space) {
    case JCS_GRAYSCALE:
        for (JDIMENSION x = 0; x < width; ++x)
            out[x] = qRgb(in[x], in[x], in[x]);
        break;
    case JCS_CMYK:
        // Adobe writes CMYK inverted (0 = full ink); like Qt, we read every
        // CMYK file that way.
        for (JDIMENSION x = 0; x < width; ++x, in += 4) {
            const int k = in[3];
            out[x] = qRgb(in[0] * k / 255, in[1] * k / 255, in[2] * k / 255);
        }
        break;
    default:
        for (JDIMENSION x = 0; x < width; ++x, in += 3)
            out[x] = qRgb(in[0], in[1], in[2]);
        break;
    }
}

// Sends libjpeg's errors and warnings to errors (a jump back with the code).
void routeErrors(jpeg_decompress_struct& cinfo, ErrorManager& errors)
{
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jumpBack;
    errors.pub.emit_message = onMessage;
    errors.pub.output_message = ignoreOutput;
    errors.code = 0;
}

// Decodes into *image; with image null it reads the whole picture the same way
// but keeps no pixels. On failure returns false with libjpeg's message code in
// *code. Between setjmp and the jumps this frame holds no object with a
// destructor, so the jumps skip nothing.
bool decodeInto(const unsigned char* data, unsigned long size, QImage* image, int* code)
{
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    jpeg_progress_mgr progress;
    progress.progress_monitor = onProgress;
    routeErrors(cinfo, errors);
    if (setjmp(errors.jump)) {
        *code = errors.code;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }

    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    if (!fitsBudget(cinfo)) {
        *code = JERR_IMAGE_TOO_BIG;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Backstop for libjpeg's own large buffers: beyond this it fails with
    // JERR_NO_BACKING_STORE instead of allocating.
    cinfo.mem->max_memory_to_use = static_cast<long>(MemoryBudget);

    switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE: cinfo.out_color_space = JCS_GRAYSCALE; break;
    case JCS_CMYK:
    case JCS_YCCK: cinfo.out_color_space = JCS_CMYK; break;
    default:
        // Straight into the picture's own pixel layout (blue, green, red, padding
        // in memory), with no pass of ours over every pixel.
        cinfo.out_color_space = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_RGB;
        break;
    }
    // Without pixels to keep, the picture is read at an eighth of its size:
    // every byte of its data is still decoded (where the faults show), only
    // the inverse transform and the colour conversion become trivial.
    if (!image) {
        cinfo.scale_num = 1;
        cinfo.scale_denom = 8;
    }
    jpeg_start_decompress(&cinfo);
    if (image && !allocate(image, static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height))) {
        *code = JERR_OUT_OF_MEMORY;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
        cinfo.output_width * static_cast<JDIMENSION>(cinfo.output_components), 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = static_cast<int>(cinfo.output_scanline);
        const bool direct = image && cinfo.out_color_space == JCS_EXT_BGRX;
        JSAMPROW pixels = direct ? image->scanLine(y) : row[0];
        if (jpeg_read_scanlines(&cinfo, &pixels, 1) != 1) {
            *code = JWRN_JPEG_EOF; // only a suspending data source returns no row
            jpeg_destroy_decompress(&cinfo);
            return false;
        }
        if (image && !direct)
            convertRow(cinfo, row[0], reinterpret_cast<QRgb*>(image->scanLine(y)));
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Reads the header only: the picture's size, or false with libjpeg's message
// code in *code. The same rule for the jumps as above.
bool readSize(const unsigned char* data, unsigned long size, int* width, int* height, int* code)
{
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    routeErrors(cinfo, errors);
    if (setjmp(errors.jump)) {
        *code = errors.code;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    const bool fits = fitsBudget(cinfo);
    *width = static_cast<int>(cinfo.image_width);
    *height = static_cast<int>(cinfo.image_height);
    jpeg_destroy_decompress(&cinfo);
    if (!fits)
        *code = JERR_IMAGE_TOO_BIG;
    return fits;
}

} // namespace

QSize JpegSize(const QByteArray& bytes)
{
    int width = 0, height = 0, code = 0;
    if (!readSize(reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()),
            &width, &height, &code))
        throw Exception(Format("JPEG error #%s", IntToStr(code)));
    return QSize(width, height);
}

QSize CheckJpeg(const QByteArray& bytes)
{
    int code = 0;
    if (!decodeInto(reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()),
            nullptr, &code))
        throw Exception(Format("JPEG error #%s", IntToStr(code)));
    return JpegSize(bytes);
}

int JpegTooBigCode()
{
    return JERR_IMAGE_TOO_BIG;
}

QImage DecodeJpeg(const QByteArray& bytes)
{
    QImage image;
    int code = 0;
    if (!decodeInto(reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()),
            &image, &code))
        throw Exception(Format("JPEG error #%s", IntToStr(code)));
    return image;
}
