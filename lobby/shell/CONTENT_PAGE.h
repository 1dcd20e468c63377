#pragma once

// The lobby's pages, by their place in the shell's page list. Nothing opens LIVE, SOCIAL or
// LEVEL_REWARD; the back key still knows them.
enum class CONTENT_PAGE {
    HOME = 0,
    CARD = 1,
    SHOP = 2,
    PLAY = 3,
    LEAGUE = 4,
    LIVE = 5,
    SOCIAL = 6,
    LEVEL_REWARD = 7
};
