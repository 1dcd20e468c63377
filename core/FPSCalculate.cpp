/*
 * Adds up unscaled frame time and, on the frame that brings the sum to one second, shows the
 * number of frames counted.
 */
#include "core/FPSCalculate.h"

#include <string>

#include "engine/Log.h"
#include "engine/Time.h"

void FPSCalculate::Start() {
    if (!FPSLabel) {
        engine::Log::Error("FPS출력 라벨을 셋팅해주세요~");
        SetEnabled(false);
    }
}

void FPSCalculate::Update() {
    fAccTime += engine::Time::UnscaledDeltaTime();
    ++nAccCount;
    if (fAccTime < 1.0f) return;
    nFPSNumber = static_cast<unsigned>(nAccCount);
    const std::string text = std::to_string(nFPSNumber);
    if (FPSLabel) FPSLabel->SetText(text);
    if (FPSInGameLabel) FPSInGameLabel->SetText(text);
    // Time past the second is dropped: after 1.02 the next count starts from 0.
    fAccTime = 0;
    nAccCount = 0;
}
