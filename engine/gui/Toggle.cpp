/*
 * Holds the enabled toggles in one static list and uses it to keep a group exclusive. OnClick and
 * SetValue both end in Set, which switches off the other lit toggles of the group before it runs
 * its own onChange. Until Start has run, Set only records the value in startsActive.
 */
#include "engine/gui/Toggle.h"

#include <algorithm>

#include "engine/gui/BoxCollider.h"
#include "engine/gui/Widget.h"

namespace gui {

Toggle* Toggle::current = nullptr;

namespace {
std::vector<engine::Ref<Toggle>>& Toggles() {
    static std::vector<engine::Ref<Toggle>> list;
    return list;
}
}  // namespace

void Toggle::OnEnable() {
    auto& l = Toggles();
    l.erase(std::remove_if(l.begin(), l.end(), [](auto& r) { return !r; }), l.end());
    l.emplace_back(this);
}

void Toggle::OnDisable() {
    auto& l = Toggles();
    l.erase(std::remove_if(l.begin(), l.end(), [&](auto& r) { return !r || r.get() == this; }), l.end());
}

Toggle* Toggle::GetActiveToggle(int group) {
    for (auto& r : Toggles())
        if (Toggle* t = r.get(); t && t->group == group && t->Value()) return t;
    return nullptr;
}

void Toggle::Start() {
    started_ = true;
    // The opposite value gets Set past its equality check, so Show and onChange run once at start
    // whichever value it is.
    value_ = !startsActive;
    Set(startsActive, true);
}

void Toggle::Show() {
    if (Widget* w = activeSprite.get()) w->SetAlpha(value_ ? 1.0f : 0.0f);
}

void Toggle::Set(bool on, bool notify) {
    if (!started_) {
        startsActive = on;
        return;
    }
    if (on == value_) return;
    value_ = on;
    if (on && group != 0) {
        // Walks a copy, since an onChange handler may enable or disable toggles and so alter the
        // list.
        for (auto& r : std::vector<engine::Ref<Toggle>>(Toggles()))
            if (Toggle* t = r.get(); t && t != this && t->group == group && t->Value()) t->Set(false, notify);
    }
    Show();
    if (notify) {
        // Put back afterwards, because a handler may set another toggle and so nest this block.
        Toggle* previous = current;
        current = this;
        onChange.Execute();
        current = previous;
    }
}

void Toggle::OnClick() {
    if (!IsActiveAndEnabled()) return;
    if (auto* box = GetComponent<BoxCollider>(); box && !box->Enabled()) return;
    if (group != 0 && Value() && !optionCanBeNone) return;
    SetValue(!Value());
}

}  // namespace gui
