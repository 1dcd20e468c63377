/*
 * Fills a popup with one slot per card row, whether or not the player has a record of the card,
 * and lets one slot be chosen. Create opens the popup; SetInfo builds the slots, sorts them and
 * disables the receive button until a slot is picked. Slots pass their clicks to OnSelectCardSlot,
 * which moves the highlight and keeps the choice in NowSelectedSlot. ProcessRecvCard runs the
 * finish callback and then removes the popup.
 */
#include "lobby/cards/PopupSelectCard.h"

#include <algorithm>
#include <vector>

#include "core/SoundPlayer.h"
#include "data/GameConstant.h"
#include "data/LocalData_CARD.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/Resources.h"
#include "engine/gui/Button.h"
#include "engine/gui/Grid.h"
#include "lobby/cards/SelectCardSlot.h"
#include "lobby/shell/LobbyWidgets.h"
#include "ui/PopupManager.h"
#include "ui/TibLabelChangerParser.h"

using namespace lobbyui;

PopupSelectCard* PopupSelectCard::Create(int lv, std::function<void()> onFinishCallback, bool isAccumulate,
                                         bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    PopupSelectCard* made = nullptr;
    // The lambda refers to locals of Create, so it must run before Create returns. The result
    // stays null when the new object has no PopupSelectCard.
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupSelectCard>();
        if (made) made->SetInfo(lv, std::move(onFinishCallback));
    });
    return made;
}

const LocalMetaData_CARD* PopupSelectCard::NowSelectedAsset() const {
    auto* slot = NowSelectedSlot.get();
    return slot ? slot->CardAsset() : nullptr;
}

void PopupSelectCard::SetInfo(int lv, std::function<void()> onFinishCallback) {
    _lv = lv;
    GenerateCardSlots();
    SortCardList();
    if (auto* changer = changerParser.get()) changer->SetLabel(static_cast<int>(_sortBy));
    if (auto* button = _btnGetButton.get()) button->SetIsEnabled(false);
    _onFinishCallback = std::move(onFinishCallback);
}

void PopupSelectCard::GenerateCardSlots() {
    auto* grid = _gridCardSlot.get();
    if (!grid) return;
    // Old slots go first, so a second call does not list the cards twice.
    ClearChildren(grid->gameObject());
    auto rows = LocalMetaDataManager::GetCardInfos(LocalMetaDataManager::kEveryone);
    if (rows.empty()) return;
    auto* inventory = LocalInventory::Instance();
    for (const auto& [code, row] : rows) {
        // A card without a record is passed on as null, which the slot draws as not owned.
        auto* record = inventory ? dynamic_cast<LocalData_CARD*>(inventory->GetData(code)) : nullptr;
        auto* go = engine::Resources::Instantiate(_goCardSlot, grid->gameObject());
        auto* slot = go ? go->GetComponent<SelectCardSlot>() : nullptr;
        if (!slot) continue;
        go->transform().SetLocalScale({1, 1, 1});
        go->transform().SetLocalPosition({0, 0, 0});
        slot->_popup = this;
        slot->SetCard(row, record);
        slot->SetCardInfo();
        slot->SetSelected(false);
    }
    grid->Reposition();
}

// Puts the slots in the order of _sortBy. The sort is stable, so equal cards keep the order they
// had in the grid.
void PopupSelectCard::SortCardList() {
    auto* grid = _gridCardSlot.get();
    if (!grid) return;
    engine::GameObject* root = grid->gameObject();
    std::vector<SelectCardSlot*> slots;
    for (int i = 0; i < root->ChildCount(); ++i)
        if (auto* s = root->GetChild(i)->GetComponent<SelectCardSlot>(); s && s->CardAsset())
            slots.push_back(s);
    const auto sortBy = _sortBy;
    // A card the player has no record of counts as level 0, below a card at level 1.
    auto level = [](const SelectCardSlot* s) { return s->OwnInfo() ? s->OwnInfo()->level : 0; };
    std::stable_sort(slots.begin(), slots.end(), [&](const SelectCardSlot* a, const SelectCardSlot* b) {
        const auto& ra = *a->CardAsset();
        const auto& rb = *b->CardAsset();
        if (sortBy == DeckSortBy::SORT_BY_COST_ASCENDING || sortBy == DeckSortBy::SORT_BY_COST_DESCENDING) {
            const bool ia = ra.HasType(GameConstant::instantAssetAttr);
            const bool ib = rb.HasType(GameConstant::instantAssetAttr);
            // This holds for both cost orders: instant cards come last even when the cost is
            // descending.
            if (ia != ib) return !ia;
            return sortBy == DeckSortBy::SORT_BY_COST_ASCENDING ? ra.CO[0] < rb.CO[0] : ra.CO[0] > rb.CO[0];
        }
        const bool ba = ra.HasType(GameConstant::batterAssetAttr);
        const bool bb = rb.HasType(GameConstant::batterAssetAttr);
        if (ba != bb) return ba;
        return sortBy == DeckSortBy::SORT_BY_LEVEL_ASCENDING ? level(a) < level(b) : level(a) > level(b);
    });
    // Moving each slot to the end in sorted order leaves the whole grid sorted. From C, A, B the
    // steps give C, B, A, then C, A, B, then A, B, C.
    for (auto* s : slots) s->gameObject()->SetSiblingIndex(root->ChildCount() - 1);
    grid->Reposition();
}

void PopupSelectCard::OnClickSortButton() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::CLICK);
    int next = static_cast<int>(_sortBy) + 1;
    // After SORT_BY_LEVEL_DESCENDING (3) the next value is 4, which is SORT_BY_MAX, so the cycle
    // starts again at 0.
    if (next >= static_cast<int>(DeckSortBy::SORT_BY_MAX)) next = 0;
    _sortBy = static_cast<DeckSortBy>(next);
    SortCardList();
    if (auto* changer = changerParser.get()) changer->SetLabel(static_cast<int>(_sortBy));
}

void PopupSelectCard::OnClickRecvButton() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::CLICK);
    if (auto* inventory = LocalInventory::Instance()) inventory->HerePleaseFix_T_T();
}

void PopupSelectCard::ProcessRecvCard() {
    if (_onFinishCallback) _onFinishCallback();
    if (auto* manager = PopupManager::Instance()) manager->RemovePopup(this);
}

void PopupSelectCard::OnSelectCardSlot(SelectCardSlot* slot) {
    // A click on the chosen slot changes nothing, so a choice can be replaced but not cleared by
    // clicking.
    if (!slot || slot == NowSelectedSlot.get()) return;
    if (auto* button = _btnGetButton.get()) button->SetIsEnabled(true);
    if (auto* previous = NowSelectedSlot.get()) previous->SetSelected(false);
    slot->SetSelected(true);
    NowSelectedSlot = slot;
}
