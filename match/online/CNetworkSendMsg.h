#pragma once

#include <string>
#include <vector>

#include "match/net/TacticCard.h"

// One sender per client message: each builds its record and hands it to the game-server client,
// which drops it when not connected.
class CNetworkSendMsg {
public:
    CNetworkSendMsg() = delete;

    // The login, right after connecting. Every member but the session id (a credential) and each
    // card's name go to the debug log.
    static void Login(const std::string& teamName, const std::string& playerId, int trophy, int teamLV,
                      int playCount, int ContinueWinCount, int ContinueLoseCount,
                      const std::string& playerSessionId,
                      const std::vector<match::net::TacticCard>& TacticCardDeck);
    // After a successful login: the stadium of the match.
    static void MatchStart();
    static void TurnReady();
    static void Play(const match::net::TacticCard& tacticCard);
    static void Chat(int emoticonIndex);
    static void Rematch();
    static void RematchReady();
    // Kept for the protocol; nothing sends it.
    static void ExtraHomeplateReward();
};
