#include "ui/Indicator.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

void Indicator::Awake() {
    if (!ClaimInstance()) return;
    if (auto* graphic = gameObject()->FindChild("Graphic")) graphic->SetActive(false);
}

void Indicator::Update() {
    if (!_showing) return;
    _elapsed += engine::Time::UnscaledDeltaTime();
    if (_elapsed >= kGraphicDelaySeconds)
        if (auto* graphic = gameObject()->FindChild("Graphic")) graphic->SetActive(true);
}

void Indicator::Show() {
    if (!_showing) _elapsed = 0;
    _showing = true;
}

void Indicator::Hide() {
    _showing = false;
    _elapsed = 0;
    if (auto* graphic = gameObject()->FindChild("Graphic")) graphic->SetActive(false);
}
