#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {

// One audio output in the object tree, playing its clip (by name) on a voice of the current audio
// device. Volume changes reach a clip that is already playing; pitch and loop apply from the next play.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::string& clip() const { return clip_; }
    void SetClip(std::string name) { clip_ = std::move(name); }
    float volume() const { return volume_; }
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch) { pitch_ = pitch; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    void Play();
    // Starts after `seconds` of real time, kept by the device.
    void PlayDelayed(float seconds);
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip.
    double time() const;

    void OnDestroy() override;

private:
    int voice_ = 0;
    std::string clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
};

}  // namespace engine
