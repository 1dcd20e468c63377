/*
 * Shows a decision time in seconds, steps it with the minus and plus buttons, and writes each step
 * to the player preferences. SetInfo must load the stored value first, since both buttons work
 * from _time.
 */
#include "lobby/options/PopupSetting.h"

#include <string>

#include "core/PlayerPrefManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gui/Label.h"
#include "ui/PopupManager.h"

namespace {
constexpr const char* kKey = "decision_time_01";
}

PopupSetting* PopupSetting::Create(bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("PopupSetting: no popup manager in this scene");
        return nullptr;
    }
    PopupSetting* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupSetting>();
        if (made) made->SetInfo();
    });
    return made;
}

void PopupSetting::Show() {
    if (auto* label = _lbTime.get()) label->SetText(std::to_string(_time));
}

void PopupSetting::SetInfo() {
    _time = PlayerPrefManager::GetIntForKey(kKey);
    Show();
}

void PopupSetting::OnClickTimerMinus() {
    // The bound is tested before the step, so 4 becomes 3 and 3 stays 3; a stored value under kMin
    // is lifted to kMin.
    _time = _time < kMin + 1 ? kMin : _time - 1;
    Show();
    PlayerPrefManager::SetIntForKey(kKey, _time);
}

void PopupSetting::OnClickTimerPlus() {
    // 29 becomes 30 and 30 stays 30; a stored value above kMax drops to kMax.
    _time = _time > kMax - 1 ? kMax : _time + 1;
    Show();
    PlayerPrefManager::SetIntForKey(kKey, _time);
}
