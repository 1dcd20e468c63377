#pragma once

#include "engine/Component.h"
#include "engine/gui/Label.h"

// Counts the frames of each second of real (unscaled) time and writes the count on its labels.
class FPSCalculate : public engine::Component {
public:
    engine::Ref<gui::Label> FPSLabel;
    engine::Ref<gui::Label> FPSInGameLabel;

    unsigned FrameCount() const { return nFPSNumber; }

protected:
    void Start() override;
    void Update() override;

private:
    unsigned nFPSNumber = 0;
    float fAccTime = 0;
    int nAccCount = 0;
};
