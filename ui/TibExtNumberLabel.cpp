/*
 * Both SetNewNumber and Begin set the two ends, and the tween then feeds factors to OnUpdate,
 * which shows each step through SetValue. As SetValue also stores the number, a count started
 * midway continues from the one on show.
 */
#include "ui/TibExtNumberLabel.h"

#include "core/TibUtil.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gui/Label.h"

void TibExtNumberLabel::Awake() {
    _label = GetComponent<gui::Label>();
    SetEnabled(_autoPlay);
}

void TibExtNumberLabel::SetValue(int number) {
    _currentNumber = number;
    // The label is looked up here as well, in case a value arrives before Awake.
    if (!_label) _label = GetComponent<gui::Label>();
    if (auto* label = _label.get()) label->SetText(_prefix + TibUtil::ConvertComma(number) + _postfix);
}

void TibExtNumberLabel::OnUpdate(float factor, bool /*isFinished*/) {
    // Through double, so that every int in range comes out exact at the ends.
    double v = (1.0 - factor) * static_cast<double>(_from) + static_cast<double>(factor) * _to;
    // The cast drops the fraction: halfway from 0 to 5 shows 2.
    SetValue(static_cast<int>(v));
}

void TibExtNumberLabel::SetNewNumber(int newNum) {
    SetEnabled(true);
    _from = _currentNumber;
    _to = newNum;
    ResetToBeginning();
    PlayForward();
}

TibExtNumberLabel* TibExtNumberLabel::Begin(engine::GameObject* go, float duration, int number) {
    engine::Log::Info("Begin");
    auto* comp = gui::Tweener::Begin<TibExtNumberLabel>(go, duration);
    if (!comp) return nullptr;
    comp->_from = comp->_currentNumber;
    comp->_to = number;
    if (duration <= 0) {
        comp->Sample(1, true);
        comp->SetEnabled(false);
    }
    return comp;
}
