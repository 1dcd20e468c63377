#pragma once

#include <string>

#include "engine/gui/Tweener.h"

namespace gui {
class Label;
}

// A number label that counts from one value to another as a tween: prefix, the number with
// thousands separators, postfix.
class TibExtNumberLabel : public gui::Tweener {
public:
    explicit TibExtNumberLabel(bool autoPlay = false) : _autoPlay(autoPlay) {}
    void Awake() override;

    int value() const { return _currentNumber; }
    // Stores and shows the number.
    void SetValue(int number);
    // Stores the number without showing it; the next sample or SetValue shows it.
    void SetNumber(int num) { _currentNumber = num; }
    // Counts from the current number to `newNum`, from the tween's beginning.
    void SetNewNumber(int newNum);
    void SetPrefix(std::string prefix) { _prefix = std::move(prefix); }
    void SetPostfix(std::string postfix) { _postfix = std::move(postfix); }
    void SetStartToCurrentValue() override { _from = _currentNumber; }
    void SetEndToCurrentValue() override { _to = _currentNumber; }

    // Starts the counting tween on `go` (added when missing) over `duration` seconds, from its
    // current number to `number`; with no duration it shows the end at once.
    static TibExtNumberLabel* Begin(engine::GameObject* go, float duration, int number);

    std::string _prefix;
    std::string _postfix;
    // Played as soon as it is created; otherwise it waits for SetNewNumber or Begin.
    bool _autoPlay = false;
    int _from = 0;
    int _to = 0;

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    int _currentNumber = 0;
    engine::Ref<gui::Label> _label;
};
