// Plays the game's wave files through SDL_mixer, on one mixer channel.
//
// Opening the device. SDL picks the desktop's sound server (PipeWire or
// PulseAudio) unless SDL_AUDIODRIVER says otherwise. Talking to a server that
// does not answer can block for a long time, so the device is opened on a helper
// thread, once per program. A request waits for that opening at most OpenWait
// after it began (so the first sounds of a normal start are not lost) and is
// dropped after that until the device is ready. When the opening fails the game
// stays silent for good: one line on standard error, no second try.
//
// SDL_mixer itself is only ever called from one thread at a time: the helper
// thread until it reports the outcome under the mutex, the GUI thread after.
//
// Decoded sounds are kept per resolved path until StopSound: the game's wave
// files are small and never change while it runs, so a hit sound repeated many
// times a second costs no disk reads and no decoding. A chunk is freed only
// after the channel has been halted, so never while it plays.
#include "SoundSdl.h"

#include "Paths.h"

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
#include <thread>

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr auto OpenWait = std::chrono::milliseconds(250);
constexpr int Channel = 0;
constexpr int Frequency = 44100;
constexpr int OutputChannels = 2;
constexpr int BufferFrames = 1024; // about 23 ms: short enough for hit sounds

enum class DeviceState { Opening, Open, Failed };

// What the opening thread reports to the GUI thread. Shared, so that a thread
// still stuck in a dead sound server at program end has it to write to.
struct DeviceOpening {
    std::mutex mutex;
    std::condition_variable finished;
    DeviceState state = DeviceState::Opening;
};

// ALSA, which SDL tries when there is no sound server, writes its own complaints
// to standard error when there is no sound card either; the game's one line
// says it all. SDL loads the library
// by name, so setting its error handler here quiets the copy SDL uses.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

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

void openDevice(std::shared_ptr<DeviceOpening> opening)
{
    quietAlsa();
    // Ctrl+C must stay with the program, not become an SDL quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A wave whose data stops short is broken; a wrong RIFF size alone is not.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");

    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    String error = ok ? "" : SDL_GetError();
    if (ok && Mix_OpenAudio(Frequency, MIX_DEFAULT_FORMAT, OutputChannels, BufferFrames) != 0) {
        ok = false;
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!ok)
        std::fprintf(stderr, "vodnak2: no sound device (%s); playing silently\n", error.c_str());

    std::lock_guard lock(opening->mutex);
    opening->state = ok ? DeviceState::Open : DeviceState::Failed;
    opening->finished.notify_all();
}

bool isNullName(const String& name)
{
    return name.size() == 4 && (name[0] | 0x20) == 'n' && (name[1] | 0x20) == 'u'
        && (name[2] | 0x20) == 'l' && (name[3] | 0x20) == 'l';
}

// The whole file, or nothing when it cannot be read (a folder, for one).
std::string readFile(const String& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return {};
    std::string bytes;
    char buffer[16384];
    while (const size_t count = std::fread(buffer, 1, sizeof buffer, file))
        bytes.append(buffer, count);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? std::string() : bytes;
}

// SDL_mixer would also take Ogg, MP3 and others; the game plays wave files only.
bool isRiffWave(const std::string& bytes)
{
    return bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
}

class SdlBackend : public SoundBackend {
public:
    // The program closes the device with StopSound; this only keeps a helper
    // thread still running at exit from ending the process badly.
    ~SdlBackend() override { stop(); }

    bool request(const String& name, unsigned flags) override
    {
        if (!deviceOpen())
            return false;
        Mix_HaltChannel(Channel);
        if (isNullName(name))
            return false;
        Mix_Chunk* chunk = chunkFor(ResolvePath(name));
        if (!chunk)
            return false;
        const int loops = (flags & SND_LOOP) ? -1 : 0;
        return Mix_PlayChannel(Channel, chunk, loops) == Channel;
    }

    void start()
    {
        if (opening_)
            return;
        opening_ = std::make_shared<DeviceOpening>();
        openDeadline_ = SteadyClock::now() + OpenWait;
        opener_ = std::thread(openDevice, opening_);
    }

    void stop()
    {
        if (!opening_)
            return;
        const DeviceState state = waitForOpening();
        if (opener_.joinable()) {
            if (state == DeviceState::Opening)
                opener_.detach(); // stuck in the sound server: leave the thread to it
            else
                opener_.join();
        }
        if (state != DeviceState::Open)
            return; // the opening stays as it is: it is not tried again
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_)
            Mix_FreeChunk(chunk);
        chunks_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        opening_.reset();
    }

    bool playing()
    {
        return opening_ && stateNow() == DeviceState::Open && Mix_Playing(Channel) != 0;
    }

private:
    DeviceState stateNow()
    {
        std::lock_guard lock(opening_->mutex);
        return opening_->state;
    }

    // Waits until the opening is over or its time is up, whichever comes first.
    DeviceState waitForOpening()
    {
        std::unique_lock lock(opening_->mutex);
        opening_->finished.wait_until(lock, openDeadline_,
            [this] { return opening_->state != DeviceState::Opening; });
        return opening_->state;
    }

    bool deviceOpen()
    {
        start();
        return opening_ && waitForOpening() == DeviceState::Open;
    }

    // The decoded sound of the file at path, or nullptr when it is missing or
    // not a playable wave file. Failures are not kept: they cost no sound.
    Mix_Chunk* chunkFor(const String& path)
    {
        if (const auto found = chunks_.find(path); found != chunks_.end())
            return found->second;
        const std::string bytes = readFile(path);
        if (!isRiffWave(bytes) || bytes.size() > static_cast<size_t>(INT_MAX))
            return nullptr;
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
        if (chunk && chunk->alen == 0) {
            Mix_FreeChunk(chunk);
            chunk = nullptr;
        }
        if (chunk)
            chunks_[path] = chunk;
        return chunk;
    }

    std::shared_ptr<DeviceOpening> opening_; // null until opened, and again once closed
    std::thread opener_;
    SteadyClock::time_point openDeadline_;
    std::map<String, Mix_Chunk*> chunks_;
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

void StartSound()
{
    theSdlBackend().start();
}

void StopSound()
{
    theSdlBackend().stop();
}
