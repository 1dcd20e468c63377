#pragma once

#include <string>

#include "core/AudioFade.h"
#include "engine/Component.h"

// One audio output of a player: the clip it plays on a voice of the engine's audio output, the
// volume every play starts at, and its fade. A music slot plays its clip as looping music.
class AudioSourceSlot : public engine::Component {
public:
    explicit AudioSourceSlot(bool music = false) : _isMusic(music) {}

    ::AudioFade& AudioFade() { return _audioFade; }

    void SetInfo(float defaultVolume) { _defaultVolume = defaultVolume; }
    float DefaultVolume() const { return _defaultVolume; }

    // The output's clip and volume; a volume change reaches a clip that is playing.
    const std::string& Clip() const { return _clip; }
    void SetClip(std::string clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    // Playing, or waiting for a delayed start.
    bool IsPlaying() const;
    // Seconds into the clip.
    double Time() const;
    void Stop();

    // Tells a running fade to give up, stops the output and resets its volume.
    void SetPlay();
    void Play();
    // Starts after `waitTime` seconds of real time, as an output delays a sound itself.
    void PlayDelayed(float waitTime);
    void FadeOut(float fadeStartTime, float fadeApplyTime);

    void OnDestroy() override;

private:
    void StartClip();
    engine::Routine StartAfter(float waitTime);

    bool _isMusic;
    ::AudioFade _audioFade;
    float _defaultVolume = 1;
    std::string _clip;
    float _volume = 1;
    int _voice = 0;
    engine::RoutineHandle _delayedStart;
    bool _waiting = false;
};
