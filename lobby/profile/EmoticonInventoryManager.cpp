/*
 * Lists the emoticon sets, keeps track of the one in use and plays its previews. SetInfo is the
 * entry point: it runs Init, which builds the slots the first time only, then refreshes ownership,
 * the count and the switch. A tap in a slot comes back through its callback to UseEmoticon, which
 * updates the shared GameConstant::selectedEmoticon, the switch and the stored preference
 * together. PlayAnimationPreview takes its set from that shared value.
 */
#include "lobby/profile/EmoticonInventoryManager.h"

#include "core/FirebaseMng.h"
#include "core/PlayerPrefManager.h"
#include "data/GameConstant.h"
#include "data/LocalInventory.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "lobby/profile/EmoticonInventorySlot.h"
#include "lobby/shell/LobbyWidgets.h"
#include "ui/TibSwitch.h"
#include "ui/TibTable.h"

using namespace lobbyui;

// The range is checked before the key is built, so only EmoticonOwner_0 to EmoticonOwner_2 are
// looked up. Without an inventory nothing counts as owned.
bool EmoticonInventoryManager::IsOwned(int index) {
    auto* inventory = LocalInventory::Instance();
    return inventory && index >= 0 && index < _AllEmoticonCount &&
           inventory->GetDataInt("EmoticonOwner_" + std::to_string(index)) == 1;
}

int EmoticonInventoryManager::StoredChoice() {
    const int stored = PlayerPrefManager::GetIntForKey(kSelectedEmoticon);
    // Set 0 is the fallback and is returned without an ownership check: a stored 7, or a stored 2
    // that is not owned, both give 0.
    return stored >= 0 && stored < _AllEmoticonCount && IsOwned(stored) ? stored : 0;
}

void EmoticonInventoryManager::HideAll(const std::array<Previews, _AllEmoticonCount>& previews) {
    for (const auto& set : previews)
        for (const auto& preview : set) SetShown(preview, false);
}

void EmoticonInventoryManager::Init() {
    if (_Inited) return;
    if (auto* grid = _HaveEmoticons.get()) {
        engine::Ref<EmoticonInventoryManager> self(this);
        for (int i = 0; i < _AllEmoticonCount; ++i) {
            auto* go = engine::Resources::Instantiate(_SlotPrefab, grid->gameObject());
            auto* slot = go ? go->GetComponent<EmoticonInventorySlot>() : nullptr;
            if (!slot) continue;
            go->transform().SetLocalPosition({0, 0, 0});
            // The slot keeps this callback, so it asks the Ref for the manager at each tap and
            // does nothing when that gives null.
            slot->SetInfo(i, IsOwned(i), [self](int index) {
                if (auto* m = self.get()) m->UseEmoticon(index);
            });
            // SetInfo takes the position in this list as the set's index, so slots are added in
            // index order.
            _SlotList.emplace_back(slot);
        }
        grid->hideInactive = false;
        grid->Reposition();
    }
    GameConstant::selectedEmoticon = StoredChoice();
    // Going through UseEmoticon sets the switch and writes the checked choice back over a stored
    // value that StoredChoice turned down.
    UseEmoticon(GameConstant::selectedEmoticon);
    _Inited = true;
}

void EmoticonInventoryManager::SetInfo() {
    if (auto* panel = _Panel.get()) panel->ResetPosition();
    Init();
    int owned = 0;
    for (size_t i = 0; i < _SlotList.size(); ++i) {
        const bool own = IsOwned(static_cast<int>(i));
        if (auto* slot = _SlotList[i].get()) slot->SetOwner(own);
        owned += own ? 1 : 0;
    }
    SetText(_EmoticonCountLabel, std::to_string(owned) + "/3");
    HideAll(_EmoticonPreviewAnis);
    SetCase(_EmoticonSwitch, std::to_string(GameConstant::selectedEmoticon));
}

void EmoticonInventoryManager::UseEmoticon(int index) {
    if (index < 0 || index >= _AllEmoticonCount || !IsOwned(index)) {
        engine::Log::Warning("useEmoticon refused : " + std::to_string(index));
        return;
    }
    engine::Log::Info("useEmoticon : " + std::to_string(index));
    GameConstant::selectedEmoticon = index;
    SetCase(_EmoticonSwitch, std::to_string(index));
    PlayerPrefManager::SetIntForKey(kSelectedEmoticon, index);
    // Set 0 sends no event; set 2 sends "use_emoji_02".
    if (index != 0) {
        const std::string tag = "use_emoji_0" + std::to_string(index);
        FirebaseMng::FirebaseLog(tag, tag, tag);
    }
}

void EmoticonInventoryManager::PlayAnimationPreview(int value) {
    HideAll(_EmoticonPreviewAnis);
    const int set = GameConstant::selectedEmoticon;
    engine::Log::Info("Selected : " + std::to_string(set));
    engine::Log::Info("value : " + std::to_string(value));
    // Both numbers index the preview arrays, sets 0 to 2 and previews 0 to 7. The old preview is
    // already hidden here, so a value out of range leaves none showing.
    if (set < 0 || set >= _AllEmoticonCount || value < 0 || value >= kPreviewCount) return;
    auto* preview = _EmoticonPreviewAnis[static_cast<size_t>(set)][static_cast<size_t>(value)].get();
    if (!preview) return;
    preview->SetActive(true);
    if (auto* clip = preview->GetComponentInChildren<gui::ClipPlayer>()) clip->Play();
}
