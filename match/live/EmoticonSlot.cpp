/*
 * Shows or hides one emoticon and restarts its clip on each showing. Both Start and SetActive
 * apply the tutorial look, so it is in place however the slot first appears.
 */
#include "match/live/EmoticonSlot.h"

#include "core/GlobalData.h"
#include "core/PlayerPrefManager.h"
#include "engine/GameObject.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Widget.h"
#include "ui/TibColorWrapper.h"

namespace {
constexpr int kTutorialDepthRaise = 50;
}

void EmoticonSlot::Start() {
    ApplyTutorialStyle();
}

void EmoticonSlot::SetActive(bool isActive) {
    gameObject()->SetActive(isActive);
    if (!isActive) return;
    ApplyTutorialStyle();
    if (auto* anim = _anim.get()) {
        anim->Stop();
        anim->Play();
    }
}

void EmoticonSlot::ApplyTutorialStyle() {
    auto* data = GlobalData::Instance();
    const bool tutorial = data && data->IsTutorial;
    // The styling also applies outside the tutorial while the stored progress is below 2.
    if (!tutorial && PlayerPrefManager::GetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED) >= 2) return;
    for (auto* wrapper : gameObject()->GetComponentsInChildren<TibColorWrapper>(true))
        wrapper->SetColor(engine::Color::White());
    // The white colour above is set again on each call, but the raise adds to the current depth: 3
    // becomes 53, and a second pass would make it 103.
    if (_isStyled) return;
    _isStyled = true;
    for (auto* widget : gameObject()->GetComponentsInChildren<gui::Widget>(true))
        widget->SetDepth(widget->Depth() + kTutorialDepthRaise);
}
