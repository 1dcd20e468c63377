/*
 * Checks either player's card for a roulette, counting it only when its effect was activated.
 */
#include "match/net/SCPlayResult.h"

namespace match::net {

bool SCPlayResult::IsActiveRoulette() const {
    if (MyUseTacticCard.IsActivateEffect && MyUseTacticCard.IsRoulette()) return true;
    return OpponentUseTacticCard.IsActivateEffect && OpponentUseTacticCard.IsRoulette();
}

}  // namespace match::net
