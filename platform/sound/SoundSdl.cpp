// Plays the game's wave files through SDL_mixer: short sounds on one mixer
// channel, long ones (the menu music) streamed as SDL_mixer's music. Either
// way there is one sound at a time.
//
// Opening the device. SDL picks the desktop's sound server (PipeWire or
// PulseAudio) unless SDL_AUDIODRIVER says otherwise. Talking to a server that
// does not answer can block for a long time, so the device is opened on a
// helper thread and no request ever waits for it. The last request made while
// the device opens is kept and started by that thread as soon as the device is
// open: a looped one (the menu music) whenever that is, a single sound only
// within OpenWait of its request (a hit heard a second late is worse than
// none). When the opening fails the game stays silent for good: one line on
// standard error, no second try.
//
// Closing it while nothing plays. An open device makes the sound thread feed
// the sound server silence all the time, which costs as much processor time as
// the game itself. So once nothing has played for IdleClose the device is
// closed (SDL's sound system stays ready), and the next request opens it again
// the same way; that takes a few milliseconds.
//
// SDL_mixer itself is only ever called from one thread at a time: the helper
// thread until it reports the outcome under the mutex, the GUI thread after.
//
// Sounds are kept per resolved path until StopSound: the game's wave files are
// small and never change while it runs, so a hit sound repeated many times a
// second costs no disk reads and no decoding. A short sound is decoded whole
// into the device's format; a long one keeps only its file's bytes and is
// decoded while it plays, so the menu music costs neither the start-up a
// second of converting nor megabytes of memory. A sound is freed only after
// the playing has been halted, so never while it plays.
#include "SoundSdl.h"

#include "RegularFile.h"

#include "Paths.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <chrono>
#include <climits>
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
constexpr int Channel = 0;
constexpr int Frequency = 44100;
constexpr int OutputChannels = 2;
constexpr int BufferFrames = 1024; // about 23 ms: short enough for hit sounds
// A wave file larger than this (about 6 s of 22 kHz mono) streams while it plays.
constexpr size_t LongSoundBytes = 256 * 1024;
int idleCloseMs = 2000;

enum class DeviceState { Closed, Opening, Open, Failed };

struct Request {
    String path; // resolved
    bool loop;
    SteadyClock::time_point at;
};

