/*
 * Opens the stage popup and brings its list to the top. Create has the popup manager build it and
 * fills it through SetInfo, which stacks the table, resets the scroll and starts ResetPosition to
 * do the reset again a frame later, ahead of the base class's own step.
 */
#include "lobby/stadium/PopupStage.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gui/ScrollView.h"
#include "ui/PopupManager.h"
#include "ui/TibTable.h"

PopupStage* PopupStage::Create(bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("PopupStage: no popup manager in this scene");
        return nullptr;
    }
    // The callback writes to this local by reference, so it has to run before CreatePopup returns;
    // null comes back if the popup lacks the component.
    PopupStage* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupStage>();
        if (made) made->SetInfo();
    });
    return made;
}

void PopupStage::ResetScroll() {
    if (auto* scroll = _scrollView.get()) {
        scroll->contentPivot = gui::Pivot::Top;
        scroll->ResetPosition();
    }
}

void PopupStage::SetInfo() {
    InitPosition();
    if (auto* table = _tibTable.get()) table->ResetPosition();
    ResetScroll();
    StartRoutine(ResetPosition());
}

engine::Routine PopupStage::ResetPosition() {
    co_await engine::NextFrame();
    ResetScroll();
    co_await UIFullScreenPopup::ResetPosition();
}
