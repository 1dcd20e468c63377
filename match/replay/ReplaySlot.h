#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "match/replay/ReplayInfo.h"

namespace engine {
class GameObject;
}
namespace gui {
class Grid;
class Label;
class Texture;
}  // namespace gui
class ReplaySlotCard;
class TibSpriteChanger;
class TibTimer;

// One row of the replay list: both teams' names, flags and levels, how long ago the match was
// stored and both decks as small cards.
class ReplaySlot : public engine::Component {
public:
    // Cards every deck holds, left off the row.
    static constexpr const char* kHiddenCards[] = {"CARD_FASTBALL", "CARD_WAITING"};
    static constexpr const char* kReadError = "Replay_Error_001";

    void SetInfo(const ReplayInfo& replayInfo);
    void GenerateTacticCard();
    // A tap on the row: the sound, then the row's replay is read and played.
    void OnClickReplay();
    // Reads a replay document: its "replay" member is stored for playback and the lobby goes to
    // the replay. Without that member nothing happens; a member that does not read as a replay
    // is refused with a log line and an alert, and nothing is stored. True when stored.
    static bool ProcessReplay(const engine::json::Json& data);

    const ReplayInfo& Info() const { return _replayInfo; }

    engine::Ref<gui::Label> _lbTeamNameHome;
    engine::Ref<gui::Label> _lbTeamNameAway;
    engine::Ref<gui::Label> _lbLvHome;
    engine::Ref<gui::Label> _lbLvAway;
    engine::Ref<TibSpriteChanger> _sprChangerLvHome;
    engine::Ref<TibSpriteChanger> _sprChangerLvAway;
    engine::Ref<gui::Grid> _gridHomeCards;
    engine::Ref<gui::Grid> _gridAwayCards;
    // Builds one card view under a grid.
    std::string _goCardSlot = "ReplaySlotCard";
    engine::Ref<TibTimer> _pastTimer;
    // Flags: the packaged texture of the country code in lower case.
    engine::Ref<gui::Texture> _sprCountryHome;
    engine::Ref<gui::Texture> _sprCountryAway;

private:
    ReplayInfo _replayInfo;
};
