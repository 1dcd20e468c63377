#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}
namespace gui {
class Label;
class Sprite;
}  // namespace gui
class TibSwitch;

// One row of a league table: rank, flag, team name and score; a tap opens the row's profile.
class LeagueUserSlot : public engine::Component {
public:
    static constexpr float kRowHeight = 90;

    void SetInfo(int rank, int index, const std::string& country, const std::string& userName,
                 long long homeplateCount, bool isGlobal, int globalTotal, const std::string& deck,
                 bool isMine);
    void OnClickSlot();

    // The rank backgrounds of rank 1, 2, 3 and any other rank.
    std::array<engine::Ref<engine::GameObject>, 4> _RankIconBgs;
    engine::Ref<gui::Label> _RankLabel;
    engine::Ref<gui::Sprite> _CountryFlag;
    engine::Ref<gui::Label> _UserNameLabel;
    engine::Ref<gui::Label> _HomeplateLabel;
    engine::Ref<TibSwitch> _TableSwitch;
    // The look of another player's row, the look of the player's own.
    std::array<engine::Ref<engine::GameObject>, 2> _TableObjects;

    bool _IsMine = false;
    std::string _UserName;
    long long _Homeplate = 0;
    int _Rank = 0;
    std::string _Country;
    std::optional<std::vector<std::string>> _Deck;
};
