#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/gui/CallbackList.h"
#include "engine/gui/EventReceiver.h"

namespace gui {

class Widget;

// An on/off control. A click flips it; toggles sharing a group number other than 0 are
// exclusive (turning one on turns the others off, and a click on the one that is on keeps it on
// unless optionCanBeNone). Every change of value, from a click or from code, runs onChange with
// Toggle::current set. A value set before the toggle starts is applied, with onChange, when it
// starts.
class Toggle : public engine::Component, public EventReceiver {
public:
    int group = 0;
    engine::Ref<Widget> activeSprite;  // shown (alpha 1) while on, hidden (alpha 0) while off
    bool optionCanBeNone = false;
    bool startsActive = false;
    CallbackList onChange;
    static Toggle* current;

    bool Value() const { return started_ ? value_ : startsActive; }
    void SetValue(bool on) { Set(on, true); }
    void Set(bool on, bool notify);
    static Toggle* GetActiveToggle(int group);

    void OnClick() override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
    bool value_ = false;
    bool started_ = false;
};

}  // namespace gui
