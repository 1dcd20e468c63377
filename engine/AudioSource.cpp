/*
 * Forwards playback to the audio device on one voice, opened at construction and held until the
 * destructor closes it.
 */
#include "engine/AudioSource.h"

#include "engine/Audio.h"

namespace engine {

AudioSource::AudioSource() : voice_(Audio::Device().OpenVoice()) {}

AudioSource::~AudioSource() {
    if (voice_) Audio::Device().CloseVoice(voice_);
}

void AudioSource::OnDestroy() {
    // Silences the sound but keeps the voice open; the destructor gives it back.
    if (voice_) Audio::Device().Stop(voice_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    Audio::Device().SetVolume(voice_, volume);
}

void AudioSource::Play() {
    PlayDelayed(0);
}

void AudioSource::PlayDelayed(float seconds) {
    // Without a clip nothing is sent to the device, so whatever is already playing carries on.
    if (clip_.empty()) return;
    Audio::Device().Play(voice_, clip_, volume_, pitch_, seconds, loop_);
}

void AudioSource::Stop() {
    Audio::Device().Stop(voice_);
}

bool AudioSource::IsPlaying() const {
    return Audio::Device().IsPlaying(voice_);
}

double AudioSource::time() const {
    return Audio::Device().Position(voice_);
}

}  // namespace engine
