#pragma once

// A returning player's data folder, written before launch with the game's own file classes: the
// preferences of a player who agreed to the terms and finished the tutorial, and the saved
// records as the game saves them. Records not named keep a new player's values.

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace journey {

struct PlayerFiles {
    struct Card {
        int copies = 1;
        int level = 1;
    };
    // Countable records by key ("COIN", "GEM", "HOMEPLATE", "Trophy", "HavePresetSlotCount"),
    // all as free amounts.
    std::map<std::string, int> goods;
    // Cards by code; a start-deck card not named keeps its one copy.
    std::map<std::string, Card> cards;
    // Use counters by key: how many uses are taken.
    std::map<std::string, int> tickets;
    // Text records by key ("USER_NAME", "PersonalRewardSlotItemId", "League_StartTime").
    std::map<std::string, std::string> texts;
    // The stored language code ("EN", "KO", ...); empty keeps the device's.
    std::string language;

    // Writes the files into `data`; "" when they are in place, else what could not be written.
    std::string Write(const std::filesystem::path& data) const;
    // For JourneyTest::Launch: writes the files and fails the test when they cannot be written.
    std::function<void(const std::filesystem::path&)> Prepare() const;
};

// A player who has just finished the tutorial, with a new player's records.
void FinishedTutorial(const std::filesystem::path& data);

}  // namespace journey
