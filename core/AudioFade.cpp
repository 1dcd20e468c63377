#include "core/AudioFade.h"

#include "engine/AudioSource.h"
#include "engine/Time.h"

engine::Routine AudioFade::FadeOut(engine::AudioSource* audio, float fadeStartTime, float fadeApplyTime) {
    const float startVolume = audio->volume();
    _isChangedAudio = false;
    const auto position = static_cast<float>(audio->time());
    if (fadeApplyTime <= 0) fadeApplyTime = position - fadeStartTime;
    if (fadeStartTime < position) fadeStartTime = 0;

    // Without a positive span the volume cannot fall in steps; the fade ends at once.
    while (fadeApplyTime > 0 && audio->volume() > 0) {
        if (audio->time() > fadeStartTime)
            audio->SetVolume(audio->volume() - startVolume * engine::Time::DeltaTime() / fadeApplyTime);
        if (_isChangedAudio) break;
        co_await engine::NextFrame();
        if (_isChangedAudio) break;
    }
    if (!_isChangedAudio) audio->Stop();
    audio->SetVolume(startVolume);
    _isChangedAudio = false;
}
