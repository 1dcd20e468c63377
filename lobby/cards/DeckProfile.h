/*
 * Declares the deck panel, whose widget references are used by the setters only when they are set.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class Grid;
class Label;
class Sprite;
}  // namespace gui
class CardSlot;
class TibSpriteChanger;
struct RankedDeck;

// One recommended deck: its owner's team name, flag and grade, and its ten cards.
class DeckProfile : public engine::Component {
public:
    static constexpr const char* kTemplate = "DeckProfile";

    void SetInfo(const RankedDeck& deck);
    void SetUserInfo(const RankedDeck& deck);
    void SetDeck(const RankedDeck& deck);
    void Reposition();

    engine::Ref<gui::Label> _lbUserName;
    engine::Ref<gui::Label> _lbCurrentElo;
    engine::Ref<TibSpriteChanger> _sprChangerElo;
    engine::Ref<gui::Grid> _gridDeckSlot;
    // Name of the template that SetDeck instantiates for each card.
    std::string _goCardSlot = "CardSlot";
    engine::Ref<gui::Sprite> _sprCountry;
    // The slots made by the last SetDeck; the next call destroys their objects.
    std::vector<engine::Ref<CardSlot>> _listCardSlot;
    // Stored by SetUserInfo and not displayed there.
    int _teamId = 0;
};
