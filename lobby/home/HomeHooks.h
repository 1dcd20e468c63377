#pragma once

#include <cstdint>
#include <functional>

// What the home page starts in other parts of the game that plug themselves in when they register:
// the homeplate reward slot, the daily check, the league's running state, the mailbox, the review
// prompt and the leaderboard. An absent hook does nothing, except where said.
struct HomeHooks {
    // The homeplate reward slot's fill.
    static inline std::function<void()> setHomeplateRewardInfo;
    // One landed homeplate for the slot; absent, the homeplate is added to the inventory and saved.
    static inline std::function<void()> increaseHomeplate;
    // The daily-check popup, accumulated and dimmed; it opens only while a day's check is due.
    static inline std::function<void()> openDailyCheck;
    // Whether a league that started at `startTime` (a date value) with grade `grade` still runs.
    static inline std::function<bool(std::int64_t startTime, int grade)> isLeagueRunning;
    static inline std::function<void()> getMessages;
    static inline std::function<void()> showReview;
    static inline std::function<void()> showLeaderboard;

    static void Reset() {
        setHomeplateRewardInfo = nullptr;
        increaseHomeplate = nullptr;
        openDailyCheck = nullptr;
        isLeagueRunning = nullptr;
        getMessages = nullptr;
        showReview = nullptr;
        showLeaderboard = nullptr;
    }
};
