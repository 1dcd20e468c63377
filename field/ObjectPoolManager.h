#pragma once

#include <string>

#include "engine/Singleton.h"

// The actor templates of the match field in a home and an away version, handed out as the local
// player's (mine) or the opponent's (other) by the local side. Every actor is a fresh copy.
class ObjectPoolManager : public engine::Singleton<ObjectPoolManager> {
public:
    // Template resource names, in pairs (away, home).
    struct Templates {
        std::string runnerAway = "NewRunner_Away", runnerHome = "NewRunner_Home";
        std::string pitcherAway = "NewPitcher_Away", pitcherHome = "NewPitcher_Home";
        std::string hitterAway = "NewHitter_Away", hitterHome = "NewHitter_Home";
        std::string catcherAway = "NewCatcher_Away", catcherHome = "NewCatcher_Home";
        std::string fielderAway = "NewFielder_Away", fielderHome = "NewFielder_Home";
    };
    ObjectPoolManager() = default;
    explicit ObjectPoolManager(Templates t) : t_(std::move(t)) {}

    // Mine is the away version only in a live match where the local side is AWAY.
    const std::string& GoRunnerMine() const { return Pick(t_.runnerAway, t_.runnerHome, true); }
    const std::string& GoPitcherMine() const { return Pick(t_.pitcherAway, t_.pitcherHome, true); }
    const std::string& GoHitterMine() const { return Pick(t_.hitterAway, t_.hitterHome, true); }
    const std::string& GoCatcherMine() const { return Pick(t_.catcherAway, t_.catcherHome, true); }
    const std::string& GoFielderMine() const { return Pick(t_.fielderAway, t_.fielderHome, true); }
    const std::string& GoRunnerOther() const { return Pick(t_.runnerAway, t_.runnerHome, false); }
    const std::string& GoPitcherOther() const { return Pick(t_.pitcherAway, t_.pitcherHome, false); }
    const std::string& GoHitterOther() const { return Pick(t_.hitterAway, t_.hitterHome, false); }
    const std::string& GoCatcherOther() const { return Pick(t_.catcherAway, t_.catcherHome, false); }
    const std::string& GoFielderOther() const { return Pick(t_.fielderAway, t_.fielderHome, false); }

private:
    const std::string& Pick(const std::string& away, const std::string& home, bool mine) const;
    Templates t_;
};
