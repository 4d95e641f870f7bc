// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Plays the game's wave files through SDL_mixer: short sounds on one mixer
// channel, long ones (the menu music) streamed as SDL_mixer's music. Either
// way there is one sound at a time.
//
// Opening the device. SDL and SDL_mixer themselves are loaded by the first
// opening (SdlLibrary.h). SDL picks the desktop's sound server (PipeWire or
// PulseAudio) unless SDL_AUDIODRIVER says otherwise. Talking to a server that
// does not answer can block for a long time, so the device is opened on a
// helper thread and no request ever waits for it. The last request made while
// the device opens (or while the program holds the sound back, HoldSound) is
// kept and started by that thread as soon as the device is open: a looped one
// (the menu music) whenever that is, a single sound only within OpenWait of
// its request (a hit heard a second late is worse than none). When the opening
// fails, or the libraries cannot be loaded, the game stays silent for good:
// one line on standard error, no second try.
//
// Two buffers. The device's buffer sets how far ahead of the sound server the
// sound thread works, and so both how late a sound is heard and how long the
// thread may be kept from running before the sound breaks off. A hit must be
// heard as the drink bursts, so short sounds play through a short buffer. The
// music is timed against nothing on the screen, but a gap in it is heard at
// once, so it plays through a long one. The device opens with the buffer the
// request that opens it wants, and is opened again (on the helper thread, like
// any opening) when a sound wants the other one: music after the game's
// sounds, a level's sound after the story's music. That costs the sound that
// asked for it about a tenth of a second; in the game it happens where a
// level begins and on the way back to the menu.
//
// Priority. The sound thread is SDL's. Real-time priority keeps it ahead of
// busy processes, but only where the process's real-time limit lets a
// real-time thread live (SoundThreadPriority.h): where the program may raise
// the thread's priority itself, it does so from inside the thread
// (onSoundThread); where it may not, SDL asks the desktop (RealtimeKit), and
// the thread checks the limit SDL left behind before it keeps what it got.
//
// Closing it while nothing plays. An open device makes the sound thread feed
// the sound server silence all the time, which costs as much processor time as
// the game itself. So once nothing has played for IdleClose the device is
// closed (SDL's sound system stays ready), and the next request opens it again
// the same way; that takes a few milliseconds. Closing waits for the sound
// thread to let its last two buffers play out (about a tenth of a second with
// the music's), so it too happens on the helper thread: the frames go on
// meanwhile, and a request made while it closes is kept as while it opens.
//
// SDL_mixer itself is only ever called from one thread at a time: the helper
// thread until it reports the outcome under the mutex, the GUI thread after.
//
// Sounds are kept per resolved path until StopSound: the game's wave files are
// small and never change while it runs, so a hit sound repeated many times a
// second costs no disk reads and no decoding. A short sound is decoded whole
// into the device's format; a long one is read from its file and decoded while
// it plays, so the menu music costs neither the start-up a second of converting
// nor megabytes of memory. A sound is freed only after the playing has been
// halted, so never while it plays.
#include "SoundSdl.h"

#include "RegularFile.h"
#include "SdlLibrary.h"
#include "SoundThreadPriority.h"

#include "Paths.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr auto OpenWait = std::chrono::milliseconds(250);
// How long closing the device may take before it opens again, at most.
constexpr auto CloseWait = std::chrono::milliseconds(2000);
constexpr int Channel = 0;
constexpr int Frequency = 44100;
constexpr int OutputChannels = 2;
constexpr int ShortBufferFrames = 512; // about 12 ms: a hit is heard as the drink bursts
// About 46 ms: the music rides out a busy moment. The real-time limit the
// sound thread needs follows from it (SoundThreadPriority.cpp).
constexpr int MusicBufferFrames = 2048;
// A wave file larger than this (about 6 s of 22 kHz mono) streams while it plays.
constexpr size_t LongSoundBytes = 256 * 1024;
int idleCloseMs = 2000;

enum class DeviceState { Closed, Held, Opening, Open, Closing, Failed };

struct Request {
    String path; // resolved
    bool loop;
    bool streamed; // the file is long: it plays through the music buffer
    SteadyClock::time_point at;
};

