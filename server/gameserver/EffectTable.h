#pragma once

#include <map>
#include <string>
#include <vector>

#include "match/net/NetEnums.h"

namespace gameserver {

// What happens on the field: each move has one pitching result and one way of moving the runners
// (the table kMoveRules in MatchState.cpp). Strike and Ball add to the count and take their name from it.
enum class Move {
    None,
    Strike,      // one more strike: STRIKE, TWO_STRIKE or STRIKE_OUT by the count
    Ball,        // one more ball: BALL, THREE_BALL, FULL_COUNT or FOUR_BALL by the count
    PlainPitch,  // a pitch without a card: Strike or Ball by chance
    StrikeOut,   // at once, whatever the count
    FlyOut,      // the batter is out, the runners hold
    GroundOut,   // the batter is out at first, every runner moves up one base
    Single,
    HitAndRun,
    Double,
    Triple,
    HomeRun,
    Bunt,  // the batter is out at first, every runner moves up one base
    DoublePlay,
    IntentionalWalk,
    DeadBall,
    Steal,     // the lead runner with a free base ahead takes it
    StealAll,  // every runner moves up one base
    PickOff,   // the lead runner is out
    PickOffFail,
    PitchOut,         // the running runner is out
    PitchOutFail,     // the pitch-out meets no runner: the pitch is wasted, nothing moves
    PitchOutAgainst,  // PitchOut when the opponent played a running card, else PitchOutFail
    WildPitch,        // every runner moves up one base; a Ball when the bases are empty
};

// When a card may be played, beyond its cost and the instant limit.
enum class CardCondition {
    None,
    RunnerWithNextBaseFree,  // a steal: some runner can advance
    DoublePlay,              // a runner on first and fewer than two outs
    AnyRunner,               // a pick-off, pitch-out, hit and run or wild pitch
    RunnerUnderTwoOuts,      // a sacrifice bunt
    TwoStrikes,              // the finishing pitch
};

// One side's outcome of a fired card: one move, or a roulette between two (the first when Dice <= PF1Rate).
struct Outcomes {
    Move First = Move::None;
    Move Second = Move::None;
    bool HasTwo() const { return Second != Move::None; }
};

// What a card script does when its card fires. Cards for both roles act by the role of whoever plays them.
struct CardEffect {
    Outcomes Batting;
    Outcomes Pitching;
    CardCondition Condition = CardCondition::None;
    bool Basic = false;    // the fixed cards: never fire
    bool Running = false;  // a pitch-out catches this card's runner

    const Outcomes& For(bool batting) const { return batting ? Batting : Pitching; }
};

// Every card script of the card table with what it does.
class EffectTable {
public:
    void Add(const std::string& script, CardEffect effect) { effects_[script] = effect; }
    const CardEffect* Find(const std::string& script) const;
    const std::map<std::string, CardEffect>& All() const { return effects_; }

private:
    std::map<std::string, CardEffect> effects_;
};

// The table for every script of the packaged card table (assets/tables/card_scripts.txt).
const EffectTable& BuiltinEffectTable();

}  // namespace gameserver
