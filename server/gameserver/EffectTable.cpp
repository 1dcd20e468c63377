#include "server/gameserver/EffectTable.h"

namespace gameserver {

using match::net::PitchingResultType;

const CardEffect* EffectTable::Find(const std::string& script) const {
    auto it = effects_.find(script);
    return it == effects_.end() ? nullptr : &it->second;
}

const EffectTable& BuiltinEffectTable() {
    static const EffectTable table = [] {
        using P = PitchingResultType;
        using C = CardCondition;
        EffectTable t;
        t.Add("FastBall", {P::NONE, P::NONE, C::None, true});
        t.Add("Waiting", {P::NONE, P::NONE, C::None, true});
        // Pitcher's cards.
        t.Add("MaxPitch", {P::STRIKE, P::NONE, C::None, false});
        t.Add("CurveBall", {P::STRIKE, P::NONE, C::None, false});
        t.Add("Slider", {P::STRIKE, P::OUT, C::None, false});
        t.Add("WinningShot", {P::STRIKE_OUT, P::NONE, C::None, false});
        t.Add("FairyPitta", {P::OUT, P::NONE, C::None, false});
        t.Add("BeanBall", {P::STRIKE_OUT, P::DEAD_BALL, C::None, false});
        t.Add("ForkBall", {P::STRIKE_OUT, P::WILD_PITCH, C::None, false});
        t.Add("DoublePlay", {P::DOUBLE_PLAY, P::NONE, C::DoublePlay, false});
        t.Add("PitchOut", {P::PITCH_OUT, P::PITCH_OUT_FAIL, C::AnyRunner, false});
        t.Add("PickOff", {P::PICK_OFF, P::PICK_OFF_FAIL, C::AnyRunner, false});
        t.Add("IntentionalWalk", {P::INTENTIONAL_WALK, P::NONE, C::None, false});
        // Batter's cards.
        t.Add("Hit", {P::HIT, P::NONE, C::None, false});
        t.Add("Contact", {P::HIT, P::OUT, C::None, false});
        t.Add("DoubleHit", {P::DOUBLE_HIT, P::NONE, C::None, false});
        t.Add("Chaser", {P::DOUBLE_HIT, P::OUT, C::None, false});
        t.Add("TripleHit", {P::TRIPLE_HIT, P::OUT, C::None, false});
        t.Add("HomeRun", {P::HOMERUN, P::NONE, C::None, false});
        t.Add("Sudden", {P::HIT, P::HOMERUN, C::None, false});
        t.Add("GuessHitting", {P::DOUBLE_HIT, P::HOMERUN, C::None, false});
        t.Add("StealBase", {P::STEAL_BASE, P::NONE, C::RunnerWithNextBaseFree, false});
        t.Add("Adventurer", {P::HIT_RUN, P::NONE, C::RunnerWithNextBaseFree, false});
        t.Add("Bunt", {P::SACRIFICE_BUNT, P::NONE, C::AnyRunner, false});
        t.Add("Offensive", {P::BALL, P::NONE, C::None, false});
        t.Add("Eye", {P::FOUR_BALL, P::BALL, C::None, false});
        // Either side's.
        t.Add("RussianRoulette", {P::HOMERUN, P::STRIKE_OUT, C::None, false});
        return t;
    }();
    return table;
}

}  // namespace gameserver
