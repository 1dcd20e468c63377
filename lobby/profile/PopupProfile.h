#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Grid;
class Label;
class Sprite;
}  // namespace gui
class TibSpriteChanger;
struct DeckUnit;

// The player's own profile: team name, id, flag, trophies, the match record and the selected
// deck's cards. Reads the saved data and changes nothing.
class PopupProfile : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupProfile";

    engine::Ref<gui::Label> _lbUserName, _lbUserId, _lbLv, _lbCurrentElo;
    engine::Ref<TibSpriteChanger> _sprChangerLv, _sprChangerElo;
    engine::Ref<gui::Label> _lbWinCount, _lbDrawCount, _lbLoseCount;
    engine::Ref<gui::Grid> _gridDeckSlot;
    // The card tile template.
    std::string _goCardSlot = "CardSlot";
    engine::Ref<engine::GameObject> _goBtnRemove, _goBtnChangeName, _goBtnApply;
    engine::Ref<gui::Sprite> _sprCountry;
    std::vector<engine::Ref<engine::GameObject>> _listCardSlot;
    int _teamId = 0;

    // Fills a card tile made from the template with a deck entry and the card's level; the card
    // page sets it when it registers its tile. Absent, a tile shows the card's code.
    static inline std::function<void(engine::GameObject* tile, const DeckUnit& unit, int level)> fillCardTile;

    static PopupProfile* Create(bool isAccumulate = false, bool hasDimmedLayer = true);
    void SetInfo();
    void SetUserInfo();
    void SetRecordInfo();
    void SetDeck();
    void OnClickChangeName();
};
