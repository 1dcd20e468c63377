#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Singleton.h"
#include "engine/bt/BehaviorTree.h"
#include "match/net/NetEnums.h"

// The play director: one behaviour tree per kind of play, started when the match asks for the
// animation of a play result. The trees are packaged files loaded when the director is created;
// a file that is refused leaves its kind without a tree, and asking for that kind ends the play
// at once instead of leaving the match waiting.
class BTPlayManager : public engine::Singleton<BTPlayManager> {
public:
    enum class BT_TYPE {
        BT_NONE = 0,
        BT_THROW_STRIKE = 1,
        BT_THROW_BALL = 2,
        BT_HIT = 3,
        BT_DOUBLE_HIT = 4,
        BT_TRIPLE_HIT = 5,
        BT_HOMERUN = 6,
        BT_STEAL = 7,
        BT_FLY_OUT = 8,
        BT_DOUBLE_PLAY = 9,
        BT_PICK_OFF = 10,
        BT_PITCH_OUT = 11,
        BT_BUNT = 12,
        BT_WILD_PITCH = 13,
        BT_PICK_OFF_FAIL = 14,
        BT_PITCH_OUT_FAIL = 15,
        BT_PITCH_BEAN_BALL = 16,
    };
    static constexpr int kTreeCount = 17;
    static constexpr const char* kTypeNames[kTreeCount] = {
        "BT_NONE",           "BT_THROW_STRIKE",   "BT_THROW_BALL", "BT_HIT",        "BT_DOUBLE_HIT",
        "BT_TRIPLE_HIT",     "BT_HOMERUN",        "BT_STEAL",      "BT_FLY_OUT",    "BT_DOUBLE_PLAY",
        "BT_PICK_OFF",       "BT_PITCH_OUT",      "BT_BUNT",       "BT_WILD_PITCH", "BT_PICK_OFF_FAIL",
        "BT_PITCH_OUT_FAIL", "BT_PITCH_BEAN_BALL"};
    // The packaged file of a kind's tree ("trees/field/BT_HIT.json").
    static std::string TreeFile(BT_TYPE type);
    // The tree kind that shows a play result; values outside the known results show BT_NONE.
    static BT_TYPE TypeOf(match::net::PitchingResultType result);

    void Awake() override;

    // Starts the kind's tree from its root. A play still running is finished first (FinishPlay),
    // so that two plays never drive the actors at once.
    void PlayBT(BT_TYPE btType);
    // Stops a play tree still running and, when that play has not reached its end-of-play step,
    // runs the step now (the match's end of the play: the next turn, a change of side's ground and
    // players), so that no play is left without it. The match calls it when the next turn starts.
    void FinishPlay();
    // The end-of-play step of the running play, reached by its tree.
    static void EndPlay();
    BT_TYPE CurrentBtType() const { return _currentBtType; }
    // The kind's tree, or null when its file was refused.
    bt::BehaviorTree* Tree(BT_TYPE type) const;

private:
    void StopTrees(const char* why);

    std::vector<engine::Ref<bt::BehaviorTree>> _listBT;
    BT_TYPE _currentBtType = BT_TYPE::BT_NONE;
    // A play was started and has not had its end-of-play step yet.
    bool _endPending = false;
};
