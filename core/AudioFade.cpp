/*
 * Fades a slot's volume frame by frame in a coroutine, watching a flag that the slot raises on a
 * new play.
 */
#include "core/AudioFade.h"

#include "core/AudioSourceSlot.h"
#include "engine/Time.h"

engine::Routine AudioFade::FadeOut(AudioSourceSlot* audio, float fadeStartTime, float fadeApplyTime) {
    const float startVolume = audio->Volume();
    // SetPlay leaves the flag raised, so without this the first check would end the fade.
    _isChangedAudio = false;
    const auto position = static_cast<float>(audio->Time());
    // Start 2 at position 5 gives a 3-second fade; this must precede the zeroing below.
    if (fadeApplyTime <= 0) fadeApplyTime = position - fadeStartTime;
    if (fadeStartTime < position) fadeStartTime = 0;

    // Without a positive span the volume cannot fall in steps; the fade ends at once.
    while (fadeApplyTime > 0 && audio->Volume() > 0) {
        if (audio->Time() > fadeStartTime)
            audio->SetVolume(audio->Volume() - startVolume * engine::Time::DeltaTime() / fadeApplyTime);
        if (_isChangedAudio) break;
        co_await engine::NextFrame();
        if (_isChangedAudio) break;
    }
    if (!_isChangedAudio) audio->Stop();
    audio->SetVolume(startVolume);
    _isChangedAudio = false;
}
