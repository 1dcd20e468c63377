#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace gui {
class Label;
class Sprite;
}  // namespace gui
class GameContext;
class TibColorChanger;

// A countdown against the session's millisecond run clock: writes the time left into a label in
// one of five forms, drives an optional fill bar that changes colour near the end, hides an object
// once a threshold is reached and calls back once at zero.
class TibTimer : public engine::Component {
public:
    enum class TIMER_TYPE {
        TIMER_ORG = 0,
        TIMER_S = 1,
        TIMER_HMS = 2,
        TIMER_PRESET = 3,
        TIMER_S_NUMBER_ONLY = 4
    };
    using Callback = std::function<void()>;

    TibTimer();

    // (Re)starts the timer. TIMER_PRESET keeps the form set on the timer.
    void SetTimer(float totalTime, Callback callback = {}, bool isCounting = true,
                  TIMER_TYPE timerType = TIMER_TYPE::TIMER_PRESET);
    // Stops counting; the time left stays. There is no resume.
    void StopTimer() { _isCounting = false; }
    bool IsCounting() const { return _isCounting; }
    float GetRemainTime() const { return _remainTime; }

    void Update() override;
    void UpdateTimer();
    void SetTimeFormat();
    void SetTimeBar();
    // The id's text used as a format with `values` ({0}, {1}).
    static std::string GetTimerLabel(const std::string& id, const std::vector<std::string>& values);
    // The label text for `seconds` in form `type`, with the prefix P and postfix Q around it.
    // TIMER_PRESET gives no text.
    std::string FormatTime(TIMER_TYPE type, float seconds, const std::string& p, const std::string& q) const;

    std::array<std::string, 7> timerLabelIds;
    TIMER_TYPE _timerType = TIMER_TYPE::TIMER_S_NUMBER_ONLY;
    engine::Ref<gui::Sprite> _sprTimeBar;
    engine::Ref<gui::Label> _lbRemainTime;
    engine::Ref<TibColorChanger> _ccTimeBar;
    float _colorChangeRemainTime = 0;
    std::string _strPrefixId;
    std::string _strPostfixId;
    float _disappearTime = 0;
    engine::Ref<engine::GameObject> _goDisappear;

private:
    Callback _callback;
    float _totalTime = 0;
    float _remainTime = 0;
    bool _isCounting = false;
    std::int64_t _prevTime = 0;
    engine::Ref<GameContext> _context;
};
