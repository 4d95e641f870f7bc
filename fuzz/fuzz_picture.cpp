// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: one picture decoder on arbitrary bytes, the decoder chosen
// by the file extension this program was built for (PICTURE_KIND: "bmp",
// "ico", "jpg", "gif", or "wmf" for the metafile players, which tell WMF from
// EMF by the data). Every input must give a picture within the size contract
// or the decoder's own error; anything else (a crash, a sanitizer report, a
// picture too large) is a fault. For JPEG, the check that a hidden control's
// picture gets must agree with decoding: the same error, or none.
#include "Exception.h"
#include "PictureDecoder.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

bool withinContract(const QImage& image)
{
    return !image.isNull() && PictureSizeAllowed(image.width(), image.height());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The metafile players draw text, which needs the GUI part of Qt.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const String kind = PICTURE_KIND;
    if (kind == "gif") {
        GifSprite sprite;
        if (DecodeGifFirstFrame(bytes, sprite) == GifLoad::Loaded
            && (!withinContract(sprite.frame) || !PictureSizeAllowed(sprite.screen.width(), sprite.screen.height())
                || !QRect(QPoint(0, 0), sprite.screen).contains(QRect(sprite.at, sprite.frame.size()))))
            std::abort();
        return 0;
    }
    String decodeError = "none";
    try {
        if (!withinContract(DecodePicture(bytes, kind)))
            std::abort();
    } catch (const Exception& e) {
        decodeError = e.Message(); // the decoder's own error for bad data
    }
    if (kind == "jpg") {
        String checkError = "none";
        try {
            CheckJpeg(bytes);
        } catch (const Exception& e) {
            checkError = e.Message();
        }
        if (checkError != decodeError)
            std::abort();
    }
    return 0;
}
