/*
 * Opens a bubble when its control is tapped and hides it on a later release outside the bubble's
 * collider. OnClick sets _isCreated, Update looks at each release while the bubble is open, and
 * IsEnteredCollider spends that flag once before it tests positions.
 */
#include "ui/SimpleNotification.h"

#include "engine/gui/BoxCollider.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Input.h"
#include "engine/gui/TweenScale.h"

void SimpleNotification::Start() {
    if (auto* noti = _goNoti.get()) {
        _twNoti = noti->GetComponent<gui::TweenScale>();
        noti->SetActive(false);
    }
    _isCreated = false;
}

void SimpleNotification::OnClick() {
    auto* noti = _goNoti.get();
    if (!noti) return;
    noti->SetActive(true);
    if (auto* tween = _twNoti.get()) {
        // Rewinding first lets a tap on an already open bubble play the tween from its start
        // again.
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    _isCreated = true;
}

void SimpleNotification::Update() {
    auto* noti = _goNoti.get();
    if (!noti || !noti->ActiveSelf() || !gui::Input::GetMouseButtonUp(0)) return;
    noti->SetActive(IsEnteredCollider(gui::Input::PointerPosition()));
}

bool SimpleNotification::IsEnteredCollider(gui::Vector2 position) {
    // The release of the tap that opened the bubble keeps it open.
    if (_isCreated) {
        _isCreated = false;
        return true;
    }
    auto* events = gui::EventSystem::Current();
    engine::GameObject* hit = events ? events->Raycast(position) : nullptr;
    auto* own = _collider.get();
    return hit && own && hit == own->gameObject();
}
