/*
 * Plays sound clips through SDL_mixer, opening the device on a thread of its own. Until that
 * thread is done the state is Opening, and clips and plays are queued; settle() then moves once to
 * Open, where the queues are worked off, or to Silent, where they are dropped. Callers hold voice
 * numbers rather than channels, so a voice can be given out before there is a device and goes
 * stale when its channel is reused. Apart from the opener thread and the ALSA lines, which have a
 * mutex, the state has no lock, so the public methods belong on one thread.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/Engine.h"
#include "engine/Errors.h"
#include "engine/WavFile.h"

namespace engine {

namespace {

// ALSA's library prints its errors to the terminal (eight lines at every
// start on a machine with no sound card). They are kept here, from whichever
// thread ALSA runs on, and go to the log at debug level.
std::mutex alsaMutex;
std::vector<std::string> alsaLines;
constexpr std::size_t kAlsaLinesKept = 64;

void keepAlsaError(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    std::string entry = std::string("ALSA lib ") + file + ":" + std::to_string(line) + ":(" + function + ") " + text;
    if (err) entry += std::string(": ") + snd_strerror(err);
    std::lock_guard lock(alsaMutex);
    // Once 64 lines are waiting, further ones are dropped until logAlsaErrors empties the list.
    if (alsaLines.size() < kAlsaLinesKept) alsaLines.push_back(std::move(entry));
}

void logAlsaErrors(Engine& engine) {
    std::lock_guard lock(alsaMutex);
    for (const auto& l : alsaLines) engine.log().debug("{}", l);
    alsaLines.clear();
}

}  // namespace

SdlAudio::SdlAudio(Engine& engine) : engine_(engine), channelVoice_(kChannels, kNoVoice) {
    // Set before the thread starts, because probing the drivers is what brings up the messages.
    snd_lib_error_set_handler(keepAlsaError);
    // Probing the sound drivers takes tens of milliseconds (much more with
    // no sound card): done beside the main thread, which goes on starting
    // the game meanwhile.
    opener_ = std::thread([this] {
        // error_ is written here without a lock: the other thread reads it only after joining this
        // one.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error_ = SDL_GetError();
        } else {
            Mix_Init(MIX_INIT_OGG);
            if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
                // The text is copied before the shutdown calls, which could change SDL's error.
                // Everything opened so far is undone here, since the destructor closes only a
                // device that did open.
                error_ = Mix_GetError();
                Mix_Quit();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            } else {
                // As many mixer channels as channelVoice_ has entries, so a channel number can
                // index it.
                Mix_AllocateChannels(kChannels);
            }
        }
        SDL_TLSCleanup();  // SDL's error text of this thread, which SDL did not start
        // Comes last and pairs with the acquire load in settle(), so that a join after seeing it
        // hardly waits.
        opened_.store(true, std::memory_order_release);
    });
}

SdlAudio::~SdlAudio() {
    if (opener_.joinable()) opener_.join();
    // The device may have opened without settle() ever noticing; it must still be closed. Queued
    // plays are simply dropped.
    if (state_ == State::Opening && error_.empty()) state_ = State::Open;
    if (state_ == State::Open) {
        Mix_HaltChannel(-1);
        for (auto& [n, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    logAlsaErrors(engine_);
    snd_lib_error_set_handler(nullptr);
}

AudioBackend& SdlAudio::provide(Engine& engine) {
    return engine.provide<AudioBackend>(std::make_unique<SdlAudio>(engine));
}

// Leaves Opening at most once; in the other states it returns at once. With `wait` it blocks until
// the opener is done, without it only looks at the flag.
void SdlAudio::settle(bool wait) {
    if (state_ != State::Opening || (!wait && !opened_.load(std::memory_order_acquire))) return;
    opener_.join();
    logAlsaErrors(engine_);
    if (!error_.empty()) {
        state_ = State::Silent;
        pendingPlays_.clear();
        pendingClips_.clear();
        engine_.log().warn("no sound device (audio: {}): the game runs silent", error_);
        return;
    }
    // Must be set before the queues are worked off: addClip would otherwise append to
    // pendingClips_ while it is being walked. Clips go in before plays, so that start() finds
    // them.
    state_ = State::Open;
    const char* driver = SDL_GetCurrentAudioDriver();
    engine_.log().info("sound device open (driver '{}')", driver ? driver : "?");
    for (auto& [name, clip] : pendingClips_) addClip(name, std::move(clip));
    pendingClips_.clear();
    // What was asked to play meanwhile starts now, under the voices given out.
    for (const Pending& p : pendingPlays_) start(p.clip, p.volume, p.loop, p.voice);
    pendingPlays_.clear();
}

bool SdlAudio::hasDevice() const {
    const_cast<SdlAudio*>(this)->settle(true);
    return state_ == State::Open;
}

void SdlAudio::update() { settle(false); }

void SdlAudio::addClip(const std::string& name, PcmClip clip) {
    settle(false);
    if (state_ != State::Open) {
        // The name is kept even when running silent, so hasClip gives the same answer with and
        // without a device.
        clipNames_.insert(name);
        if (state_ == State::Opening) pendingClips_.emplace_back(name, std::move(clip));
        return;
    }
    auto wav = WavFile::encode(clip);
    // The mixer decodes into a buffer of its own and the final 1 makes it close the reader, so
    // `wav` may go at the end of the call.
    Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!c) {
        engine_.log().error("sound '{}': the mixer refused it: {}", name, Mix_GetError());
        return;
    }
    if (auto it = chunks_.find(name); it != chunks_.end()) {
        // Channels still playing the old chunk are halted before its memory is freed.
        for (int ch = 0; ch < kChannels; ++ch)
            if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
        if (it->second) Mix_FreeChunk(it->second);
        it->second = c;
    } else {
        chunks_.emplace(name, c);
    }
}

bool SdlAudio::hasClip(std::string_view name) const {
    if (chunks_.count(name) || clipNames_.count(name)) return true;
    std::string base = "Sounds/" + std::string(name);
    return engine_.resources().exists(base + ".wav") || engine_.resources().exists(base + ".ogg");
}

// Looks in the loaded chunks first, so a clip added after a failed lookup is still found. Names in
// reported_ give null without another search or log line. The first extension that exists decides:
// if the .wav cannot be decoded, the .ogg is not tried.
Mix_Chunk* SdlAudio::chunk(const std::string& name) {
    if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
    if (reported_.count(name)) return nullptr;
    std::string base = "Sounds/" + name;
    for (const char* ext : {".wav", ".ogg"}) {
        if (!engine_.resources().exists(base + ext)) continue;
        auto bytes = engine_.resources().bytes(base + ext);
        Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        if (c) {
            chunks_.emplace(name, c);
            return c;
        }
        engine_.log().error("sound '{}': cannot decode {}{}: {}", name, base, ext, Mix_GetError());
        reported_.insert(name);
        return nullptr;
    }
    engine_.log().error("sound '{}': no such clip (not synthesised, no {}.wav or .ogg)", name, base);
    reported_.insert(name);
    return nullptr;
}

AudioBackend::Voice SdlAudio::play(const AudioClip& clip, float volume, bool loop) {
    settle(false);
    if (state_ == State::Silent) return kNoVoice;
    // The number is given out before the sound starts, so a queued play can be stopped or changed
    // in volume by it. A failed start uses the number up.
    Voice v = next_++;
    if (state_ == State::Opening)
        pendingPlays_.push_back({v, clip.name, volume, loop});
    else if (!start(clip.name, volume, loop, v))
        return kNoVoice;
    return v;
}

bool SdlAudio::start(const std::string& name, float volume, bool loop, Voice v) {
    Mix_Chunk* c = chunk(name);
    if (!c) return false;
    // -1 takes the first free channel; with none free the call fails and the new sound is dropped,
    // not an old one. A loop count of -1 repeats without end, 0 plays once.
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) {
        engine_.log().debug("sound '{}' dropped: {}", name, Mix_GetError());
        return false;
    }
    // The channel is known only after the play call, so the volume follows it: 0.5 becomes 64 of
    // 128.
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Overwrites the voice that had this channel before, which from now on is not found.
    channelVoice_[ch] = v;
    return true;
}

// The pointer holds only until pendingPlays_ next changes.
SdlAudio::Pending* SdlAudio::pending(Voice voice) {
    for (Pending& p : pendingPlays_)
        if (p.voice == voice) return &p;
    return nullptr;
}

int SdlAudio::channelOf(Voice voice) const {
    // Unused channels hold kNoVoice, so searching for it would find one of them.
    if (voice == kNoVoice) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
        if (channelVoice_[ch] == voice) return ch;
    return -1;
}

void SdlAudio::stop(Voice voice) {
    settle(false);
    if (Pending* p = pending(voice)) {
        pendingPlays_.erase(pendingPlays_.begin() + (p - pendingPlays_.data()));
        return;
    }
    int ch = channelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channelVoice_[ch] = kNoVoice;
}

void SdlAudio::setVolume(Voice voice, float volume) {
    settle(false);
    // Stored unclamped; start() clamps it when the device opens.
    if (Pending* p = pending(voice)) p->volume = volume;
    int ch = channelOf(voice);
    if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool SdlAudio::isPlaying(Voice voice) const {
    if (const_cast<SdlAudio*>(this)->pending(voice)) return true;
    int ch = channelOf(voice);
    // A channel keeps its voice after the sound ends, so the mixer has to be asked as well. A
    // queued voice counts as playing.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace engine
