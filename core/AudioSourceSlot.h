#pragma once

#include "core/AudioFade.h"
#include "engine/Component.h"

namespace engine {
class AudioSource;
}

// One audio output of a player with the volume every play starts at and its fade.
class AudioSourceSlot : public engine::Component {
public:
    // Finds the audio output on the same object.
    void Awake() override;

    engine::AudioSource* AudioSource() const { return _audioSource; }
    ::AudioFade& AudioFade() { return _audioFade; }

    void SetInfo(float defaultVolume) { _defaultVolume = defaultVolume; }
    float DefaultVolume() const { return _defaultVolume; }
    // Tells a running fade to give up, stops the output and resets its volume.
    void SetPlay();
    void Play();
    void PlayDelayed(float waitTime);
    void FadeOut(float fadeStartTime, float fadeApplyTime);

private:
    engine::AudioSource* _audioSource = nullptr;
    ::AudioFade _audioFade;
    float _defaultVolume = 1;
};
