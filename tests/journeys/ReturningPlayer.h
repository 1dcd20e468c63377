#pragma once

// A returning player's data folder, written before launch with the game's own file classes: the
// preferences of a player who agreed to the terms and finished the tutorial, and saved records as
// the game saves them. Records not named keep a new player's values.

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/drive/Driver.h"

namespace journey {

struct ReturningPlayer {
    // Countable records by key ("COIN", "GEM", "HOMEPLATE", "Trophy"), all as free amounts.
    std::map<std::string, int> goods;
    // Use counters by key: how many uses are taken.
    std::map<std::string, int> tickets;
    // Text records by key ("USER_NAME", "PersonalRewardSlotItemId").
    std::map<std::string, std::string> texts;
    // The stored language code ("EN", "KO", ...); empty keeps the device's.
    std::string language;

    // Writes the files into `data`; "" when they are in place, else what could not be written.
    std::string Write(const std::filesystem::path& data) const;
    // For JourneyTest::Launch: writes the files and fails the test when they cannot be written.
    std::function<void(const std::filesystem::path&)> Prepare() const;
};

// What such a player meets first on a new day: the daily check, which opens by itself; closed
// without claiming.
drive::Result CloseTheDailyCheck(drive::Driver& driver);

}  // namespace journey
