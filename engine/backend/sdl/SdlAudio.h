#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace engine::sdl {

// The engine's audio output on SDL2_mixer: every clip is loaded once as a sample (effects and
// music alike, so that two music voices can overlap while one replaces the other) and played on
// a mixer channel.
class SdlAudio : public Audio {
public:
    // Opens the audio device; null (a warning logged) when there is none.
    static std::unique_ptr<SdlAudio> Open(int channels = 32);
    ~SdlAudio() override;

    int PlayEffect(std::string_view name, float volume = 1.0f) override;
    int PlayMusic(std::string_view name, bool loop = true) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    double Position(int voice) const override;
    void StopAllEffects() override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    float MusicVolume() const override { return musicVolume_; }

private:
    struct Voice {
        int channel = -1;
        uint64_t serial = 0;
        bool music = false, loop = false;
        float volume = 1;
        uint32_t startTicks = 0;
        double length = 0;
    };
    SdlAudio(int channels, int frequency, int outChannels);
    int Start(std::string_view name, float volume, bool loop, bool music);
    Mix_Chunk* Chunk(std::string_view name);
    const Voice* Live(int voice) const;
    void ApplyVolume(const Voice& v);

    int frequency_, outChannels_;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::vector<uint64_t> channelSerial_;
    std::map<int, Voice> voices_;
    int next_ = 1;
    uint64_t serial_ = 1;
    float musicVolume_ = 1;
};

}  // namespace engine::sdl
