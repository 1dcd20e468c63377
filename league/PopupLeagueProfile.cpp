/*
 * Fills a profile popup from values passed in by the caller and can copy the shown deck into a
 * preset. SetInfo writes the user's labels and passes the deck to SetDeck, which rebuilds the
 * tiles, keeps the codes in _Deck and decides whether the copy button shows. OnClickGetDeck later
 * works from _Deck and _isMine, so SetDeck must have run before it. CanCopyDeck is the shared test
 * behind both the button and the copy.
 */
#include "league/PopupLeagueProfile.h"

#include <set>

#include "data/GameConstant.h"
#include "data/LocalData_CARD.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "ui/PopupCommonAlert.h"
#include "ui/PopupManager.h"

PopupLeagueProfile* PopupLeagueProfile::Create(bool isMine, const std::string& userName,
                                               const std::string& country, long long homeplate,
                                               const std::optional<std::vector<std::string>>& deck,
                                               bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    PopupLeagueProfile* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupLeagueProfile>();
        if (made) made->SetInfo(isMine, userName, country, homeplate, deck);
    });
    return made;
}

void PopupLeagueProfile::SetInfo(bool isMine, const std::string& userName, const std::string& country,
                                 long long homeplate, const std::optional<std::vector<std::string>>& deck) {
    SetUserInfo(userName, country, homeplate);
    SetDeck(deck, isMine);
}

void PopupLeagueProfile::SetUserInfo(const std::string& userName, const std::string& country,
                                     long long homeplate) {
    if (auto* l = _lbUserName.get()) l->SetText(userName);
    if (auto* s = _sprCountry.get()) s->SetSpriteName(country);
    if (auto* l = _lbCurrentHomeplate.get()) l->SetText(std::to_string(homeplate));
}

// Checks the size first, then the codes in turn, and fails at the first one that is empty,
// repeated, unknown or not owned. Ten codes with one listed twice fail at its second place, where
// the set reports nothing new inserted.
bool PopupLeagueProfile::CanCopyDeck(const std::vector<std::string>& deck) {
    auto* inventory = LocalInventory::Instance();
    if (!inventory || deck.size() != kDeckSize) return false;
    std::set<std::string> seen;
    for (const auto& code : deck) {
        if (code.empty() || !seen.insert(code).second) return false;
        // Only a card of the game that the player has: another player's record decides nothing else.
        if (!LocalMetaDataManager::GetCard(code)) return false;
        auto* card = inventory->GetDataAs<LocalData_CARD>(code);
        // A record with a value of 0 counts as not owned, the same as a missing record.
        if (!card || card->GetValue() <= 0) return false;
    }
    return true;
}

void PopupLeagueProfile::SetDeck(const std::optional<std::vector<std::string>>& deck, bool isMine) {
    _isMine = isMine;
    // The old tiles leave the grid at once, so its next layout sees only the new ones.
    for (auto& tile : _listCardSlot) {
        if (auto* go = tile.get()) {
            go->SetActive(false);
            go->SetParent(nullptr, false);
            engine::Destroy(go);
        }
    }
    _listCardSlot.clear();
    _Deck.clear();
    bool allOwned = false;
    auto* grid = _gridDeckSlot.get();
    if (deck && !deck->empty()) {
        _Deck = *deck;
        allOwned = true;
        // Capped at 20 tiles, so an overlong list cannot flood the grid; _Deck keeps the full
        // list, and CanCopyDeck then turns it down by its size.
        for (std::size_t i = 0; i < deck->size() && i < 2 * kDeckSize; ++i) {
            const std::string& code = (*deck)[i];
            // An empty code ends the tiles: with one at index 4, just the entries 0 to 3 are drawn
            // and the button is hidden.
            if (code.empty()) {
                allOwned = false;
                break;
            }
            auto* parent = grid ? grid->gameObject() : gameObject();
            // A missing template leaves out the tiles, yet the deck is still kept and tested.
            auto* tile = engine::Templates::Has(_goCardSlot)
                             ? engine::Resources::Instantiate(_goCardSlot, parent)
                             : nullptr;
            if (tile) {
                tile->transform().SetLocalPosition({0, 0, 0});
                tile->transform().SetLocalScale({1, 1, 1});
                if (fillCardTile) fillCardTile(tile, DeckUnit(code, static_cast<int>(i)), 0);
                _listCardSlot.emplace_back(tile);
            }
        }
        allOwned = allOwned && CanCopyDeck(_Deck);
    }
    if (auto* button = _goBtnApply.get()) button->SetActive(allOwned && !isMine);
    if (grid) grid->Reposition();
}

void PopupLeagueProfile::OnClickGetDeck() {
    auto* inventory = LocalInventory::Instance();
    // Tested again at the tap, since the inventory may have changed after SetDeck set the button.
    if (!inventory || _isMine || !CanCopyDeck(_Deck)) return;
    auto* saved = inventory->GetDataAs<LocalData_DeckInfo>(
        LocalData_DeckInfo::PresetKey(GameConstant::selectedDeckPreset));
    if (!saved) return;
    // Cleared so that the copied cards replace the preset's deck instead of joining it.
    saved->_DeckList.clear();
    for (const auto& code : _Deck) saved->AddDeck(code);
    saved->SetValueChangeTrue();
    inventory->SaveInventory(true);
    PopupCommonAlert::Create("Deck_Preset_003", nullptr, true, true);
}
