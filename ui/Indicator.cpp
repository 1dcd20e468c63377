/*
 * Switches the busy indicator's object on and off, with the spinner following after _invokeTime.
 * The object's own active flag is the whole visible state: a second Show while it is up changes
 * nothing, and one Hide ends them all.
 */
#include "ui/Indicator.h"

#include "core/TibUtil.h"
#include "engine/Resources.h"

Indicator* Indicator::Create(engine::GameObject* parent) {
    engine::GameObject* go = engine::Resources::Instantiate(kTemplate, parent);
    return go ? go->GetComponent<Indicator>() : nullptr;
}

void Indicator::Awake() {
    if (!ClaimInstance()) return;
    // The back key is ignored while the indicator is up.
    TibUtil::SetBackKeyRoute(TibUtil::BackKeyRoute::BUSY_INDICATOR, [] {
        auto* indicator = Indicator::Instance();
        return indicator && indicator->IsVisible();
    });
}

void Indicator::Start() {
    Hide();
}

void Indicator::OnDestroy() {
    if (Instance() == this) TibUtil::SetBackKeyRoute(TibUtil::BackKeyRoute::BUSY_INDICATOR, nullptr);
}

void Indicator::Show() {
    if (gameObject()->ActiveSelf()) return;
    gameObject()->SetActive(true);
    pending_ = Invoke([this] { SetVisible(); }, _invokeTime);
}

void Indicator::SetVisible() {
    if (auto* spinner = _goIndicator.get()) spinner->SetActive(true);
}

void Indicator::Hide() {
    // Otherwise a wait that ended early could still switch the spinner on, and the next Show would
    // display it without the delay.
    StopRoutine(pending_);
    if (!gameObject()->ActiveSelf()) return;
    if (auto* spinner = _goIndicator.get()) spinner->SetActive(false);
    gameObject()->SetActive(false);
}

bool Indicator::IsVisible() const {
    return gameObject()->ActiveSelf();
}
