// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How long a sound request takes to be heard: from sndPlaySound until its first
// sample reaches the sound server's sink, read back from the sink's monitor
// with parec. Measured three times: with the device open (something played a
// moment ago), with the device closed after a silence (the request opens it),
// and right after music (the device opens again with the short buffer, as when
// a level starts after its story; the music here is too quiet to count as heard).
//
//   build/sound_latency <sink> [rounds]      (run from the repository root,
//   with PulseAudio running and <sink> a sink whose monitor parec can read)
// prints "open median_ms worst_ms", "closed median_ms worst_ms" and
// "after-music median_ms worst_ms", then "sound-thread" and the priority the
// sound thread got (real-time or ordinary, and the real-time limit it saw).
#include "Sound.h"
#include "SoundSdl.h"
#include "SoundThreadPriority.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Rate = 44100;

// The monitor's samples with the time each one arrived (estimated from the
// arrival of its block).
class Monitor {
public:
    explicit Monitor(const std::string& sink)
    {
        const std::string command = "parec --raw --format=s16le --rate=44100 --channels=1 --latency-msec=2 -d " + sink
            + ".monitor";
        pipe_ = popen(command.c_str(), "r");
        if (pipe_)
            reader_ = std::thread([this] { read(); });
    }
    ~Monitor()
    {
        stop_ = true;
        if (pipe_)
            pclose(pipe_); // parec ends when the pipe closes
        if (reader_.joinable())
            reader_.join();
    }
    bool ok() const { return pipe_ != nullptr; }

    // The time of the first loud sample that arrived after since, if any yet.
    bool firstLoudAfter(Clock::time_point since, Clock::time_point& at)
    {
        std::lock_guard lock(mutex_);
        for (const auto& [time, value] : loud_)
            if (time > since) {
                at = time;
                return true;
            }
        return false;
    }

private:
    void read()
    {
        short block[256];
        while (!stop_) {
            const size_t count = fread(block, sizeof(short), 256, pipe_);
            if (count == 0)
                break;
            const Clock::time_point arrived = Clock::now();
            for (size_t i = 0; i < count; ++i)
                if (std::abs(int(block[i])) > 1000) {
                    const auto early = std::chrono::microseconds((long long)(count - i) * 1000000 / Rate);
                    std::lock_guard lock(mutex_);
                    loud_.emplace_back(arrived - early, block[i]);
                    break; // one per block is enough
                }
        }
    }

    FILE* pipe_ = nullptr;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::pair<Clock::time_point, short>> loud_;
};

void spin(int ms)
{
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Two seconds of a quiet saw tooth, 44.1 kHz stereo: long enough in bytes to
// stream as music, too quiet for the monitor to take it for the hit.
bool writeQuietMusic(const QString& path)
{
    const quint32 rate = 44100, frames = rate * 2;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + frames * 4);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(2) << rate << rate * 4 << quint16(4) << quint16(16);
    out.writeRawData("data", 4);
    out << frames * 4;
    for (quint32 i = 0; i < frames; ++i)
        out << qint16((i % 200) * 3 - 300) << qint16((i % 200) * 3 - 300);
    return out.status() == QDataStream::Ok;
}

// Plays the hit sound rounds times after a pause long enough for the device to
// close (or not), or after music played for that long; returns the latencies
// in ms.
std::vector<double> measure(Monitor& monitor, int rounds, int pauseMs, const std::string& music = {})
{
    std::vector<double> latencies;
    for (int i = 0; i < rounds; ++i) {
        if (!music.empty())
            sndPlaySound(music, SND_ASYNC | SND_LOOP);
        spin(pauseMs);
        const Clock::time_point asked = Clock::now();
        sndPlaySound(".\\snd\\bum.wav", SND_ASYNC);
        Clock::time_point heard;
        const Clock::time_point give = asked + std::chrono::seconds(1);
        while (!monitor.firstLoudAfter(asked, heard) && Clock::now() < give)
            spin(1);
        if (heard > asked)
            latencies.push_back(std::chrono::duration<double, std::milli>(heard - asked).count());
    }
    return latencies;
}

void report(const char* name, std::vector<double> latencies, int rounds)
{
    if (latencies.empty()) {
        std::printf("%s none heard\n", name);
        return;
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("%s %.1f %.1f (%zu of %d heard)\n", name, latencies[latencies.size() / 2], latencies.back(),
        latencies.size(), rounds);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: sound_latency sink [rounds]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 10;
    QCoreApplication app(argc, argv);
    Monitor monitor(argv[1]);
    if (!monitor.ok())
        return 2;
    StartSound();
    if (!WaitForSoundDevice(5000)) {
        std::fprintf(stderr, "sound_latency: no sound device\n");
        return 1;
    }
    spin(500);
    SetSoundIdleClose(60000);
    report("open", measure(monitor, rounds, 700), rounds);
    SetSoundIdleClose(100);
    report("closed", measure(monitor, rounds, 900), rounds);
    SetSoundIdleClose(60000);
    QTemporaryDir folder;
    const QString music = folder.filePath("quiet.wav");
    if (!writeQuietMusic(music))
        return 2;
    report("after-music", measure(monitor, rounds, 1500, music.toStdString()), rounds);
    const String priority = SoundThreadPriorityText();
    std::printf("sound-thread %s\n", priority.empty() ? "never ran" : priority.c_str());
    StopSound();
    return 0;
}
