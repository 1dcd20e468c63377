/*
 * Checks that a listener receives the level and text of each message in the order logged, and
 * nothing more once RemoveListener is given the id that AddListener returned.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Log;
using engine::LogLevel;

TEST(Log, ListenersReceiveEveryLevelUntilRemoved) {
    std::vector<std::pair<LogLevel, std::string>> seen;
    int id = Log::AddListener([&](LogLevel level, const std::string& text) { seen.emplace_back(level, text); });
    Log::Error("e");
    Log::Warning("w");
    Log::Info("i");
    Log::RemoveListener(id);
    Log::Info("after");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(LogLevel::Error, std::string("e")));
    EXPECT_EQ(seen[1], std::make_pair(LogLevel::Warning, std::string("w")));
    EXPECT_EQ(seen[2], std::make_pair(LogLevel::Info, std::string("i")));
}
