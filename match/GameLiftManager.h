#pragma once

#include <string>

#include "engine/Singleton.h"

// Finds an opponent through the matchmaking service and hands the game server's address to the
// game-server client.
class GameLiftManager : public engine::Singleton<GameLiftManager> {
public:
    enum class MatchType { NORMAL = 0, BOT = 1, TUTORIAL_BOT = 2, FRIEND = 3 };

    void Awake() override;
    // Stops the running matchmaking ticket; nothing happens when there is none.
    void StopMatchmaking();

    // The ticket being matched; "" when none.
    std::string MatchmakingTicketId;
};
