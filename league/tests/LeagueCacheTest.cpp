/*
 * Exercises the league's SQLite cache on a real file: tables are made first, rows go in through
 * the manager's typed writes and come back through the Selects helper. Each test gets its own
 * temporary folder, so no rows carry over between tests. Together they cover awkward values,
 * reopening, JSON wrappers, damaged files and use from two threads.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "league/CountryUserData.h"
#include "league/GlobalUserData.h"
#include "league/GlobalUserDatas.h"
#include "league/LeagueUserData_Competitor.h"
#include "league/LeagueUserData_SingleLeagueCompetitor.h"
#include "league/SQLManager.h"
#include "league/SQLManagerExtenstion.h"
#include "league/UserName.h"
#include "league/UserNames.h"

namespace {

class LeagueCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "diamond-cache-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the buffer it is given, so the string must
        // be writable and holds the real folder name afterwards.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        folder = pattern;
        path = (folder / "league_cache.db").string();
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, so cleaning up cannot
        // break a test.
        std::filesystem::remove_all(folder, ec);
    }
    // A failed ASSERT ends only this helper; the calling test is marked as failed but carries on.
    void CreateAll(SQLManager& cache) {
        ASSERT_TRUE(cache.CreateTable<LeagueUserData_Competitor>());
        ASSERT_TRUE(cache.CreateTable<UserName>());
        ASSERT_TRUE(cache.CreateTable<LeagueUserData_SingleLeagueCompetitor>());
        ASSERT_TRUE(cache.CreateTable<GlobalUserData>());
        ASSERT_TRUE(cache.CreateTable<CountryUserData>());
    }
    std::filesystem::path folder;
    std::string path;
};

// What other players write reaches the cache as values only and comes back unchanged.
TEST_F(LeagueCacheTest, HostileAndUnicodeValuesRoundTripAsBoundValues) {
    SQLManager cache(path);
    CreateAll(cache);
    // Covers quotes, SQL fragments, multibyte text, an embedded null and an empty name. The
    // explicit length of 8 keeps the bytes after the null; without it the string would stop at
    // "nul".
    const std::vector<std::string> names = {
        "O'Brien",  "x'); DROP TABLE UserName;--", "\"; DELETE FROM \"GlobalUserData",
        "김야구 ⚾", std::string("nul\0byte", 8),   ""};
    std::vector<LeagueUserData_Competitor> rows;
    // The suffix gives even the empty name a usable id, and the homeplates run from -2 to 3, so
    // negative, zero and positive numbers are all stored. A name with a double quote makes the
    // deck text invalid JSON, which must still come back byte for byte.
    for (std::size_t i = 0; i < names.size(); ++i)
        rows.emplace_back(names[i] + "#id", names[i], static_cast<int>(i) - 2, "-8585789284854775808",
                          static_cast<int>(i), "kr", "{\"_Deck\":[\"" + names[i] + "\"]}");
    ASSERT_TRUE(cache.Replace(rows));
    std::vector<UserName> ids;
    for (const auto& n : names) ids.emplace_back(n);
    ASSERT_TRUE(cache.Replace(ids));

    // The extra argument the node-read step passes has no parameter to go to.
    auto back = SQLManagerExtenstion::Selects<LeagueUserData_Competitor>(cache, "UserName");
    ASSERT_EQ(back.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        back[i].SelectedDataInit();
        EXPECT_EQ(back[i]._UserId, rows[i].UserId);
        EXPECT_EQ(back[i]._UserName, rows[i].UserName);
        EXPECT_EQ(back[i]._Homeplate, rows[i].Homeplate);
        EXPECT_EQ(back[i]._NowReague, rows[i].NowReague);
        EXPECT_EQ(back[i]._Deck, rows[i].Deck);
        EXPECT_EQ(back[i]._LastConnectedData, rows[i].LastConnectedData);
    }
    auto idsBack = SQLManagerExtenstion::Selects<UserName>(cache, "UserName");
    ASSERT_EQ(idsBack.size(), names.size());
    // Compares by position, so the rows must also come back in the order they were written.
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(idsBack[i]._UserName, names[i]);
}

TEST_F(LeagueCacheTest, TablesSurviveReopeningAndEmptyingLeavesAnEmptyTable) {
    {
        // The inner scope destroys the first manager before the second opens the same path, so the
        // rows read below have to come from the file.
        SQLManager cache(path);
        CreateAll(cache);
        ASSERT_TRUE(cache.InsertAll(std::vector<GlobalUserData>{{"a", -3}, {"b", INT32_MAX}}));
        ASSERT_TRUE(cache.Insert(CountryUserData("a", -3)));
    }
    SQLManager cache(path);
    CreateAll(cache);  // making the tables again keeps their rows
    auto global = SQLManagerExtenstion::Selects<GlobalUserData>(cache);
    ASSERT_EQ(global.size(), 2u);
    EXPECT_EQ(global[0]._Id, "a");
    EXPECT_EQ(global[0]._StartHomeplateCount, -3);
    EXPECT_EQ(global[1]._StartHomeplateCount, INT32_MAX);
    EXPECT_EQ(SQLManagerExtenstion::Selects<CountryUserData>(cache).size(), 1u);

    ASSERT_TRUE(SQLManagerExtenstion::DropTable<GlobalUserData>(cache));
    // Selecting from a dropped table must give an empty list, just as an existing table without
    // rows does after the next two steps.
    EXPECT_TRUE(SQLManagerExtenstion::Selects<GlobalUserData>(cache).empty());
    ASSERT_TRUE(cache.CreateTable<GlobalUserData>());
    ASSERT_TRUE(cache.Replace(std::vector<GlobalUserData>{}));
    EXPECT_TRUE(SQLManagerExtenstion::Selects<GlobalUserData>(cache).empty());
    // Neither an ordinary reopening nor a dropped table counts as a rebuild.
    EXPECT_FALSE(cache.TakeRebuilt());
}

// The two wrapper records carry a table's rows as one JSON document each.
TEST_F(LeagueCacheTest, TheWrapperRecordsCarryTheIdsAndTheBaselinesAsJson) {
    SQLManager cache(path);
    CreateAll(cache);
    ASSERT_TRUE(cache.Replace(std::vector<UserName>{UserName("u1"), UserName("0_0Editor")}));
    ASSERT_TRUE(cache.Replace(std::vector<GlobalUserData>{{"u1", 12}, {"u2", -1}}));

    UserNames ids;
    for (const auto& row : SQLManagerExtenstion::Selects<UserName>(cache))
        ids._UserNames.push_back(row._UserName);
    // Comparing the exact text pins the member names, their order and the absence of spaces, not
    // just the values.
    EXPECT_EQ(engine::json::Write(ids), R"({"_UserNames":["u1","0_0Editor"]})");
    GlobalUserDatas baselines(SQLManagerExtenstion::Selects<GlobalUserData>(cache));
    const std::string text = engine::json::Write(baselines);
    EXPECT_EQ(text,
              R"({"_List":[{"_Id":"u1","_StartHomeplateCount":12},{"_Id":"u2","_StartHomeplateCount":-1}]})");

    // Reads back the very text written above, so the writer and the reader are checked against
    // each other, a negative baseline included.
    GlobalUserDatas back;
    ASSERT_TRUE(engine::json::Read(text, back));
    ASSERT_EQ(back._List.size(), 2u);
    EXPECT_EQ(back._List[1]._Id, "u2");
    EXPECT_EQ(back._List[1]._StartHomeplateCount, -1);
    UserNames idsBack;
    ASSERT_TRUE(engine::json::Read(R"({"_UserNames":["a"]})", idsBack));
    EXPECT_EQ(idsBack._UserNames, (std::vector<std::string>{"a"}));
}

TEST_F(LeagueCacheTest, ADamagedFileIsSetAsideAndTheCacheStartsEmpty) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string header = "SQLite format 3";
    // The literal's own terminating null is not copied into the string, so it is added by hand to
    // complete the 16-byte SQLite header. The second case therefore begins like a real database
    // and breaks only after that.
    header.push_back('\0');
    const Case cases[] = {
        {"not a database", std::string(4096, 'x')},
        {"a torn header", header + std::string(200, '\x7f')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        // Clears what the previous case set aside, so the file found below must come from this
        // case.
        std::filesystem::remove(path + ".corrupt");
        {
            // The block closes the stream, and so flushes the bytes, before the manager opens the
            // file.
            std::ofstream out(path, std::ios::binary);
            out << c.bytes;
        }
        SQLManager cache(path);
        CreateAll(cache);
        // Asking takes the mark away, which is why the same call answers false on the next line.
        EXPECT_TRUE(cache.TakeRebuilt());
        EXPECT_FALSE(cache.TakeRebuilt());  // told once
        EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
        EXPECT_NE(cache.LastError().find("moved aside"), std::string::npos) << cache.LastError();
        // Usable at once: every table is there and empty, and writes work.
        EXPECT_TRUE(SQLManagerExtenstion::Selects<UserName>(cache).empty());
        ASSERT_TRUE(cache.Replace(std::vector<UserName>{UserName("g-1")}));
        EXPECT_EQ(SQLManagerExtenstion::Selects<UserName>(cache).size(), 1u);
    }
}

// The database set-up makes the tables on its worker thread while the main thread already
// writes; the lock keeps both whole.
TEST_F(LeagueCacheTest, CreationOnAWorkerThreadAndMainThreadWritesDoNotOverlap) {
    SQLManager cache(path);
    ASSERT_TRUE(cache.CreateTable<UserName>());
    // Assertions stay on the main thread; the worker only creates tables, one of them new to the
    // file, while rows are being replaced in another.
    std::thread worker([&] {
        for (int i = 0; i < 20; ++i) {
            cache.CreateTable<LeagueUserData_Competitor>();
            cache.CreateTable<GlobalUserData>();
        }
    });
    // EXPECT and not ASSERT, since returning early would destroy a thread that has not been
    // joined, which ends the program.
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(cache.Replace(std::vector<UserName>{UserName("a"), UserName("b")}));
    worker.join();
    // Twenty replacements with the same two ids must leave two rows, not forty.
    EXPECT_EQ(SQLManagerExtenstion::Selects<UserName>(cache).size(), 2u);
}

}  // namespace
