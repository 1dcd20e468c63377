#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/DeckUnit.h"
#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace engine {
class GameObject;
}
namespace gui {
class Grid;
class Label;
class Sprite;
}  // namespace gui

// Another player's (or the player's own) team name, flag, score and deck from a league table row.
// The player may copy that deck into his selected deck preset when it is a deck he could build
// himself: ten different cards of the game, each of which he owns.
class PopupLeagueProfile : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupLeagueProfile";
    static constexpr std::size_t kDeckSize = 10;

    // Fills a card tile made from `_goCardSlot` with a deck entry and a level (0: none shown); the
    // lobby sets it, since the tiles are the card page's.
    static inline std::function<void(engine::GameObject* tile, const DeckUnit& unit, int level)> fillCardTile;

    static PopupLeagueProfile* Create(bool isMine, const std::string& userName, const std::string& country,
                                      long long homeplate,
                                      const std::optional<std::vector<std::string>>& deck,
                                      bool isAccumulate = true, bool hasDimmedLayer = true);
    void SetInfo(bool isMine, const std::string& userName, const std::string& country, long long homeplate,
                 const std::optional<std::vector<std::string>>& deck);
    void SetUserInfo(const std::string& userName, const std::string& country, long long homeplate);
    void SetDeck(const std::optional<std::vector<std::string>>& deck, bool isMine);
    void OnClickGetDeck();

    // Whether `deck` may become the player's own: exactly ten different playable cards, all owned.
    static bool CanCopyDeck(const std::vector<std::string>& deck);

    engine::Ref<gui::Label> _lbUserName;
    bool _True = true;
    engine::Ref<gui::Label> _lbCurrentHomeplate;
    engine::Ref<gui::Grid> _gridDeckSlot;
    // The card tile template.
    std::string _goCardSlot = "CardSlot";
    engine::Ref<gui::Sprite> _sprCountry;
    engine::Ref<engine::GameObject> _goBtnApply;
    std::vector<engine::Ref<engine::GameObject>> _listCardSlot;
    std::vector<std::string> _Deck;

private:
    bool _isMine = false;
};
