/*
 * Shows a number in the label on its own object and moves it to a target frame by frame. Variate
 * fills the shared count state and starts the Count routine, which hands each new value to
 * SetNumber; that is where the text is formatted and the shadow brought into line.
 */
#include "ui/NumberCounter.h"

#include <algorithm>
#include <charconv>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/gui/Label.h"
#include "ui/TibShadowLabel.h"

void NumberCounter::Start() {
    _label = GetComponent<gui::Label>();
    _num = LabelNumber();
    SetDecimalPoint(decimalPoint);
    _shadow = hasShadow ? gameObject()->GetComponentInChildren<TibShadowLabel>(true) : nullptr;
}

float NumberCounter::LabelNumber() const {
    gui::Label* label = _label.get();
    if (!label) return 0;
    const std::string& text = label->Text();
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "1250" is read, while "1,250" stops at the comma and
    // gives 0 with a warning, as does an empty label.
    if (ec != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warning("NumberCounter: the label of " + gameObject()->Name() +
                             " shows no number: " + text);
        return 0;
    }
    return value;
}

void NumberCounter::SetDecimalPoint(int point) {
    // 2 gives "{0:f2}"; -1 is raised to 0 and gives "{0:f0}".
    _format = "{0:f" + std::to_string(std::max(point, 0)) + "}";
}

void NumberCounter::SetNumber(float number) {
    if (!_label) _label = GetComponent<gui::Label>();
    if (auto* label = _label.get()) label->SetText(engine::Format(_format, static_cast<double>(number)));
    if (auto* shadow = _shadow.get()) shadow->Sync();
}

void NumberCounter::Variate(float start, float end, float duration) {
    _num = start;
    _end = end;
    if (!(duration > 0)) {
        // No time to count over: the end at once (a division by it would write "NaN" or jump wildly).
        _delta = 0;
        _num = end;
        SetNumber(end);
        return;
    }
    // Signed units per second: 100 to 40 over 2 seconds gives -30, so a frame of 0.1 seconds takes
    // off 3.
    _delta = (end - start) / duration;
    StartRoutine(Count());
}

void NumberCounter::Variate(float end, float duration) {
    if (!_label) _label = GetComponent<gui::Label>();
    Variate(LabelNumber(), end, duration);
}

engine::Routine NumberCounter::Count() {
    while (true) {
        _num += _delta * engine::Time::DeltaTime();
        // The sign of the step tells on which side the target is passed. A step from 41 to 38 with
        // a target of 40 is pulled back to 40, so the last text is exact.
        if ((_delta < 0 && _num < _end) || (_delta > 0 && _num > _end)) {
            _num = _end;
            _delta = 0;
            SetNumber(_end);
            co_return;
        }
        SetNumber(_num);
        co_await engine::NextFrame();
    }
}
