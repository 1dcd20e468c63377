#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "match/net/NetEnums.h"

namespace engine {
class GameObject;
}
namespace gui {
class Label;
class Sprite;
}  // namespace gui

// The count-and-score panel: ball, strike and out dots, both teams' runs, the inning with its
// half, and a mercy-rule warning mark per team. It shows the match manager's last play result
// and turn start; the run labels double as the running score while the field adds runs one by
// one.
class Scoreboard : public engine::Component {
public:
    // Full refresh from the last play result and turn start.
    void SetScoreBoard();
    // One more run on the batting side, never beyond the result's score.
    void AddScore();
    void SetMercyRule(bool enable, match::net::TeamType baseType);
    void OnClickHomeMercyRuleWaring();
    void OnClickAwayMercyRuleWaring();
    // The second out dot is shown.
    bool IsTwoOut() const;

    engine::Ref<gui::Label> _lbScoreHome;
    engine::Ref<gui::Label> _lbScoreAway;
    std::vector<engine::Ref<engine::GameObject>> _listGoDotBall;
    std::vector<engine::Ref<engine::GameObject>> _listGoDotStrike;
    std::vector<engine::Ref<engine::GameObject>> _listGoDotOut;
    engine::Ref<gui::Sprite> _sprInningUp;
    engine::Ref<gui::Sprite> _sprInningDown;
    engine::Ref<gui::Label> _lbInning;
    engine::Ref<gui::Sprite> _sprHomeMercyRuleWarning;
    engine::Ref<gui::Sprite> _sprAwayMercyRuleWarning;
};
