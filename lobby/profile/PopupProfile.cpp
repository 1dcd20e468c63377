/*
 * Fills a profile page from the saved inventory, the game context and the device's country.
 * SetInfo is run by Create and calls the three fill steps, which do not depend on one another,
 * then leaves the change-name button as the only one of its three buttons showing. SetDeck is the
 * involved step: it drops the old card tiles and builds one for each entry of the selected deck
 * preset. Renaming is left to PopupChangeName.
 */
#include "lobby/profile/PopupProfile.h"

#include <algorithm>

#include "core/GameContext.h"
#include "core/SoundPlayer.h"
#include "core/TibUtil.h"
#include "data/DeckUnit.h"
#include "data/GameConstant.h"
#include "data/LocalData_CARD.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalInventory.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "lobby/profile/PopupChangeName.h"
#include "lobby/shell/LobbyShellWidgets.h"
#include "ui/PopupManager.h"

namespace {

void Write(const engine::Ref<gui::Label>& label, int value) {
    if (auto* l = label.get()) l->SetText(std::to_string(value));
}

// The flag's sprite: the country code in lower case; anything but two letters names none.
std::string FlagName(std::string code) {
    if (code.size() != 2) return {};
    for (char& c : code) {
        // Lowers capitals by their distance from 'A', so "KR" gives "kr". The next test then turns
        // down whatever is still not a letter: "K1" gives an empty name.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return {};
    }
    return code;
}

}  // namespace

PopupProfile* PopupProfile::Create(bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("PopupProfile: no popup manager in this scene");
        return nullptr;
    }
    PopupProfile* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupProfile>();
        if (made) made->SetInfo();
    });
    return made;
}

// Can be called again on an open popup: labels are overwritten and SetDeck clears its earlier
// tiles.
void PopupProfile::SetInfo() {
    _teamId = 0;
    SetUserInfo();
    SetRecordInfo();
    SetDeck();
    for (auto* hidden : {_goBtnRemove.get(), _goBtnApply.get()})
        if (hidden) hidden->SetActive(false);
    if (auto* button = _goBtnChangeName.get()) button->SetActive(true);
}

void PopupProfile::SetUserInfo() {
    auto* inventory = LocalInventory::Instance();
    if (auto* label = _lbUserName.get()) label->SetText(inventory ? inventory->GetDataText("USER_NAME") : "");
    auto* context = GameContext::Instance();
    if (auto* label = _lbUserId.get()) label->SetText(context ? context->UID() : "");
    if (auto* flag = _sprCountry.get()) {
        const std::string name = FlagName(TibUtil::GetCountry());
        flag->SetSpriteName(name);
        // No valid country code means no sprite name, so the flag is hidden; a valid code shows it
        // again.
        flag->gameObject()->SetActive(!name.empty());
    }
    Write(_lbCurrentElo, inventory ? inventory->GetDataInt("Trophy") : 0);
}

void PopupProfile::SetRecordInfo() {
    auto* inventory = LocalInventory::Instance();
    // With no inventory the three record labels keep their present text, unlike the trophy label,
    // which is set to 0.
    if (!inventory) return;
    Write(_lbWinCount, inventory->GetDataInt("WIN_COUNT"));
    Write(_lbDrawCount, inventory->GetDataInt("DRAW_COUNT"));
    Write(_lbLoseCount, inventory->GetDataInt("LOSE_COUNT"));
}

void PopupProfile::SetDeck() {
    // Switched off at once (the grid lays out active children only), destroyed at the frame's end.
    for (auto& tile : _listCardSlot)
        if (auto* go = tile.get()) {
            go->SetActive(false);
            engine::Destroy(go);
        }
    // Emptied before the early returns below, so the list never keeps tiles already marked for
    // destruction, even when no deck is found.
    _listCardSlot.clear();
    auto* inventory = LocalInventory::Instance();
    auto* grid = _gridDeckSlot.get();
    if (!inventory || !grid) return;
    // Keeps the preset within 0 to 4 before a key is made from it: 7 reads preset 4 and -1 reads
    // preset 0.
    const int preset = std::clamp(GameConstant::selectedDeckPreset, 0, 4);
    auto* deck = inventory->GetDataAs<LocalData_DeckInfo>(LocalData_DeckInfo::PresetKey(preset));
    if (!deck) return;
    for (const DeckUnit& unit : deck->_DeckList) {
        engine::GameObject* tile = nullptr;
        if (engine::Templates::Has(_goCardSlot))
            tile = engine::Resources::Instantiate(_goCardSlot, grid->gameObject());
        // Reached when the template is not registered or gives no object. The plain tile built
        // here shows a frame and the card's code, so each deck entry still gets a tile.
        if (!tile) {
            tile = shellui::AddGroup(grid->gameObject(), "CardSlot");
            shellui::AddSprite(tile, "Frame", shellui::kCommon, "list_row", 110, 150, 1, {});
            shellui::AddLabel(tile, "Code", 100, 40, 16, 2, {})->SetText(unit.assetCode);
        }
        // Position and scale are reset under the new parent; the grid places the tile in the
        // Reposition call after the loop.
        tile->transform().SetLocalPosition({0, 0, 0});
        tile->transform().SetLocalScale({1, 1, 1});
        auto* card = inventory->GetDataAs<LocalData_CARD>(unit.assetCode);
        // A card with no inventory entry is drawn at level 1.
        if (fillCardTile) fillCardTile(tile, unit, card ? card->level : 1);
        _listCardSlot.emplace_back(tile);
    }
    // Once, after the last tile, so the layout covers the whole deck.
    grid->Reposition();
}

void PopupProfile::OnClickChangeName() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::CLICK);
    PopupChangeName::Create(false, true);
}
