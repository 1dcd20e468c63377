#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace gui {
class Label;
}
class TibShadowLabel;

// A number label that counts towards a target at a steady rate, written with a fixed number of
// decimals.
class NumberCounter : public engine::Component {
public:
    void Start() override;

    void SetNumber(float number);
    // Counts from `start` to `end` over `duration` seconds of game time; with no duration the end
    // is shown at once.
    void Variate(float start, float end, float duration);
    // From the number the label shows now.
    void Variate(float end, float duration);
    // Decimals written: "{0:f<point>}", none for a negative point.
    void SetDecimalPoint(int point);
    float Shown() const { return _num; }

    int decimalPoint = 0;
    bool hasShadow = false;

private:
    engine::Routine Count();
    float LabelNumber() const;

    engine::Ref<gui::Label> _label;
    float _num = 0;
    float _delta = 0;
    float _end = 0;
    std::string _format = "{0:f0}";
    engine::Ref<TibShadowLabel> _shadow;
};
