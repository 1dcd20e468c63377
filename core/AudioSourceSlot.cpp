#include "core/AudioSourceSlot.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"

void AudioSourceSlot::Awake() {
    _audioSource = GetComponent<engine::AudioSource>();
    if (!_audioSource) _audioSource = gameObject()->AddComponent<engine::AudioSource>();
}

void AudioSourceSlot::SetPlay() {
    _audioFade._isChangedAudio = true;
    _audioSource->Stop();
    _audioSource->SetVolume(_defaultVolume);
}

void AudioSourceSlot::Play() {
    SetPlay();
    _audioSource->SetVolume(_defaultVolume);
    _audioSource->Play();
}

void AudioSourceSlot::PlayDelayed(float waitTime) {
    SetPlay();
    _audioSource->PlayDelayed(waitTime);
}

void AudioSourceSlot::FadeOut(float fadeStartTime, float fadeApplyTime) {
    StartRoutine(_audioFade.FadeOut(_audioSource, fadeStartTime, fadeApplyTime));
}
