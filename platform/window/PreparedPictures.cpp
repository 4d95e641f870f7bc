// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PreparedPictures.h"

#include "Clock.h"
#include "PictureDecoder.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <exception>
#include <future>
#include <utility>
#include <vector>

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

// A picture is read this long after it was asked for: a level asks for the
// next one's as it begins, and its first second, when the whole field has
// just been repainted, is left to the frames.
constexpr long long ReadDelayMs = 1000;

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
            // At the lowest priority: the window's thread, and its frames,
            // go first.
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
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

// The requests waiting for their moment, woken by the clock in force (the
// virtual one in the tests).
struct Request {
    String gamePath;
    double zoom;
    qreal deviceRatio;
    long long dueMs;
};

class Waiting : public ClockSleeper {
public:
    void add(Request request)
    {
        requests_.push_back(std::move(request));
        sleep();
    }
    void clear()
    {
        requests_.clear();
        TheClock().cancel(this);
    }
    void clockWake() override
    {
        const long long now = TheClock().nowMs();
        std::vector<Request> due;
        for (auto it = requests_.begin(); it != requests_.end();)
            if (it->dueMs <= now) {
                due.push_back(std::move(*it));
                it = requests_.erase(it);
            } else {
                ++it;
            }
        for (const Request& request : due)
            prepare(request.gamePath, request.zoom, request.deviceRatio);
        if (!requests_.empty())
            sleep();
    }

private:
    void sleep()
    {
        long long first = requests_.front().dueMs;
        for (const Request& request : requests_)
            first = std::min(first, request.dueMs);
        TheClock().wakeAt(this, first);
    }
    std::vector<Request> requests_;
};

// Never destroyed: the clock may still hold it at the end.
Waiting& waiting()
{
    static auto* requests = new Waiting;
    return *requests;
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
    waiting().add({gamePath, zoom, deviceRatio, TheClock().nowMs() + ReadDelayMs});
}

bool TakePreparedPicture(const QByteArray& bytes, PictureData& data)
{
    std::deque<Prepared>& pictures = prepared();
    const auto found = std::find_if(
        pictures.begin(), pictures.end(), [&bytes](const Prepared& picture) { return picture.bytes == bytes; });
    if (found == pictures.end())
        return false;
    // Not decoded yet (a busy machine): the load decodes it as ever rather
    // than wait. It stays until it is pushed out, when it has long finished:
    // dropping a picture still being made would wait for it.
    if (found->pixels.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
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
    waiting().clear();
    prepared().clear();
}

void FinishPreparedPictures()
{
    for (const Prepared& picture : prepared())
        picture.pixels.wait();
}
