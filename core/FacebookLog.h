/*
 * Compile-time event names; the numbered ones sit in arrays, in ascending order of their two-digit
 * suffix.
 */
#pragma once

#include <array>

// Names of the social-network app events.
struct FacebookLog {
    // The index is one less than the number in the name: [0] ends in 01 and [4] in 05, so a
    // stadium number counted from 0 fits as it is.
    static constexpr std::array<const char*, 5> Content_Unlocked_Stadium = {
        "content_unlocked_stadium01", "content_unlocked_stadium02", "content_unlocked_stadium03",
        "content_unlocked_stadium04", "content_unlocked_stadium05"};
    static constexpr std::array<const char*, 7> Content_Unlocked_League = {
        "content_unlocked_league01", "content_unlocked_league02", "content_unlocked_league03",
        "content_unlocked_league04", "content_unlocked_league05", "content_unlocked_league06",
        "content_unlocked_league07"};
    static constexpr const char* Tutorial_Complete = "tutorial_complete";
    // Valid indexes run from 0 to 8.
    static constexpr std::array<const char*, 9> Upgrade_Purchased_Card = {
        "upgrade_purchased_card01", "upgrade_purchased_card02", "upgrade_purchased_card03",
        "upgrade_purchased_card04", "upgrade_purchased_card05", "upgrade_purchased_card06",
        "upgrade_purchased_card07", "upgrade_purchased_card08", "upgrade_purchased_card09"};
};
