/*
 * Eases an object's position towards a target in local or world space and then disables itself.
 * Begin() retargets an existing component or adds one, clearing old callbacks but leaving
 * worldSpace and ignoreTimeScale as they were.
 */
#include "engine/gui/SpringPosition.h"

#include "engine/Time.h"

namespace gui {

SpringPosition* SpringPosition::current = nullptr;

SpringPosition* SpringPosition::Begin(engine::GameObject* go, Vector3 pos, float strength) {
    if (!go) return nullptr;
    auto* sp = go->GetComponent<SpringPosition>();
    if (!sp) sp = go->AddComponent<SpringPosition>();
    sp->target = pos;
    sp->strength = strength;
    sp->onFinished.Clear();
    if (!sp->Enabled()) sp->SetEnabled(true);
    return sp;
}

void SpringPosition::Update() {
    float dt = ignoreTimeScale ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    auto& t = transform();
    Vector3 pos = worldSpace ? t.Position() : t.LocalPosition();
    Vector3 next = Vector3::Lerp(pos, target, SpringFactor(strength, dt));
    bool done = (next - target).Magnitude() < 0.1f;
    // Easing by shares would only creep up on the target, so the last 0.1 units are closed in one
    // step.
    if (done) next = target;
    if (worldSpace)
        t.SetPosition(next);
    else
        t.SetLocalPosition(next);
    if (done) {
        SetEnabled(false);
        SpringPosition* previous = current;
        current = this;
        onFinished.Execute();
        current = previous;
    }
}

}  // namespace gui
