/*
 * Shows one emoticon set in a popup and plays its animations on request. Create passes the set's
 * index to SetInfo, which fixes the set for the popup, and PlayAnimationPreview then plays only
 * from that set, whichever one the player has in use.
 */
#include "lobby/profile/PopupEmoticonInfo.h"

#include "engine/Log.h"
#include "engine/gui/ClipPlayer.h"
#include "lobby/shell/LobbyWidgets.h"
#include "ui/PopupManager.h"

using namespace lobbyui;

PopupEmoticonInfo* PopupEmoticonInfo::Create(int index, bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    PopupEmoticonInfo* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupEmoticonInfo>();
        if (made) made->SetInfo(index);
    });
    return made;
}

void PopupEmoticonInfo::SetInfo(int index) {
    // An index outside the sets becomes 0, so 5 shows set 0. PlayAnimationPreview relies on this
    // and uses _Index without another check.
    _Index = index >= 0 && index < EmoticonInventoryManager::_AllEmoticonCount ? index : 0;
    engine::Log::Error("index : " + std::to_string(index));
    for (size_t i = 0; i < _EmoticonSlots.size(); ++i)
        SetShown(_EmoticonSlots[i], static_cast<int>(i) == _Index);
}

void PopupEmoticonInfo::PlayAnimationPreview(int value) {
    // Hidden first, so at most one preview shows, and none when the value is out of range.
    EmoticonInventoryManager::HideAll(_EmoticonPreviewAnis);
    if (value < 0 || value >= EmoticonInventoryManager::kPreviewCount) return;
    auto* preview = _EmoticonPreviewAnis[static_cast<size_t>(_Index)][static_cast<size_t>(value)].get();
    if (!preview) return;
    engine::Log::Error("Name : " + preview->Name());
    preview->SetActive(true);
    if (auto* clip = preview->GetComponentInChildren<gui::ClipPlayer>()) clip->Play();
}
