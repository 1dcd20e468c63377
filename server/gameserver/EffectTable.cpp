/*
 * Maps each card script name to the moves it can lead to, the condition it needs and two flags.
 * The table is built on first use and then shared read-only, and callers look scripts up by exact
 * name through Find.
 */
#include "server/gameserver/EffectTable.h"

namespace gameserver {

// Null for an unknown script, which callers must check. Pointers from the built-in table stay
// valid, as it is never changed after it is built.
const CardEffect* EffectTable::Find(const std::string& script) const {
    auto it = effects_.find(script);
    return it == effects_.end() ? nullptr : &it->second;
}

const EffectTable& BuiltinEffectTable() {
    static const EffectTable table = [] {
        using M = Move;
        using C = CardCondition;
        EffectTable t;
        // The same move whichever side plays the card. The helpers differ only in how they fill
        // the two outcome lists, batting first and pitching second.
        auto one = [&](const char* script, Move move, C condition = C::None, bool running = false) {
            t.Add(script, CardEffect{{move}, {move}, condition, false, running});
        };
        // The order matters: in each call below the first move is the bad result for the card's
        // player and the second the good one.
        auto two = [&](const char* script, Move first, Move second, C condition = C::None) {
            t.Add(script, CardEffect{{first, second}, {first, second}, condition, false, false});
        };
        auto both = [&](const char* script, Outcomes batting, Outcomes pitching, C condition = C::None,
                        bool running = false) {
            t.Add(script, CardEffect{batting, pitching, condition, false, running});
        };
        // The basic cards have no moves on either side and are the only rows with the fourth value
        // true.
        t.Add("BASIC_PITCH", CardEffect{{}, {}, C::None, true, false});
        t.Add("BASIC_TAKE", CardEffect{{}, {}, C::None, true, false});
        // Batter's cards.
        one("BAT_SINGLE", M::Single);
        one("BAT_CONTACT", M::Single);
        one("BAT_DOUBLE", M::Double);
        one("BAT_TRIPLE", M::Triple);
        one("BAT_HOMERUN", M::HomeRun);
        // Bunt, steal and hit-and-run are the only single-move cards that set the running flag.
        one("BAT_BUNT", M::Bunt, C::RunnerUnderTwoOuts, true);
        one("BAT_STEAL", M::Steal, C::RunnerWithNextBaseFree, true);
        one("BAT_HIT_AND_RUN", M::HitAndRun, C::AnyRunner, true);
        one("BAT_TAKE_BALL", M::Ball);
        one("BAT_DRAW_WILD_PITCH", M::WildPitch, C::AnyRunner);
        two("BAT_ROULETTE_STRIKE_HOMERUN", M::Strike, M::HomeRun);
        two("BAT_ROULETTE_OUT_HOMERUN", M::FlyOut, M::HomeRun);
        two("BAT_ROULETTE_OUT_DOUBLE", M::FlyOut, M::Double);
        // Pitcher's cards.
        one("PIT_STRIKE", M::Strike);
        one("PIT_FLY_OUT", M::FlyOut);
        one("PIT_GROUND_OUT", M::GroundOut);
        one("PIT_WINNING_SHOT", M::StrikeOut, C::TwoStrikes);
        // Two separate enums share this name: the first is the resulting move, the second the
        // condition for it.
        one("PIT_DOUBLE_PLAY", M::DoublePlay, C::DoublePlay);
        one("PIT_PITCH_OUT", M::PitchOutAgainst, C::AnyRunner);
        one("PIT_BEAN_BALL", M::DeadBall);
        one("PIT_INTENTIONAL_WALK", M::IntentionalWalk);
        two("PIT_ROULETTE_BALL_STRIKE", M::Ball, M::Strike);
        two("PIT_ROULETTE_BALL_STRIKEOUT", M::Ball, M::StrikeOut);
        two("PIT_ROULETTE_WILD_STRIKEOUT", M::WildPitch, M::StrikeOut);
        two("PIT_ROULETTE_PICK_OFF", M::PickOffFail, M::PickOff, C::AnyRunner);
        // Either side's.
        both("ALL_RUNNER_GAMBLE", {M::PickOff, M::StealAll}, {M::PickOffFail, M::PickOff},
             C::RunnerWithNextBaseFree, true);
        both("ALL_PRESSURE", {M::Single}, {M::Strike});
        // The lists are mirrored so that the second move favors whoever played the card: a home
        // run when batting, a strikeout when pitching.
        both("ALL_ROULETTE", {M::StrikeOut, M::HomeRun}, {M::HomeRun, M::StrikeOut});
        both("ALL_CANCEL", {M::PlainPitch}, {M::PlainPitch});
        both("ALL_FOCUS", {M::Ball}, {M::Strike});
        // Same row as ALL_CANCEL, so whatever sets the two apart cannot come from this table.
        both("ALL_MOMENTUM", {M::PlainPitch}, {M::PlainPitch});
        return t;
    }();
    return table;
}

}  // namespace gameserver
