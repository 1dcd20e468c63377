#pragma once

// A returning player's data folder, written before launch with the game's own file classes: the
// preferences of a player who agreed to the terms and finished the tutorial, and the saved
// records (coins, gems, trophies, card copies and levels) as the game saves them.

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
    // Countable records by key ("COIN", "GEM", "Trophy", "HavePresetSlotCount"), all free.
    std::map<std::string, int> goods;
    // Cards by code; a start-deck card not named keeps its one copy.
    std::map<std::string, Card> cards;

    // Writes the files into `data`; "" when they are in place, else what could not be written.
    std::string Write(const std::filesystem::path& data) const;
    // For JourneyTest::Launch: writes the files and fails the test when they cannot be written.
    std::function<void(const std::filesystem::path&)> Prepare() const;
};

// A player who has just finished the tutorial, with a new player's records.
void FinishedTutorial(const std::filesystem::path& data);

}  // namespace journey
