/*
 * Chooses the away template when both flags agree: an opponent facing a local home side gets away.
 */
#include "field/ObjectPoolManager.h"

#include "field/FieldMatch.h"

const std::string& ObjectPoolManager::Pick(const std::string& away, const std::string& home,
                                           bool mine) const {
    bool mineIsAway = FieldMatch::IsLocalAway();
    return (mine == mineIsAway) ? away : home;
}
