#pragma once

#include "match/net/TacticCard.h"

class LocalMetaData_CARD;

// A card as the client puts it in its login deck: at `level` (1..10; the two basic cards are always
// level 1 with no cost return), with the cost, cost return, effect values, use type and target of
// the card table row, shown and available. A row with three effect values per level carries the
// third as PF2, as the game server reads it.
match::net::TacticCard BuildTacticCard(const LocalMetaData_CARD& row, int level);

// True for "CARD_FASTBALL" and "CARD_WAITING", the two basic cards every match deck ends with.
bool IsBasicTacticCard(const std::string& assetCode);
