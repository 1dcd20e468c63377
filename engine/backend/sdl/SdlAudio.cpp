/*
 * Plays named clips on mixer channels and hands out voice numbers for them. Start loads the clip,
 * takes a free channel and stamps channel and voice with the same serial. Live compares the two
 * stamps, so a voice whose channel has gone to another sound counts as finished, and the calls
 * that take a voice number rely on it. Finished voices may stay in the map until a later Start or
 * stop call removes them.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/Log.h"

namespace engine::sdl {

std::unique_ptr<SdlAudio> SdlAudio::Open(int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "); sound is off");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: cannot open the mixer (") + Mix_GetError() + "); sound is off");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 44100, outChannels = 2;
    Uint16 format = 0;
    // The device may run at another rate or channel count than requested, and clip lengths are
    // worked out from the real ones.
    Mix_QuerySpec(&frequency, &format, &outChannels);
    int got = Mix_AllocateChannels(channels);
    return std::unique_ptr<SdlAudio>(new SdlAudio(got, frequency, outChannels));
}

// Channel serials start at 0, which matches no voice because serial_ starts at 1.
SdlAudio::SdlAudio(int channels, int frequency, int outChannels)
    : frequency_(frequency), outChannels_(outChannels), channelSerial_(static_cast<size_t>(channels), 0) {}

SdlAudio::~SdlAudio() {
    // Playback stops before the chunks are freed, and the chunks go before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(std::string_view name) {
    if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (auto path = ClipPath(name)) {
        chunk = Mix_LoadWAV(path->c_str());
        if (!chunk) Log::Warning("Audio: cannot load '" + *path + "': " + Mix_GetError());
    }
    // A failed load is stored as null too, so that name is not looked up on disk again.
    chunks_.emplace(std::string(name), chunk);
    return chunk;
}

// Returns the voice number, or 0 when the clip is missing or no channel is free.
int SdlAudio::Start(std::string_view name, float volume, bool loop, bool music) {
    Mix_Chunk* chunk = Chunk(name);
    if (!chunk) {
        ReportMissing(name);
        return 0;
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelSerial_.size())) return 0;
    // Drops finished voices and the channel's earlier owner. The channel test is needed because
    // the new sound already plays there while the old serial still stands, so Live would take the
    // old voice for a running one.
    for (auto it = voices_.begin(); it != voices_.end();)
        it = it->second.channel == channel || !Live(it->first) ? voices_.erase(it) : std::next(it);
    Voice v;
    v.channel = channel;
    v.serial = channelSerial_[channel] = serial_++;
    v.music = music;
    v.loop = loop;
    v.volume = ClampVolume(volume);
    v.startTicks = SDL_GetTicks();
    // The chunk's bytes are in the output format, two per sample: at 44100 Hz stereo, 352800 bytes
    // last 2 seconds.
    v.length = static_cast<double>(chunk->alen) / (frequency_ * outChannels_ * 2.0);
    ApplyVolume(v);
    int id = next_++;
    voices_[id] = v;
    return id;
}

void SdlAudio::ApplyVolume(const Voice& v) {
    // Music at volume 0.5 under a music volume of 0.5 gives 0.25, which is 32 of the mixer's 128
    // steps.
    float k = v.volume * (v.music ? musicVolume_ : 1.0f);
    Mix_Volume(v.channel, static_cast<int>(std::lround(k * MIX_MAX_VOLUME)));
}

const SdlAudio::Voice* SdlAudio::Live(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    const Voice& v = it->second;
    if (channelSerial_[v.channel] != v.serial || !Mix_Playing(v.channel)) return nullptr;
    return &v;
}

int SdlAudio::PlayEffect(std::string_view name, float volume) {
    return Start(name, volume, false, false);
}

int SdlAudio::PlayMusic(std::string_view name, bool loop) {
    return Start(name, 1.0f, loop, true);
}

void SdlAudio::Stop(int voice) {
    if (const Voice* v = Live(voice)) Mix_HaltChannel(v->channel);
    voices_.erase(voice);
}

bool SdlAudio::IsPlaying(int voice) const {
    return Live(voice) != nullptr;
}

void SdlAudio::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !Live(voice)) return;
    it->second.volume = ClampVolume(volume);
    ApplyVolume(it->second);
}

double SdlAudio::Position(int voice) const {
    const Voice* v = Live(voice);
    if (!v) return 0;
    // Measured by the clock since Start, not asked of the mixer; a looping 10 s clip gives 3 after
    // 23 s.
    double t = (SDL_GetTicks() - v->startTicks) / 1000.0;
    return v->loop && v->length > 0 ? std::fmod(t, v->length) : t;
}

void SdlAudio::StopAllEffects() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.music) {
            ++it;
            continue;
        }
        if (Live(it->first)) Mix_HaltChannel(it->second.channel);
        it = voices_.erase(it);
    }
}

void SdlAudio::StopMusic() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!it->second.music) {
            ++it;
            continue;
        }
        if (Live(it->first)) Mix_HaltChannel(it->second.channel);
        it = voices_.erase(it);
    }
}

void SdlAudio::SetMusicVolume(float volume) {
    // Kept for music started later; running music is rescaled from its own volume.
    musicVolume_ = ClampVolume(volume);
    for (auto& [id, v] : voices_)
        if (v.music && Live(id)) ApplyVolume(v);
}

}  // namespace engine::sdl