// What the GUI thread and the opening thread share. Shared, so that a thread
// still stuck in a dead sound server at program end has it to write to.
struct DeviceLink {
    std::mutex mutex;
    std::condition_variable finished;
    DeviceState state = DeviceState::Opening;
    std::optional<Request> pending; // the last request made while held, opening or closing
    bool abandoned = false;         // nobody waits for this opening or closing any more
};

// ALSA, which SDL tries when there is no sound server, writes its own complaints
// to standard error when there is no sound card either; the game's one line
// says it all. SDL loads the library
// by name, so setting its error handler here quiets the copy SDL uses.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) { }

void quietAlsa()
{
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa)
        return;
    auto setHandler = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler)
        setHandler(ignoreAlsaError);
    // The library stays loaded, so that SDL finds it with the handler in place.
}

// Runs on SDL's sound thread before each buffer goes out. The first time on a
// thread, once SDL has set its priority, it settles the thread's priority.
// Tests measure what is heard: the loudest sample mixed since they asked.
std::atomic<bool> peakMetering{false};
std::atomic<int> peakSample{0};

void meterPeak(const Uint8* stream, int length)
{
    const auto* samples = reinterpret_cast<const Sint16*>(stream); // MIX_DEFAULT_FORMAT: 16 bits
    int peak = 0;
    for (int at = 0; at < length / 2; ++at)
        peak = std::max(peak, std::abs(static_cast<int>(samples[at])));
    int before = peakSample.load();
    while (peak > before && !peakSample.compare_exchange_weak(before, peak)) { }
}

void SDLCALL onSoundThread(void*, Uint8* stream, int length)
{
    if (peakMetering.load(std::memory_order_relaxed))
        meterPeak(stream, length);
    thread_local bool settled = false;
    if (settled)
        return;
    settled = true;
    SettleSoundThreadPriority();
}

bool isNullName(const String& name)
{
    return name.size() == 4 && (name[0] | 0x20) == 'n' && (name[1] | 0x20) == 'u' && (name[2] | 0x20) == 'l'
        && (name[3] | 0x20) == 'l';
}

// SDL_mixer would also take Ogg, MP3 and others; the game plays wave files only.
bool isRiffWave(const char (&header)[12])
{
    const std::string_view bytes(header, 12);
    return bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
}

// Whether the file at path is long enough to stream (a guess made before the
// file is opened, to pick the buffer the device opens with).
bool looksStreamed(const String& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) > LongSoundBytes;
}

// One wave file, ready to play: decoded whole, or (when long) a music stream
// reading its file while it plays.
struct Sound {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
};

struct DeviceFormat {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    bool operator==(const DeviceFormat&) const = default;
};

class SdlBackend : public SoundBackend {
public:
    // Tests close the device with StopSound, and the program ends its process
    // without closing it (Application->End); this only keeps a helper thread
    // still running at exit from ending the process badly.
    ~SdlBackend() override { stop(); }

    bool request(const String& name, unsigned flags) override
    {
        const bool stopOnly = isNullName(name);
        const String path = stopOnly ? String() : ResolvePath(name);
        const bool loop = (flags & SND_LOOP) != 0;
        // A request kept until the device is open; "null" keeps none.
        auto later = [&]() -> std::optional<Request> {
            if (stopOnly)
                return std::nullopt;
            return Request{path, loop, looksStreamed(path), SteadyClock::now()};
        };
        // Only the helper thread moves the device on from opening or
        // closing; from closed or open only this thread does.
        DeviceState now = DeviceState::Closed;
        if (link_) {
            std::lock_guard lock(link_->mutex);
            now = link_->state;
            if (now == DeviceState::Held || now == DeviceState::Opening || now == DeviceState::Closing)
                // The newest request replaces an older one, as it would end its sound.
                link_->pending = later();
        }
        if (now == DeviceState::Failed)
            return false;
        if (now != DeviceState::Closed && now != DeviceState::Open) {
            watchForIdle();
            return false; // not started yet
        }
        if (now == DeviceState::Closed || (!stopOnly && !suitsDevice(path))) {
            if (stopOnly)
                return false; // nothing plays on a closed device
            // Opened (again, with the buffer this sound wants), which starts it.
            open(now == DeviceState::Open, later());
            watchForIdle();
            return false;
        }
        halt();
        watchForIdle();
        return !stopOnly && play(path, loop);
    }

