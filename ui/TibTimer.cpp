/*
 * Counts a duration down by the difference between successive clock readings, so the result does
 * not depend on the frame rate. SetTimer stores the duration and takes the first reading; while
 * the counting flag is set, Update subtracts the time passed since the last reading and then
 * redraws label and bar. Both drawing steps read _remainTime, in seconds, so they run after it has
 * been brought up to date. FormatTime builds the label text, taking its wording from the data
 * table and falling back to plain digits. Reaching zero clears the flag, and only another SetTimer
 * sets it again.
 */
#include "ui/TibTimer.h"

#include <cmath>

#include "core/DataParser.h"
#include "core/GameContext.h"
#include "engine/Format.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "ui/TibColorChanger.h"

namespace {

// Pads 0 to 9 to two characters, so 7 gives "07"; negative values and values from 10 up come out
// unpadded.
std::string TwoDigits(long long v) {
    return v < 10 && v >= 0 ? "0" + std::to_string(v) : std::to_string(v);
}

// The id's text when the table has it, else empty.
std::string Localised(const std::string& id) {
    DataParser* table = DataParser::Instance();
    if (id.empty() || !table || !table->HasId(id)) return {};
    return table->GetStringById(id);
}

}  // namespace

// Fills in the ids common_timer_001 to common_timer_007, one for each case number 0 to 6 that
// FormatTime uses as an index.
TibTimer::TibTimer() {
    for (std::size_t i = 0; i < timerLabelIds.size(); ++i)
        timerLabelIds[i] = "common_timer_00" + std::to_string(i + 1);
}

void TibTimer::SetTimer(float totalTime, Callback callback, bool isCounting, TIMER_TYPE timerType) {
    // Without an object assigned, the timer's own object is the one hidden at the threshold; it is
    // switched on here because an earlier run may have hidden it.
    if (!_goDisappear) _goDisappear = gameObject();
    _goDisappear->SetActive(true);
    _totalTime = totalTime;
    _callback = std::move(callback);
    if (timerType != TIMER_TYPE::TIMER_PRESET) _timerType = timerType;
    _context = GameContext::Instance();
    // The reading is taken afresh on each start, so time that passed before this call is not
    // subtracted by the first update.
    _prevTime = _context ? _context->ServerTime() : 0;
    _isCounting = isCounting;
    _remainTime = totalTime;
    SetTimeFormat();
}

void TibTimer::Update() {
    if (_isCounting) UpdateTimer();
}

void TibTimer::UpdateTimer() {
    GameContext* context = _context.get();
    // Without a context the last reading is reused, the difference is 0 and the countdown stands
    // still.
    std::int64_t now = context ? context->ServerTime() : _prevTime;
    // Readings are in milliseconds: a step of 250 takes 0.25 s off.
    _remainTime -= static_cast<float>(now - _prevTime) / 1000.0f;
    _prevTime = now;
    // A threshold of 0 turns the hiding off.
    if (_disappearTime > 0 && _disappearTime >= _remainTime) {
        if (engine::GameObject* go = _goDisappear.get()) go->SetActive(false);
    }
    if (_remainTime <= 0) {
        // Time and flag are settled before the callback runs, so the callback sees 0 left and a
        // stopped timer.
        _remainTime = 0;
        _isCounting = false;
        if (_callback) _callback();
    }
    SetTimeFormat();
    SetTimeBar();
}

void TibTimer::SetTimeBar() {
    gui::Sprite* bar = _sprTimeBar.get();
    if (!bar) return;
    // 30 s left of 120 fills 0.25 of the bar; a total of 0 gives an empty bar instead of a
    // division by zero.
    bar->SetFillAmount(_totalTime > 0 ? _remainTime / _totalTime : 0);
    if (TibColorChanger* cc = _ccTimeBar.get()) cc->SetColor(_remainTime > _colorChangeRemainTime ? 0 : 1);
}

// Values after the second are ignored, and an id missing from the table gives an empty format.
std::string TibTimer::GetTimerLabel(const std::string& id, const std::vector<std::string>& values) {
    std::string format = Localised(id);
    if (values.size() >= 2) return engine::Format(format, values[0], values[1]);
    if (values.size() == 1) return engine::Format(format, values[0]);
    return format;
}

std::string TibTimer::FormatTime(TIMER_TYPE type, float seconds, const std::string& p,
                                 const std::string& q) const {
    const long long t = static_cast<long long>(seconds);  // truncated toward zero
    // 93784 s splits into d = 1, h = 2, m = 3, s = 4.
    const long long d = t / 86400, h = t / 3600 % 24, m = t / 60 % 60, s = t % 60;
    switch (type) {
        case TIMER_TYPE::TIMER_ORG: {
            // The largest unit that is not zero, with the next smaller one when that is not zero.
            struct Case {
                int id;
                std::vector<std::string> values;
                std::string plain;
            } c;
            // 93784 s takes case 1 with the plain text "1:02"; minutes and seconds are dropped
            // once there are days. Exactly 3600 s takes case 2, "01".
            if (d >= 1)
                c = h == 0
                        ? Case{0, {std::to_string(d)}, std::to_string(d)}
                        : Case{1, {std::to_string(d), TwoDigits(h)}, std::to_string(d) + ":" + TwoDigits(h)};
            else if (h >= 1)
                c = m == 0 ? Case{2, {TwoDigits(h)}, TwoDigits(h)}
                           : Case{3, {TwoDigits(h), TwoDigits(m)}, TwoDigits(h) + ":" + TwoDigits(m)};
            else if (m >= 1)
                c = s == 0 ? Case{4, {TwoDigits(m)}, TwoDigits(m)}
                           : Case{5, {TwoDigits(m), TwoDigits(s)}, TwoDigits(m) + ":" + TwoDigits(s)};
            else
                c = Case{6, {TwoDigits(s)}, TwoDigits(s)};
            const std::string& id = timerLabelIds[c.id];
            std::string text = Localised(id).empty() ? c.plain : GetTimerLabel(id, c.values);
            // The two spaces stay even when prefix and postfix are empty.
            return p + " " + text + " " + q;
        }
        case TIMER_TYPE::TIMER_HMS: {
            // Hours are not wrapped at 24 here, unlike h: 90000 s shows as 25:00:00.
            const long long hours = t / 3600;
            std::string text = hours >= 1 ? TwoDigits(hours) + ":" + TwoDigits(m) + ":" + TwoDigits(s)
                               : m >= 1   ? TwoDigits(m) + ":" + TwoDigits(s)
                                          : TwoDigits(s) + "sec";
            return p + " " + text + " " + q;
        }
        case TIMER_TYPE::TIMER_S:
            return p + " " + std::to_string(t) + " sec " + q;
        case TIMER_TYPE::TIMER_S_NUMBER_ONLY:
            return std::to_string(t);
        case TIMER_TYPE::TIMER_PRESET:
            break;
    }
    return {};
}

void TibTimer::SetTimeFormat() {
    gui::Label* label = _lbRemainTime.get();
    if (!label || _timerType == TIMER_TYPE::TIMER_PRESET) return;
    label->SetText(FormatTime(_timerType, _remainTime, Localised(_strPrefixId), Localised(_strPostfixId)));
}
