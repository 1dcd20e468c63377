#pragma once

#include <vector>

#include "engine/Json.h"
#include "match/net/TacticCard.h"

// Both teams' decks and levels of a stored match (an inner JSON text of a replay document).
class ReplayDeckData {
public:
    std::vector<match::net::TacticCard> HomeTacticCardDeck;
    std::vector<match::net::TacticCard> AwayTacticCardDeck;
    int HomeTeamLv = 0;
    int AwayTeamLv = 0;

    DIAMOND_JSON(ReplayDeckData, HomeTacticCardDeck, AwayTacticCardDeck, HomeTeamLv, AwayTeamLv)
};