    // Pauses what plays, or lets it go on where it stood; a new request plays
    // at once all the same.
    void pause(bool paused) override
    {
        if (!link_ || state() != DeviceState::Open)
            return;
        if (paused) {
            sdl_->Mix_Pause(-1);
            sdl_->Mix_PauseMusic();
        } else {
            sdl_->Mix_Resume(-1);
            sdl_->Mix_ResumeMusic();
        }
    }

    void hold(int atMostMs)
    {
        if (link_)
            return; // opening or open already
        link_ = std::make_shared<DeviceLink>();
        link_->state = DeviceState::Held;
        if (QCoreApplication::instance())
            QTimer::singleShot(atMostMs, QCoreApplication::instance(), [this] {
                if (link_ && state() == DeviceState::Held)
                    open(false, std::nullopt);
            });
    }

    void start()
    {
        if (!link_ || state() == DeviceState::Held)
            open(false, std::nullopt);
    }

    void stop()
    {
        if (!link_)
            return;
        if (state() == DeviceState::Held) {
            link_.reset(); // nothing opened: the held request is dropped
            return;
        }
        const DeviceState state = waitForHelper(openDeadline_);
        const bool stuck = state == DeviceState::Opening || state == DeviceState::Closing;
        if (stuck) {
            std::lock_guard lock(link_->mutex);
            link_->abandoned = true;
            link_->pending.reset();
        }
        if (opener_.joinable()) {
            if (stuck)
                opener_.detach(); // stuck in the sound server: leave the thread to it
            else
                opener_.join();
        }
        if (stuck || state == DeviceState::Failed)
            return; // the device stays as it is: it is not tried again
        if (state == DeviceState::Open)
            closeDevice();
        for (auto& [path, sound] : sounds_)
            freeSound(sound);
        sounds_.clear();
        {
            const std::lock_guard setup(SdlSetupMutex());
            sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        link_.reset();
        systemStarted_ = false;
    }

    bool playing()
    {
        if (!link_)
            return false;
        waitForHelper(SteadyClock::now() + std::chrono::seconds(1));
        return state() == DeviceState::Open && nowPlaying();
    }

    bool deviceOpen() { return link_ && state() == DeviceState::Open; }

    bool waitUntilOpen(int ms)
    {
        return link_ && waitForHelper(SteadyClock::now() + std::chrono::milliseconds(ms)) == DeviceState::Open;
    }

    double musicPosition()
    {
        if (!playing() || !music_ || !sdl_->Mix_PlayingMusic())
            return -1;
        return sdl_->Mix_GetMusicPosition(music_);
    }

    int bufferFrames() { return deviceOpen() ? bufferFrames_ : 0; }

    // Taken by every sound started from now on; what plays now takes them at
    // once where this thread has the mixer (the device open), else as the
    // opening thread starts it.
    void volumes(int musicPercent, int effectsPercent) override
    {
        musicPercent_ = musicPercent;
        effectsPercent_ = effectsPercent;
        if (link_ && state() == DeviceState::Open)
            applyVolumes();
    }

private:
    DeviceState state()
    {
        std::lock_guard lock(link_->mutex);
        return link_->state;
    }

    // Waits until the helper thread's opening or closing is over or the
    // deadline has come, whichever is first.
    DeviceState waitForHelper(SteadyClock::time_point deadline)
    {
        std::unique_lock lock(link_->mutex);
        link_->finished.wait_until(lock, deadline,
            [this] { return link_->state != DeviceState::Opening && link_->state != DeviceState::Closing; });
        return link_->state;
    }

    // Opens the device on a helper thread (closing it first when reopen is
    // set); from now until it reports, the mixer is that thread's. The device
    // starts the request first, or else a request held until now, once open.
    void open(bool reopen, std::optional<Request> first)
    {
        if (opener_.joinable())
            opener_.join(); // an earlier opening, long over
        const bool firstTime = !systemStarted_;
        systemStarted_ = true;
        if (!link_)
            link_ = std::make_shared<DeviceLink>();
        {
            std::lock_guard lock(link_->mutex);
            if (first || link_->state != DeviceState::Held)
                link_->pending = std::move(first);
            link_->state = DeviceState::Opening;
        }
        openDeadline_ = SteadyClock::now() + OpenWait + (reopen ? CloseWait : SteadyClock::duration::zero());
        opener_ = std::thread([this, link = link_, firstTime, reopen] { openOnHelperThread(link, firstTime, reopen); });
    }

    void openOnHelperThread(std::shared_ptr<DeviceLink> link, bool firstTime, bool reopen)
    {
        // The time spent closing the device (SDL lets what it holds play out
        // first) is the program's own and does not count against OpenWait.
        auto closed = SteadyClock::time_point::min();
        if (reopen) {
            closeMixer();
            closed = SteadyClock::now();
        }
        openAndStartPending(link, firstTime, closed);
    }

    // Closes the device on a helper thread; from now until it reports, the
    // mixer is that thread's. A request made meanwhile opens it again there.
    void closeInBackground()
    {
        if (opener_.joinable())
            opener_.join(); // the opening that led here, long over
        {
            std::lock_guard lock(link_->mutex);
            link_->state = DeviceState::Closing;
            link_->pending.reset();
        }
        openDeadline_ = SteadyClock::now() + CloseWait + OpenWait;
        opener_ = std::thread([this, link = link_] { closeOnHelperThread(link); });
    }

    void closeOnHelperThread(std::shared_ptr<DeviceLink> link)
    {
        closeMixer();
        const auto closed = SteadyClock::now();
        {
            std::lock_guard lock(link->mutex);
            if (link->abandoned || !link->pending) {
                link->state = DeviceState::Closed;
                link->pending.reset();
                link->finished.notify_all();
                return;
            }
            link->state = DeviceState::Opening;
        }
        openAndStartPending(link, false, closed);
    }

    // Opens the device (starting SDL's sound system first on the first
    // time) with the buffer the pending request wants, and starts that
    // request and any made while it starts; reports the outcome. A single
    // sound still starts only within OpenWait of its request or of closed,
    // when the device was closed, whichever is later.
    void openAndStartPending(const std::shared_ptr<DeviceLink>& link, bool firstTime, SteadyClock::time_point closed)
    {
        bool streamed = false;
        {
            std::lock_guard lock(link->mutex);
            streamed = link->pending && link->pending->streamed;
        }
        String error;
        bool ok = (!firstTime || startSdl(error)) && openMixer(streamed, error);
        if (ok)
            forgetSoundsOfAnotherFormat();
        else
            stopSdlForGood();
        // Start what was asked for meanwhile; a request made while that starts
        // is taken in the next round.
        for (;;) {
            if (!ok)
                std::fprintf(stderr, "vodnak2: no sound device (%s); playing silently\n", error.c_str());
            std::unique_lock lock(link->mutex);
            if (!ok || link->abandoned || !link->pending) {
                link->state = ok ? DeviceState::Open : DeviceState::Failed;
                link->pending.reset();
                link->finished.notify_all();
                return;
            }
            const Request request = *link->pending;
            link->pending.reset();
            lock.unlock();
            if (!suitsDevice(request.path)) {
                closeMixer();
                closed = SteadyClock::now();
                ok = openMixer(!streamedBuffer_, error);
                if (!ok)
                    stopSdlForGood();
            }
            halt();
            if (ok && (request.loop || SteadyClock::now() - std::max(request.at, closed) <= OpenWait))
                play(request.path, request.loop);
        }
    }

    // Loads SDL and SDL_mixer and starts SDL's sound system.
    bool startSdl(String& error)
    {
        sdl_ = LoadSdlLibrary(error);
        if (!sdl_)
            return false;
        quietAlsa();
        const std::lock_guard setup(SdlSetupMutex());
        // Ctrl+C must stay with the program, not become an SDL quit event.
        sdl_->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // SDL asks RealtimeKit to run its sound thread at real-time priority
        // only where the program may not do it itself; without the hint SDL
        // asks for the highest ordinary priority and leaves the real-time limit alone.
        sdl_->SDL_SetHint(SDL_HINT_THREAD_FORCE_REALTIME_TIME_CRITICAL, AskDesktopForRealTime() ? "1" : "0");
        // A wave whose data stops short is broken; a wrong RIFF size alone is not.
        sdl_->SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
        if (sdl_->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = sdl_->SDL_GetError();
            return false;
        }
        return true;
    }

    // A device that would not open is not tried again: SDL's sound system is
    // stopped with it, and with it the thread some drivers keep watching for
    // new devices (ALSA's wakes ten times a second). The GUI thread no longer
    // calls SDL once the opening has failed.
    void stopSdlForGood()
    {
        if (sdl_) {
            const std::lock_guard setup(SdlSetupMutex());
            sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    // Opens the device with the buffer for streamed music or for short sounds.
    // Music wants a long buffer: it is not timed against anything on the
    // screen, and a long buffer keeps it whole while the machine is busy. A
    // hit sound wants a short one, to be heard as the drink bursts.
    bool openMixer(bool streamed, String& error)
    {
        const int frames = streamed ? MusicBufferFrames : ShortBufferFrames;
        if (sdl_->Mix_OpenAudio(Frequency, MIX_DEFAULT_FORMAT, OutputChannels, frames) != 0) {
            error = sdl_->SDL_GetError();
            return false;
        }
        streamedBuffer_ = streamed;
        bufferFrames_ = frames;
        sdl_->Mix_SetPostMix(onSoundThread, nullptr);
        return true;
    }

    void closeMixer()
    {
        halt();
        sdl_->Mix_CloseAudio();
    }

    // Whether the device's buffer is the one the sound at path wants. A file
    // that does not play suits any.
    bool suitsDevice(const String& path)
    {
        const Sound* sound = soundFor(path);
        return !sound || (sound->music != nullptr) == streamedBuffer_;
    }

    // A device opened again may have taken another format than before: sounds
    // decoded for the old one are decoded afresh.
    void forgetSoundsOfAnotherFormat()
    {
        DeviceFormat format;
        sdl_->Mix_QuerySpec(&format.frequency, &format.format, &format.channels);
        if (format == format_)
            return;
        format_ = format;
        for (auto& [path, sound] : sounds_)
            freeSound(sound);
        sounds_.clear();
    }

    void halt()
    {
        sdl_->Mix_HaltChannel(Channel);
        sdl_->Mix_HaltMusic();
        music_ = nullptr;
    }

    bool nowPlaying() { return sdl_->Mix_Playing(Channel) != 0 || sdl_->Mix_PlayingMusic() != 0; }

    bool play(const String& path, bool loop)
    {
        Sound* sound = soundFor(path);
        if (!sound)
            return false;
        if (sound->music) {
            music_ = sound->music;
            musicLoops_ = loop;
            applyVolumes();
            return sdl_->Mix_PlayMusic(sound->music, loop ? -1 : 1) == 0;
        }
        channelLoops_ = loop;
        applyVolumes();
        return sdl_->Mix_PlayChannel(Channel, sound->chunk, loop ? -1 : 0) == Channel;
    }

    // The music is what loops, whether streamed or decoded whole. SDL_mixer
    // scales the samples by volume / MIX_MAX_VOLUME, so the percentage is an
    // amplitude scale as it stands: 50 % is 64, half the amplitude, -6 dB.
    void applyVolumes()
    {
        const auto scale = [](int percent) { return (percent * MIX_MAX_VOLUME + 50) / 100; };
        const int music = scale(musicPercent_);
        const int effects = scale(effectsPercent_);
        sdl_->Mix_Volume(Channel, channelLoops_ ? music : effects);
        sdl_->Mix_VolumeMusic(musicLoops_ ? music : effects);
    }

    // The sound of the file at path, or nullptr when it is missing or not a
    // playable wave file. Failures are not kept: they cost no sound.
    //
    // A short sound is decoded whole. A long one (the music) is read from its
    // file while it plays: the descriptor opened here stays with it until
    // StopSound, so a file replaced or deleted meanwhile plays on as it was
    // when first played. The kernel is asked to read the file ahead, so that
    // the sound thread finds its bytes in memory.
    Sound* soundFor(const String& path)
    {
        if (const auto found = sounds_.find(path); found != sounds_.end())
            return &found->second;
        int fd = -1;
        size_t size = 0;
        if (OpenRegularFile(path, MaxSoundFileBytes, fd, size) != FileRead::Read)
            return nullptr;
        char header[12];
        if (::pread(fd, header, sizeof header, 0) != ssize_t(sizeof header) || !isRiffWave(header)) {
            ::close(fd);
            return nullptr;
        }
        const bool streamed = size > LongSoundBytes;
        if (streamed)
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
        SDL_RWops* source = sourceFor(fd);
        if (!source)
            return nullptr;
        Sound sound;
        if (streamed) {
            sound.music = sdl_->Mix_LoadMUS_RW(source, 1); // closes the file when freed, or at once on failure
            if (!sound.music)
                return nullptr;
        } else {
            sound.chunk = sdl_->Mix_LoadWAV_RW(source, 1); // closes the file
            if (sound.chunk && sound.chunk->alen == 0) {
                sdl_->Mix_FreeChunk(sound.chunk);
                sound.chunk = nullptr;
            }
            if (!sound.chunk)
                return nullptr;
        }
        return &(sounds_[path] = sound);
    }

    // SDL's view of an open file, which takes the descriptor over (and closes
    // it in every case).
    SDL_RWops* sourceFor(int fd)
    {
        FILE* file = ::fdopen(fd, "rb");
        if (!file) {
            ::close(fd);
            return nullptr;
        }
        SDL_RWops* source = sdl_->SDL_RWFromFP(file, SDL_TRUE);
        if (!source)
            std::fclose(file);
        return source;
    }

    void freeSound(Sound& sound)
    {
        if (sound.chunk)
            sdl_->Mix_FreeChunk(sound.chunk);
        if (sound.music)
            sdl_->Mix_FreeMusic(sound.music);
        sound.chunk = nullptr;
        sound.music = nullptr;
    }

    // Closes the device here and now (the program is ending).
    void closeDevice()
    {
        closeMixer();
        std::lock_guard lock(link_->mutex);
        link_->state = DeviceState::Closed;
    }

    // Closes the device once nothing has played for IdleClose. Needs the
    // program's event loop; without one the device simply stays open.
    void watchForIdle()
    {
        if (!idleTimer_) {
            if (!QCoreApplication::instance())
                return;
            // The program's event loop owns the timer and ends it with itself.
            idleTimer_ = new QTimer(QCoreApplication::instance());
            idleTimer_->setSingleShot(true);
            QObject::connect(idleTimer_, &QTimer::timeout, [this] { idleCheck(); });
        }
        idleTimer_->start(idleCloseMs);
    }

    void idleCheck()
    {
        if (!link_)
            return;
        const DeviceState now = state();
        if (now != DeviceState::Open && now != DeviceState::Opening && now != DeviceState::Closing)
            return;
        if (now != DeviceState::Open || nowPlaying()) {
            idleTimer_->start(idleCloseMs);
            return;
        }
        closeInBackground();
    }

    const SdlLibrary* sdl_ = nullptr;  // loaded by the first opening
    std::shared_ptr<DeviceLink> link_; // null until held or opened, and again once stopped
    std::thread opener_;
    bool systemStarted_ = false;
    SteadyClock::time_point openDeadline_;
    DeviceFormat format_;
    bool streamedBuffer_ = false; // the device's buffer is the music's
    int bufferFrames_ = 0;
    Mix_Music* music_ = nullptr; // the music last started, until halted
    // The volumes in per cent, and whether the sound last started on the
    // channel and as streamed music loops (the looped one is the music).
    std::atomic<int> musicPercent_{100};
    std::atomic<int> effectsPercent_{100};
    std::atomic<bool> channelLoops_{false};
    std::atomic<bool> musicLoops_{false};
    std::map<String, Sound> sounds_;
    QPointer<QTimer> idleTimer_;
};

SdlBackend& theSdlBackend()
{
    static SdlBackend backend;
    return backend;
}

} // namespace

SoundBackend& SdlSoundBackend()
{
    return theSdlBackend();
}

bool SoundIsPlaying()
{
    return theSdlBackend().playing();
}

bool SoundDeviceOpen()
{
    return theSdlBackend().deviceOpen();
}

bool WaitForSoundDevice(int ms)
{
    return theSdlBackend().waitUntilOpen(ms);
}

void SetSoundIdleClose(int ms)
{
    idleCloseMs = ms;
}

double SoundMusicPosition()
{
    return theSdlBackend().musicPosition();
}

int SoundBufferFrames()
{
    return theSdlBackend().bufferFrames();
}

void HoldSound(int atMostMs)
{
    theSdlBackend().hold(atMostMs);
}

void StartSound()
{
    theSdlBackend().start();
}

void StopSound()
{
    theSdlBackend().stop();
}

void StartSoundPeak()
{
    peakSample = 0;
    peakMetering = true;
}

int SoundPeak()
{
    return peakSample.load();
}
