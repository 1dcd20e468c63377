#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/gui/CallbackList.h"
#include "engine/gui/EventReceiver.h"

namespace gui {

class Widget;

// A value from 0 to 1 shown by a foreground widget over a background: a filled sprite takes
// the value as its fill amount, any other widget has its draw region cut to it. With steps,
// the value snaps to (steps - 1) equal intervals. Setting a different value runs onChange.
class ProgressBar : public engine::Component, public EventReceiver {
public:
    enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    engine::Ref<Widget> foregroundWidget;
    engine::Ref<Widget> backgroundWidget;
    engine::Ref<engine::GameObject> thumb;
    FillDirection fillDirection = FillDirection::LeftToRight;
    int numberOfSteps = 0;  // 0 or 1: continuous
    CallbackList onChange;
    static ProgressBar* current;

    float Value() const { return value_; }
    void SetValue(float v);
    // Sets the value without running onChange.
    void SetValueSilently(float v);
    float Alpha() const;
    void SetAlpha(float a);
    bool IsHorizontal() const {
        return fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft;
    }
    bool IsInverted() const {
        return fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom;
    }
    // Redraws the foreground and thumb for the current value.
    virtual void ForceUpdate();

protected:
    void Start() override { ForceUpdate(); }
    float Snap(float v) const;

    float value_ = 1;
};

}  // namespace gui
