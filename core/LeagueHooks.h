#pragma once

#include <functional>

#include "platform/Database.h"

// What core's session and database services tell the league and the mailbox, which sit on the
// floors above. The composition root sets them; an absent hook does nothing.
struct LeagueHooks {
    // The database was reached: the league's and the mailbox's references, in that order.
    static inline std::function<void(platform::DatabaseReference reference)> leagueReference;
    static inline std::function<void(platform::DatabaseReference reference)> messageReference;
    // A sign-in succeeded: the league writes the player's rank data.
    static inline std::function<void()> signedIn;
    // The player signed out: the league's local data is deleted.
    static inline std::function<void()> signedOut;
};
