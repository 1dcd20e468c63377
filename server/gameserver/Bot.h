#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "match/net/TacticCard.h"
#include "server/gameserver/CardTable.h"
#include "server/gameserver/MatchState.h"
#include "server/gameserver/ServerSettings.h"

namespace gameserver {

// The opponent the server plays itself in BOT and TUTORIAL_BOT matches, or in place of a player who
// never came.
struct BotProfile {
    std::string TeamName;
    std::string Country;
    int Level = 1;
    int Elo = 0;
    std::vector<TacticCard> Deck;
};

// A name, level and trophies near the player's, a country whose flag the client ships, and the start
// deck (plus the fixed cards) at levels near the player's deck.
BotProfile MakeBot(const ServerSettings& settings, const CardTable& table, engine::RandomGenerator& random,
                   int playerLevel, int playerElo, const std::vector<TacticCard>& playerDeck);

// The hand slot a bot plays: one of its available effect cards chosen at random, else the basic card.
// The tutorial bot plays only the basic card.
int ChooseBotSlot(const MatchState& state, TeamType side, engine::RandomGenerator& random, bool basicOnly);

}  // namespace gameserver
