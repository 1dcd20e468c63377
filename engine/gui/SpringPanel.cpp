/*
 * Eases a panel's object towards a target, applying each step to the clip offset in reverse and
 * then refreshing any scroll view's bars. Begin() reuses the component on the object, so a new
 * call redirects a running spring.
 */
#include "engine/gui/SpringPanel.h"

#include "engine/Time.h"
#include "engine/gui/Panel.h"
#include "engine/gui/ScrollView.h"

namespace gui {

SpringPanel* SpringPanel::current = nullptr;

SpringPanel* SpringPanel::Begin(engine::GameObject* go, Vector3 pos, float strength) {
    if (!go) return nullptr;
    auto* sp = go->GetComponent<SpringPanel>();
    if (!sp) sp = go->AddComponent<SpringPanel>();
    sp->target = pos;
    sp->strength = strength;
    // Callbacks of an earlier run are dropped, so callers must add theirs after Begin() returns.
    sp->onFinished.Clear();
    if (!sp->Enabled()) sp->SetEnabled(true);
    return sp;
}

void SpringPanel::Stop(engine::GameObject* go) {
    if (auto* sp = go ? go->GetComponent<SpringPanel>() : nullptr) sp->SetEnabled(false);
}

void SpringPanel::Update() {
    float dt = engine::Time::UnscaledDeltaTime();
    auto& t = transform();
    Vector3 before = t.LocalPosition();
    Vector3 after = Vector3::Lerp(before, target, SpringFactor(strength, dt));
    bool done = (after - target).Magnitude() < 0.1f;
    if (done) after = target;
    // Taken after the snap to target, so the clip offset receives the full last step too.
    Vector3 moved = after - before;
    t.SetLocalPosition(after);
    if (auto* panel = GetComponent<Panel>()) panel->SetClipOffset(panel->ClipOffset() - XY(moved));
    if (auto* sv = GetComponent<ScrollView>()) sv->UpdateScrollbars(false);
    if (done) {
        // Disabling comes before the callbacks, so a Begin() made from one of them is not switched
        // off again.
        SetEnabled(false);
        SpringPanel* previous = current;
        current = this;
        onFinished.Execute();
        current = previous;
    }
}

}  // namespace gui
