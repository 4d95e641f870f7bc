// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PreparedPictures.h"

#include "PictureDecoder.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <exception>
#include <future>
#include <utility>

namespace {

struct Pixels {
    QImage decoded;
    QImage scaled; // null at zoom 1, where the picture is drawn as it is
};

struct Prepared {
    QByteArray bytes;
    double zoom = 1;
    qreal deviceRatio = 1;
    std::shared_future<Pixels> pixels;
};

// A level's three pictures and the next one's: older ones go first.
constexpr size_t MostPrepared = 6;

std::deque<Prepared>& prepared()
{
    static std::deque<Prepared> pictures;
    return pictures;
}

void prepare(const String& gamePath, double zoom, qreal deviceRatio)
{
    PictureFile file;
    try {
        file = ReadPictureFile(gamePath);
    } catch (const std::exception&) {
        return; // its load reports it
    }
    if (file.kind != "jpg" && file.kind != "jpeg")
        return;
    std::deque<Prepared>& pictures = prepared();
    for (const Prepared& picture : pictures)
        if (picture.bytes == file.bytes && picture.zoom == zoom && picture.deviceRatio == deviceRatio)
            return;
    Prepared picture{file.bytes, zoom, deviceRatio, {}};
    try {
        // The worker has its own copies of the bytes and images: Qt shares
        // their data between threads safely, and libjpeg keeps no state
        // between pictures.
        picture.pixels = std::async(std::launch::async, [bytes = file.bytes, zoom, deviceRatio] {
            Pixels pixels;
            pixels.decoded = DecodeJpeg(bytes);
            if (zoom != 1)
                pixels.scaled = ScaledPicture(pixels.decoded, zoom, deviceRatio);
            return pixels;
        }).share();
    } catch (const std::exception&) {
        return; // no thread to be had: the load decodes it as ever
    }
    pictures.push_back(std::move(picture));
    while (pictures.size() > MostPrepared)
        pictures.pop_front();
}

} // namespace

QImage ScaledPicture(const QImage& image, double zoom, qreal deviceRatio)
{
    const double scale = zoom * deviceRatio;
    const QSize size(std::max(qRound(image.width() * scale), 1), std::max(qRound(image.height() * scale), 1));
    QImage scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(
                            image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    scaled.setDevicePixelRatio(deviceRatio);
    return scaled;
}

void PreparePictureFile(const String& gamePath, double zoom, qreal deviceRatio)
{
    QTimer::singleShot(
        0, QCoreApplication::instance(), [gamePath, zoom, deviceRatio] { prepare(gamePath, zoom, deviceRatio); });
}

bool TakePreparedPicture(const QByteArray& bytes, PictureData& data)
{
    std::deque<Prepared>& pictures = prepared();
    const auto found = std::find_if(
        pictures.begin(), pictures.end(), [&bytes](const Prepared& picture) { return picture.bytes == bytes; });
    if (found == pictures.end())
        return false;
    const Prepared picture = std::move(*found);
    pictures.erase(found);
    Pixels pixels;
    try {
        pixels = picture.pixels.get();
    } catch (const std::exception&) {
        return false; // the load decodes it again and reports what is wrong
    }
    data.image = pixels.decoded;
    data.waitingJpeg.clear();
    if (!pixels.scaled.isNull()) {
        data.zoomed = pixels.scaled;
        data.zoomedFrom = data.image.cacheKey();
        data.zoomedScale = picture.zoom * picture.deviceRatio;
    }
    return true;
}

int PreparedPictureCount()
{
    return static_cast<int>(prepared().size());
}

void DropPreparedPictures()
{
    prepared().clear();
}
