#pragma once

#include "engine/Singleton.h"
#include "match/GameLiftManager.h"

// The signed-in session: user id, login state, the type of the current match and the server time.
class GameContext : public engine::Singleton<GameContext> {
public:
    void Awake() override;

    // Type of the current or last matchmaking.
    GameLiftManager::MatchType MatchType() const { return _matchType; }
    void SetMatchType(GameLiftManager::MatchType matchType) { _matchType = matchType; }

private:
    GameLiftManager::MatchType _matchType = GameLiftManager::MatchType::NORMAL;
};
