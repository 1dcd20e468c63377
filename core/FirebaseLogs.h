#pragma once

// Names of the analytics events the client sends.
struct FirebaseLogs {
    static constexpr const char* PLAY_BALL_CLICK = "playball_click";
    static constexpr const char* PLAY_BALL_MATCH = "playball_match";
    static constexpr const char* PLAY_BALL_END = "playball_end";
    static constexpr const char* ADS_HOMEPLATE_2X = "ads_homeplate_2x";
};
