#pragma once

#include "engine/Routine.h"

class AudioSourceSlot;

// The fade of one audio slot. A fade gives up, without stopping anything, once its slot has been
// started again.
class AudioFade {
public:
    // Lowers the volume to 0 over `fadeApplyTime` seconds once the clip is past `fadeStartTime`,
    // then stops the output and restores its volume. A non-positive apply time becomes the time
    // between the start time and the present position; when that is not positive either, the fade
    // ends at once.
    engine::Routine FadeOut(AudioSourceSlot* audio, float fadeStartTime, float fadeApplyTime);

    bool _isChangedAudio = false;
};
