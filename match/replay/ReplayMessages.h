#pragma once

#include <vector>

#include "match/net/CSChat.h"
#include "match/net/CSPlay.h"
#include "match/net/CSTurnReady.h"
#include "match/net/SCChat.h"
#include "match/net/SCExitOpponent.h"
#include "match/net/SCPlayResult.h"
#include "match/net/SCTurnStart.h"

// The game-server messages as a replay carries them: the wire records under their replay names.
using ReplayCSTurnReady = match::net::CSTurnReady;
using ReplayCSPlay = match::net::CSPlay;
using ReplayCSChat = match::net::CSChat;
using ReplaySCPlayResult = match::net::SCPlayResult;
using ReplaySCExitOpponent = match::net::SCExitOpponent;
using ReplaySCChat = match::net::SCChat;

// A turn start with the next cards the opponent will draw, which playback reads and leaves alone.
class ReplaySCTurnStart : public match::net::SCTurnStart {
public:
    std::vector<match::net::TacticCard> OpponentNextDrawCards;

    DIAMOND_JSON_DERIVED(ReplaySCTurnStart, match::net::SCTurnStart, OpponentNextDrawCards)
};
