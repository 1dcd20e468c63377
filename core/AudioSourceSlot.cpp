/*
 * Plays one clip at a time on an engine voice, with handle 0 meaning none. Play and PlayDelayed
 * both pass through SetPlay, which signals the fade, stops the old output and resets the volume
 * before StartClip asks for a new voice.
 */
#include "core/AudioSourceSlot.h"

#include "engine/Audio.h"

void AudioSourceSlot::SetVolume(float volume) {
    _volume = volume;
    if (_voice) engine::Audio::Get().SetVolume(_voice, volume);
}

bool AudioSourceSlot::IsPlaying() const {
    return _waiting || (_voice && engine::Audio::Get().IsPlaying(_voice));
}

double AudioSourceSlot::Time() const {
    return _voice ? engine::Audio::Get().Position(_voice) : 0.0;
}

void AudioSourceSlot::Stop() {
    if (_waiting) {
        StopRoutine(_delayedStart);
        _waiting = false;
    }
    if (_voice) engine::Audio::Get().Stop(_voice);
    _voice = 0;
}

void AudioSourceSlot::SetPlay() {
    _audioFade._isChangedAudio = true;
    Stop();
    SetVolume(_defaultVolume);
}

void AudioSourceSlot::Play() {
    SetPlay();
    SetVolume(_defaultVolume);
    StartClip();
}

void AudioSourceSlot::PlayDelayed(float waitTime) {
    SetPlay();
    // Raised before the routine starts, so that StartAfter's clearing always comes later.
    _waiting = true;
    _delayedStart = StartRoutine(StartAfter(waitTime));
}

engine::Routine AudioSourceSlot::StartAfter(float waitTime) {
    co_await engine::WaitRealtime(waitTime);
    // Cleared first, so a later Stop acts on the voice and does not cancel a wait that is over.
    _waiting = false;
    StartClip();
}

void AudioSourceSlot::StartClip() {
    if (_clip.empty()) return;
    auto& audio = engine::Audio::Get();
    if (_isMusic) {
        _voice = audio.PlayMusic(_clip, true);
        // PlayMusic is given no volume, so it is applied once there is a voice.
        if (_voice) audio.SetVolume(_voice, _volume);
    } else {
        _voice = audio.PlayEffect(_clip, _volume);
    }
}

void AudioSourceSlot::FadeOut(float fadeStartTime, float fadeApplyTime) {
    StartRoutine(_audioFade.FadeOut(this, fadeStartTime, fadeApplyTime));
}

void AudioSourceSlot::OnDestroy() {
    if (_voice) engine::Audio::Get().Stop(_voice);
    _voice = 0;
}
