#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Sound output by clip name. A clip is the packaged file "sounds/<name>.wav" (or .ogg, .mp3, or
// the name's own extension). Every play returns a voice (> 0) that the caller can stop, query or
// change the volume of; 0 means nothing plays (unknown clip, logged once per name; no free voice).
// Music voices loop by default and follow the music volume as well as their own.
// Main thread only.
class Audio {
public:
    virtual ~Audio() = default;

    virtual int PlayEffect(std::string_view name, float volume = 1.0f) = 0;
    virtual int PlayMusic(std::string_view name, bool loop = true) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Seconds since the voice started (within the current loop for looping voices); 0 when stopped.
    virtual double Position(int voice) const = 0;
    virtual void StopAllEffects() = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float MusicVolume() const = 0;
    // Whether the clip exists among the packaged files.
    virtual bool HasClip(std::string_view name) const;

    // The output in use: a RecordingAudio until a backend installs its own.
    static Audio& Get();
    // Installs `audio` (null restores a fresh RecordingAudio) and returns the previous one.
    static std::unique_ptr<Audio> Install(std::unique_ptr<Audio> audio);

    // The packaged file of a clip, or nullopt when there is none.
    static std::optional<std::string> ClipPath(std::string_view name);

protected:
    // Logs "missing sound clip" the first time a name is asked for; later asks stay quiet.
    void ReportMissing(std::string_view name);
    static float ClampVolume(float v);

private:
    std::set<std::string, std::less<>> missing_;
};

// Headless output: plays nothing and records every request, in order, for tests. A voice "plays"
// for the length of its clip (read from a WAV header; 1 s otherwise) on the engine's real time, so
// a test that steps the manual clock sees effects end; looping voices play until stopped.
class RecordingAudio : public Audio {
public:
    struct Call {
        std::string what;  // "effect", "music", "stop", "volume", "stopEffects", "stopMusic", "musicVolume"
        std::string name;  // the clip, for plays
        float value = 0;   // the volume, for plays and volume changes
        int voice = 0;
    };

    RecordingAudio();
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

    // The clip of a voice ("" when unknown).
    std::string ClipOf(int voice) const;
    const std::vector<Call>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // Replaces the time source (seconds); the engine's real time by default.
    void SetClock(std::function<double()> now) { now_ = std::move(now); }

private:
    struct Voice {
        std::string name;
        double start = 0, length = 1;
        bool loop = false, music = false;
        float volume = 1;
    };
    int Start(std::string_view name, float volume, bool loop, bool music);
    double ClipLength(const std::string& name);

    std::function<double()> now_;
    std::vector<Call> calls_;
    std::map<int, Voice> voices_;
    std::map<std::string, double> lengths_;
    int next_ = 1;
    float musicVolume_ = 1;
};

}  // namespace engine
