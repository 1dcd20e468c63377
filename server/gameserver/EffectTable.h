#pragma once

#include <map>
#include <string>

#include "match/net/NetEnums.h"

namespace gameserver {

// When a card may be played, beyond its cost and the instant limit.
enum class CardCondition {
    None,
    RunnerWithNextBaseFree,  // a steal: some runner can advance
    DoublePlay,              // a runner on first and fewer than two outs
    AnyRunner,               // a pick-off or pitch-out
};

// What a card does when it fires: one outcome, or a roulette between two (the first when Dice <= PF1Rate).
// STRIKE and BALL mean "one more strike" and "one more ball"; the result then takes its name from the
// count (TWO_STRIKE, STRIKE_OUT, THREE_BALL, FULL_COUNT, FOUR_BALL).
struct CardEffect {
    match::net::PitchingResultType First = match::net::PitchingResultType::NONE;
    match::net::PitchingResultType Second = match::net::PitchingResultType::NONE;  // NONE: one outcome
    CardCondition Condition = CardCondition::None;
    bool Basic = false;  // the fixed cards: never fire

    bool HasTwoOutcomes() const { return Second != match::net::PitchingResultType::NONE; }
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

// The table for every script of the built-in card table.
const EffectTable& BuiltinEffectTable();

}  // namespace gameserver
