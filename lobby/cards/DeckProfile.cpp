/*
 * Fills one deck panel from a RankedDeck: the owner's details go straight into widgets, and the
 * cards become CardSlot copies under the grid. SetInfo runs both halves, which do not depend on
 * each other. SetDeck replaces the slots of an earlier call, so a panel can be filled again.
 */
#include "lobby/cards/DeckProfile.h"

#include <algorithm>
#include <cctype>

#include "core/TibUtil.h"
#include "data/LocalInventory.h"
#include "engine/Format.h"
#include "engine/Resources.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "lobby/cards/CardSlot.h"
#include "lobby/cards/RankedDeck.h"
#include "lobby/shell/LobbyWidgets.h"
#include "ui/TibSpriteChanger.h"

using namespace lobbyui;

void DeckProfile::SetInfo(const RankedDeck& deck) {
    SetUserInfo(deck);
    SetDeck(deck);
}

void DeckProfile::SetUserInfo(const RankedDeck& deck) {
    SetText(_lbUserName, deck.teamName);
    _teamId = deck.teamId;
    std::string country = deck.country;
    // The cast to unsigned char matters: tolower is undefined for negative char values.
    std::transform(country.begin(), country.end(), country.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    SetSpriteName(_sprCountry, country);
    SetText(_lbCurrentElo, std::to_string(deck.point));
    // The index is padded to two digits, so 7 selects "07".
    if (auto* changer = _sprChangerElo.get())
        changer->SetSprite(engine::ZeroPad(TibUtil::GetEloSpriteIndex(deck.point), 2));
}

void DeckProfile::SetDeck(const RankedDeck& deck) {
    // Slots are destroyed before the list is cleared, since the list is what leads back to their
    // objects.
    for (auto& slot : _listCardSlot)
        if (auto* s = slot.get()) engine::Destroy(s->gameObject());
    _listCardSlot.clear();
    auto* grid = _gridDeckSlot.get();
    if (!grid) return;
    auto* inventory = LocalInventory::Instance();
    // The level comes from the local inventory, not from the shown deck, and is 1 without an
    // inventory.
    const int level = inventory ? inventory->GetDataInt("LEVEL") : 1;
    for (const auto& unit : deck.deckUnits) {
        auto* go = engine::Resources::Instantiate(_goCardSlot, grid->gameObject());
        auto* slot = go ? go->GetComponent<CardSlot>() : nullptr;
        if (!slot) continue;
        go->transform().SetLocalPosition({0, 0, 0});
        go->transform().SetLocalScale({1, 1, 1});
        slot->SetInfo(unit, level);
        _listCardSlot.emplace_back(slot);
    }
    // Laid out once, after all slots exist.
    Reposition();
}

void DeckProfile::Reposition() {
    if (auto* grid = _gridDeckSlot.get()) grid->Reposition();
}
