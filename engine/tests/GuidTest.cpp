/*
 * Checks that generated ids are well-formed version 4 GUIDs, stay distinct across threads and can
 * be repeated from a seed. Seeding through the static calls changes state shared by the process,
 * so the test that uses it also resets it.
 */
#include "engine/Guid.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Random.h"

using engine::Guid;

namespace {

void ExpectVersion4(const std::string& id) {
    EXPECT_TRUE(Guid::IsValid(id)) << id;
    // In the 8-4-4-4-12 layout index 14 opens the third group, which holds the version, and index
    // 19 opens the fourth, whose top two bits are 10, leaving 8, 9, a or b.
    EXPECT_EQ(id[14], '4') << id;
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
}

TEST(Guid, NewGuidIsVersion4LowerCaseHyphenated) {
    for (int i = 0; i < 200; ++i) ExpectVersion4(Guid::NewGuid());
}

TEST(Guid, ThreadsGetDistinctIds) {
    std::mutex mutex;
    std::set<std::string> ids;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            std::vector<std::string> mine;
            for (int i = 0; i < 500; ++i) mine.push_back(Guid::NewGuid());
            // Threads lock only to merge, so the generating itself can overlap. The set drops
            // duplicates, and a repeated id would leave fewer than 4 * 500.
            std::lock_guard lock(mutex);
            ids.insert(mine.begin(), mine.end());
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(ids.size(), 2000u);
}

TEST(Guid, SeededIdsRepeat) {
    engine::RandomGenerator a(9), b(9);
    std::string first = Guid::NewGuid(a);
    ExpectVersion4(first);
    EXPECT_EQ(Guid::NewGuid(b), first);
    EXPECT_NE(Guid::NewGuid(a), first);

    Guid::SeedForTests(5);
    std::string x = Guid::NewGuid();
    Guid::SeedForTests(5);
    EXPECT_EQ(Guid::NewGuid(), x);
    ExpectVersion4(x);
    Guid::ResetSeed();
    EXPECT_NE(Guid::NewGuid(), x);
}

TEST(Guid, IsValidRejectsOtherForms) {
    const char* bad[] = {"",
                         "0123456789abcdef0123456789abcdef",
                         "0123456-89ab-4def-8123-456789abcdef0",
                         "01234567-89AB-4DEF-8123-456789ABCDEF",
                         "01234567-89ab-4def-8123-456789abcdeg",
                         "{01234567-89ab-4def-8123-456789abcdef}"};
    for (const char* text : bad) EXPECT_FALSE(Guid::IsValid(text)) << text;
    EXPECT_TRUE(Guid::IsValid("01234567-89ab-4def-8123-456789abcdef"));
}

}  // namespace
