#pragma once

#include <functional>

// How the lobby opens the two popups that wait for a match. The match layer owns those popups
// and sets these when it registers its templates; each opener creates its popup and registers it
// on the home page before returning. Left empty, the lobby opens nothing and starts no search.
struct LobbyMatchPopups {
    // The matchmaking popup: entry cost and reward shown, stadium picture, stadium table row;
    // accumulated and dimmed.
    static inline std::function<void(int stadiumCost, int apReward, int stadiumImageIndex,
                                     int stadiumStatIndex)>
        openMatch;
    // The friend-match popup, accumulated and dimmed; it starts its own search.
    static inline std::function<void()> openFriendMatch;
};
