#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}
namespace gui {
class Label;
}
namespace platform {
struct LeaderboardScore;
}

// One entry of the leaderboard screen: rank (with its medal for the first three), the player's
// name and score; the player's own entry has its own look.
class LeaderboardRow : public engine::Component {
public:
    void SetInfo(const platform::LeaderboardScore& score, bool isMine);

    // The rank backgrounds of rank 1, 2, 3 and any other rank.
    std::array<engine::Ref<engine::GameObject>, 4> _RankIconBgs;
    // The look of another player's entry and of the player's own.
    std::array<engine::Ref<engine::GameObject>, 2> _Looks;
    engine::Ref<gui::Label> _RankLabel, _NameLabel, _ScoreLabel;
};
