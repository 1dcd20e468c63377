#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The audio output the players use: clips loaded by name (the packaged or generated
// "sounds/<name>.wav"), and voices, each playing one clip at a time with its own volume and pitch.
// A voice's delayed start is kept by the device, in real time. The window backend supplies a
// device that plays for real; headless runs keep the clock of every voice without a sound.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // The clip's length in seconds, or nullopt when no clip of that name can be loaded.
    virtual std::optional<double> LoadClip(std::string_view name) = 0;
    virtual int OpenVoice() = 0;
    virtual void CloseVoice(int voice) = 0;
    // Stops what the voice played and starts `clip` after `delay` seconds (0: at once).
    virtual void Play(int voice, const std::string& clip, float volume, float pitch, double delay,
                      bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Started (or waiting for its delayed start) and not yet at the end of a clip that does not loop.
    virtual bool IsPlaying(int voice) const = 0;
    // Seconds into the clip; 0 before the start.
    virtual double Position(int voice) const = 0;
};

// A device that plays nothing: each voice follows its clip against the engine's real-time clock, so
// "is playing" and the play position behave as they would with sound. Clip lengths come from the
// WAV headers of the resources, or from SetClip.
class HeadlessAudio : public AudioDevice {
public:
    // Declares a clip (tests); a negative length removes it, so that it cannot be loaded.
    void SetClip(std::string name, double lengthSeconds);

    std::optional<double> LoadClip(std::string_view name) override;
    int OpenVoice() override;
    void CloseVoice(int voice) override;
    void Play(int voice, const std::string& clip, float volume, float pitch, double delay,
              bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    double Position(int voice) const override;

    // The voice's state, for tests.
    struct Voice {
        std::string clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool playing = false;
        double startAt = 0;  // real seconds
        double length = 0;
    };
    const Voice* VoiceState(int voice) const;

protected:
    static double Now();

private:
    std::map<std::string, double, std::less<>> clips_;
    std::map<std::string, std::optional<double>, std::less<>> fileLengths_;
    std::map<int, Voice> voices_;
    int next_ = 1;
};

// A HeadlessAudio that also keeps every play and stop, in order. For tests.
class RecordingAudio : public HeadlessAudio {
public:
    struct Played {
        int voice;
        std::string clip;
        float volume;
        float pitch;
        double delay;
        bool loop;
    };
    void Play(int voice, const std::string& clip, float volume, float pitch, double delay,
              bool loop) override;
    void Stop(int voice) override;

    std::vector<Played> played;
    std::vector<int> stopped;
};

// The process's current device: a HeadlessAudio until the backend or a test sets one.
class Audio {
public:
    static AudioDevice& Device();
    // Null restores a fresh HeadlessAudio.
    static void SetDevice(std::shared_ptr<AudioDevice> device);

    // Length of a PCM WAV file from its header; nullopt when the bytes are not one.
    static std::optional<double> WavLength(std::string_view bytes);
};

}  // namespace engine