// What the GUI thread and the opening thread share. Shared, so that a thread
// still stuck in a dead sound server at program end has it to write to.
struct DeviceLink {
    std::mutex mutex;
    std::condition_variable finished;
    DeviceState state = DeviceState::Opening;
    std::optional<Request> pending; // the last request made while opening
    bool abandoned = false;         // nobody waits for this opening any more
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

// Starts SDL's sound system (the first time) and opens the device.
bool openMixer(bool firstTime, String& error)
{
    if (firstTime) {
        quietAlsa();
        // Ctrl+C must stay with the program, not become an SDL quit event.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The sound thread may run at real-time priority where the system allows
        // it (RealtimeKit on a desktop): a busy machine then makes no gaps in the music.
        SDL_SetHint(SDL_HINT_THREAD_FORCE_REALTIME_TIME_CRITICAL, "1");
        // A wave whose data stops short is broken; a wrong RIFF size alone is not.
        SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
    }
    if (Mix_OpenAudio(Frequency, MIX_DEFAULT_FORMAT, OutputChannels, BufferFrames) != 0) {
        error = SDL_GetError();
        if (firstTime)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool isNullName(const String& name)
{
    return name.size() == 4 && (name[0] | 0x20) == 'n' && (name[1] | 0x20) == 'u' && (name[2] | 0x20) == 'l'
        && (name[3] | 0x20) == 'l';
}

// The whole file, or nothing when it is no regular file, cannot be read or is
// larger than a sound may be.
std::string readFile(const String& path)
{
    std::string bytes;
    return ReadRegularFile(path, MaxSoundFileBytes, bytes) == FileRead::Read ? bytes : std::string();
}

// SDL_mixer would also take Ogg, MP3 and others; the game plays wave files only.
bool isRiffWave(const std::string& bytes)
{
    return bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
}

// One wave file, ready to play: decoded whole, or (when long) its bytes and a
// music stream over them.
struct Sound {
    Mix_Chunk* chunk = nullptr;
    std::string bytes;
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
    // The program closes the device with StopSound; this only keeps a helper
    // thread still running at exit from ending the process badly.
    ~SdlBackend() override { stop(); }

    bool request(const String& name, unsigned flags) override
    {
        const bool stopOnly = isNullName(name);
        if (!link_ || state() == DeviceState::Closed) {
            if (stopOnly)
                return false; // nothing plays on a closed device
            open();
        }
        {
            std::lock_guard lock(link_->mutex);
            if (link_->state == DeviceState::Failed)
                return false;
            if (link_->state == DeviceState::Opening) {
                // The newest request replaces an older one, as it would end its sound.
                if (stopOnly)
                    link_->pending.reset();
                else
                    link_->pending = Request{ResolvePath(name), (flags & SND_LOOP) != 0, SteadyClock::now()};
                watchForIdle();
                return false; // not started yet
            }
        }
        halt();
        watchForIdle();
        return !stopOnly && play(ResolvePath(name), (flags & SND_LOOP) != 0);
    }

    void start()
    {
        if (!link_)
            open();
    }

    void stop()
    {
        if (!link_)
            return;
        const DeviceState state = waitForOpening(openDeadline_);
        if (state == DeviceState::Opening) {
            std::lock_guard lock(link_->mutex);
            link_->abandoned = true;
            link_->pending.reset();
        }
        if (opener_.joinable()) {
            if (state == DeviceState::Opening)
                opener_.detach(); // stuck in the sound server: leave the thread to it
            else
                opener_.join();
        }
        if (state == DeviceState::Opening || state == DeviceState::Failed)
            return; // the opening stays as it is: it is not tried again
        if (state == DeviceState::Open)
            closeDevice();
        for (auto& [path, sound] : sounds_)
            freeSound(sound);
        sounds_.clear();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        link_.reset();
        systemStarted_ = false;
    }

    bool playing()
    {
        if (!link_)
            return false;
        waitForOpening(SteadyClock::now() + std::chrono::seconds(1));
        return state() == DeviceState::Open && nowPlaying();
    }

    bool deviceOpen() { return link_ && state() == DeviceState::Open; }

    bool waitUntilOpen(int ms)
    {
        return link_ && waitForOpening(SteadyClock::now() + std::chrono::milliseconds(ms)) == DeviceState::Open;
    }

private:
    DeviceState state()
    {
        std::lock_guard lock(link_->mutex);
        return link_->state;
    }

    // Waits until the opening is over or the deadline has come, whichever is first.
    DeviceState waitForOpening(SteadyClock::time_point deadline)
    {
        std::unique_lock lock(link_->mutex);
        link_->finished.wait_until(lock, deadline, [this] { return link_->state != DeviceState::Opening; });
        return link_->state;
    }

    // Opens the device on a helper thread; from now until it reports, the
    // mixer is that thread's.
    void open()
    {
        if (opener_.joinable())
            opener_.join(); // an earlier opening, long over
        const bool firstTime = !systemStarted_;
        systemStarted_ = true;
        if (!link_)
            link_ = std::make_shared<DeviceLink>();
        {
            std::lock_guard lock(link_->mutex);
            link_->state = DeviceState::Opening;
            link_->pending.reset();
        }
        openDeadline_ = SteadyClock::now() + OpenWait;
        opener_ = std::thread([this, link = link_, firstTime] { openOnHelperThread(link, firstTime); });
    }

    void openOnHelperThread(std::shared_ptr<DeviceLink> link, bool firstTime)
    {
        String error;
        const bool ok = openMixer(firstTime, error);
        if (!ok)
            std::fprintf(stderr, "vodnak2: no sound device (%s); playing silently\n", error.c_str());
        if (ok)
            forgetSoundsOfAnotherFormat();
        // Start what was asked for meanwhile; a request made while that starts
        // is taken in the next round.
        for (;;) {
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
            halt();
            if (request.loop || SteadyClock::now() - request.at <= OpenWait)
                play(request.path, request.loop);
        }
    }

    // A device opened again may have taken another format than before: sounds
    // decoded for the old one are decoded afresh.
    void forgetSoundsOfAnotherFormat()
    {
        DeviceFormat format;
        Mix_QuerySpec(&format.frequency, &format.format, &format.channels);
        if (format == format_)
            return;
        format_ = format;
        for (auto& [path, sound] : sounds_)
            freeSound(sound);
        sounds_.clear();
    }

    void halt()
    {
        Mix_HaltChannel(Channel);
        Mix_HaltMusic();
    }

    bool nowPlaying() { return Mix_Playing(Channel) != 0 || Mix_PlayingMusic() != 0; }

    bool play(const String& path, bool loop)
    {
        Sound* sound = soundFor(path);
        if (!sound)
            return false;
        if (sound->music)
            return Mix_PlayMusic(sound->music, loop ? -1 : 1) == 0;
        return Mix_PlayChannel(Channel, sound->chunk, loop ? -1 : 0) == Channel;
    }

    // The sound of the file at path, or nullptr when it is missing or not a
    // playable wave file. Failures are not kept: they cost no sound.
    Sound* soundFor(const String& path)
    {
        if (const auto found = sounds_.find(path); found != sounds_.end())
            return &found->second;
        std::string bytes = readFile(path);
        if (!isRiffWave(bytes) || bytes.size() > static_cast<size_t>(INT_MAX))
            return nullptr;
        Sound sound;
        if (bytes.size() > LongSoundBytes) {
            // The music reads from the bytes while it plays: they stay with it.
            sound.bytes = std::move(bytes);
            SDL_RWops* source = SDL_RWFromConstMem(sound.bytes.data(), static_cast<int>(sound.bytes.size()));
            sound.music = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
            if (!sound.music)
                return nullptr;
        } else {
            SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            sound.chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
            if (sound.chunk && sound.chunk->alen == 0) {
                Mix_FreeChunk(sound.chunk);
                sound.chunk = nullptr;
            }
            if (!sound.chunk)
                return nullptr;
        }
        return &(sounds_[path] = std::move(sound));
    }

    static void freeSound(Sound& sound)
    {
        if (sound.chunk)
            Mix_FreeChunk(sound.chunk);
        if (sound.music)
            Mix_FreeMusic(sound.music);
        sound.chunk = nullptr;
        sound.music = nullptr;
    }

    void closeDevice()
    {
        halt();
        Mix_CloseAudio();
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
        if (now != DeviceState::Open && now != DeviceState::Opening)
            return;
        if (now == DeviceState::Opening || nowPlaying()) {
            idleTimer_->start(idleCloseMs);
            return;
        }
        closeDevice();
    }

    std::shared_ptr<DeviceLink> link_; // null until opened, and again once stopped
    std::thread opener_;
    bool systemStarted_ = false;
    SteadyClock::time_point openDeadline_;
    DeviceFormat format_;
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

void StartSound()
{
    theSdlBackend().start();
}

void StopSound()
{
    theSdlBackend().stop();
}
