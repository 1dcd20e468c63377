/*
 * Opens and closes the emoticon panel and plays emoticons at the two display places. Awake hides
 * the backgrounds and button tables and gathers the slots under each display object, and a click
 * refreshes the chosen button set before it toggles the panel. An emoticon index is simply a
 * position in a gathered slot list, so the slots' order under their parent decides which image an
 * index plays.
 */
#include "match/live/EmoticonManager.h"

#include <algorithm>

#include "core/PlayerPrefManager.h"
#include "engine/GameObject.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "match/live/EmoticonSlot.h"
#include "match/live/GamePlayManager.h"
#include "ui/PopupManager.h"
#include "ui/TibSwitch.h"

namespace {

constexpr const char* kUseEmoticonIndex = "UseEmoticonIndex";

// An unset parent gives an empty list, and the range checks in ShowMyEmoticon and
// ShowOpponentEmoticon then drop every index.
std::vector<engine::Ref<EmoticonSlot>> SlotsUnder(const engine::Ref<engine::GameObject>& parent) {
    std::vector<engine::Ref<EmoticonSlot>> slots;
    if (auto* go = parent.get())
        for (auto* slot : go->GetComponentsInChildren<EmoticonSlot>(true)) slots.emplace_back(slot);
    return slots;
}

}  // namespace

void EmoticonManager::Awake() {
    if (!ClaimInstance()) return;
    _UseEmoticonIndex = PlayerPrefManager::GetIntForKey(kUseEmoticonIndex);
    for (auto& bg : _sprEmoticonBG)
        if (auto* s = bg.get()) s->gameObject()->SetActive(false);
    for (auto& table : _EmoticonBtnTables)
        if (auto* t = table.get()) t->SetActive(false);
    _myEmoticonSlots = SlotsUnder(_goMyEmoticon);
    _opponentEmoticonSlots = SlotsUnder(_goOpponentEmoticon);
    ShowChosenSet();
}

void EmoticonManager::ShowChosenSet() {
    int set = PlayerPrefManager::GetIntForKey(PlayerPrefManager::SELECTED_EMOTICON);
    if (set < 0 || set >= kSetCount) set = 0;
    if (auto* sw = _EmoticonBtnSwitch.get()) sw->SetCase(set);
    for (int i = 0; i < kSetCount; ++i)
        if (auto* t = _EmoticonBtnTables[static_cast<std::size_t>(i)].get()) t->SetActive(i == set);
}

// An index outside the list falls back to the first background, and an empty list gives null,
// which callers must check. OpenEmoticon and CloseEmoticon both ask here, so they switch the same
// sprite as long as the index and the list stay unchanged between them.
gui::Sprite* EmoticonManager::PanelBG() const {
    if (_UseEmoticonIndex < 0 || _UseEmoticonIndex >= static_cast<int>(_sprEmoticonBG.size())) {
        return _sprEmoticonBG.empty() ? nullptr : _sprEmoticonBG.front().get();
    }
    return _sprEmoticonBG[static_cast<std::size_t>(_UseEmoticonIndex)].get();
}

void EmoticonManager::OnClickEmoticon() {
    auto* match = GamePlayManager::Instance();
    if (match && match->IsTutorial()) return;
    ShowChosenSet();
    if (_isOpenEmoticon)
        CloseEmoticon();
    else
        OpenEmoticon();
}

void EmoticonManager::OpenEmoticon() {
    RaiseAbovePopups();
    if (auto* bg = PanelBG()) bg->gameObject()->SetActive(true);
    _isOpenEmoticon = true;
}

void EmoticonManager::RaiseAbovePopups() {
    auto* panel = _panel.get();
    auto* popups = PopupManager::Instance();
    if (!panel || !popups) return;
    int depth = panel->Depth();
    // Ends one above the deepest popup panel, and never lowers the emoticon panel: from depth 10
    // with popups at 12 and 15 it goes to 13, then 16, while from 20 it stays at 20.
    for (gui::Panel* open : popups->gameObject()->GetComponentsInChildren<gui::Panel>(false))
        depth = std::max(depth, open->Depth() + 1);
    panel->SetDepth(depth);
}

void EmoticonManager::CloseEmoticon() {
    if (auto* bg = PanelBG()) bg->gameObject()->SetActive(false);
    _isOpenEmoticon = false;
}

// The index must already be in range, since the lookup below is unchecked; both callers test it
// first. Hiding every slot beforehand leaves at most one emoticon showing per side.
void EmoticonManager::Show(const std::vector<engine::Ref<EmoticonSlot>>& slots, int index) {
    for (auto& slot : slots)
        if (auto* s = slot.get()) s->SetActive(false);
    if (auto* chosen = slots[static_cast<std::size_t>(index)].get()) chosen->SetActive(true);
}

void EmoticonManager::ShowMyEmoticon(int index) {
    if (index < 0 || index >= static_cast<int>(_myEmoticonSlots.size())) return;
    Show(_myEmoticonSlots, index);
    CloseEmoticon();
}

void EmoticonManager::ShowOpponentEmoticon(int index) {
    if (index < 0 || index >= static_cast<int>(_opponentEmoticonSlots.size())) return;
    // The panel is left as it is, unlike after the player's own emoticon, so an incoming one does
    // not close it while the player is choosing.
    Show(_opponentEmoticonSlots, index);
}
