/*
 * Checks how JsonTree, a JSON document addressed by key paths, handles writes, merges, removals
 * and storage. The first two tests use a tree without a file; the others give it one in a TempDir
 * to check reloading, seeding, damaged contents and failed writes. A second tree on the same file
 * plays the part of a restart.
 */
#include "server/backend/JsonTree.h"

#include "TempDir.h"
#include "engine/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>

using backend::JsonTree;
using nlohmann::json;

TEST(JsonTree, NullsAndEmptyNodesDisappearAsTheDatabaseDoes) {
    JsonTree tree;
    // Only x is kept: a null or an empty object counts as absent when it is written.
    ASSERT_TRUE(tree.Set({"a", "b"}, {{"x", 1}, {"gone", nullptr}, {"empty", json::object()}}));
    EXPECT_EQ(tree.Get({"a"}), json({{"b", {{"x", 1}}}}));
    ASSERT_TRUE(tree.Set({"a", "b", "x"}, nullptr));
    EXPECT_EQ(tree.Get({}), json::object());  // the emptied parents went too
    EXPECT_TRUE(tree.Get({"missing", "deeper"}).is_null());
}

TEST(JsonTree, UpdateWritesEachChildPathAndLeavesTheRest) {
    JsonTree tree;
    ASSERT_TRUE(tree.Set({"u"}, {{"keep", 1}, {"drop", 2}, {"n", {{"deep", 3}}}}));
    // The paths are relative to "u": the null deletes drop, n/deep goes from 3 to 4 and new is
    // added, while keep is not named and stays.
    ASSERT_TRUE(tree.Update({"u"}, {{{"drop"}, nullptr}, {{"n", "deep"}, 4}, {{"new"}, "x"}}));
    EXPECT_EQ(tree.Get({"u"}), json({{"keep", 1}, {"n", {{"deep", 4}}}, {"new", "x"}}));
    ASSERT_TRUE(tree.Remove({"u", "n"}));
    EXPECT_FALSE(tree.Get({"u"}).contains("n"));
    // A write below a plain value replaces it with an object.
    ASSERT_TRUE(tree.Set({"u", "keep", "inner"}, true));
    EXPECT_EQ(tree.Get({"u", "keep"}), json({{"inner", true}}));
}

TEST(JsonTree, ChangesSurviveARestartAndTheSeedFillsOnlyWhatIsMissing) {
    TempDir dir;
    std::string file = dir.File("database.json");
    {
        // This tree is gone before the next one opens the file, so what the second one finds can
        // only come from disk.
        JsonTree tree(file);
        ASSERT_TRUE(tree.Load());
        ASSERT_TRUE(tree.Set({"ServerStatus", "AOS_DIST_VERSION"}, "1.4.0"));
        ASSERT_TRUE(tree.Set({"LeagueUserDatas", "g1"}, {{"_Homeplate", 5}}));
    }
    JsonTree tree(file);
    ASSERT_TRUE(tree.Load());
    json seed = {{"ServerStatus", {{"AOS_DIST_VERSION", "1.4.1"}}}, {"Messages", {{"g1", {{"m", 1}}}}}};
    // With false the stored 1.4.0 wins and only the missing Messages are added; with true, further
    // down, the seed's 1.4.1 replaces it.
    ASSERT_TRUE(tree.Seed(seed, false));
    EXPECT_EQ(tree.Get({"ServerStatus", "AOS_DIST_VERSION"}), "1.4.0");
    EXPECT_EQ(tree.Get({"Messages", "g1", "m"}), 1);
    EXPECT_EQ(tree.Get({"LeagueUserDatas", "g1", "_Homeplate"}), 5);
    ASSERT_TRUE(tree.Seed(seed, true));
    EXPECT_EQ(tree.Get({"ServerStatus", "AOS_DIST_VERSION"}), "1.4.1");
}

TEST(JsonTree, ADamagedFileIsKeptAsideNotOverwritten) {
    TempDir dir;
    std::string file = dir.File("database.json");
    ASSERT_TRUE(engine::WriteFileAtomically(file, "{\"ServerStatus\": {\"AOS_"));
    JsonTree tree(file);
    std::string error;
    // Load still succeeds, with an empty tree; the error text tells where the damaged contents
    // went.
    EXPECT_TRUE(tree.Load(&error));
    EXPECT_NE(error.find("kept as"), std::string::npos) << error;
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path().filename().string().rfind("database.json.corrupt-", 0) == 0) {
            kept = engine::ReadWholeFile(entry.path().string()) == std::string("{\"ServerStatus\": {\"AOS_");
        }
    }
    EXPECT_TRUE(kept);
    EXPECT_EQ(tree.Get({}), json::object());
}

TEST(JsonTree, AWriteThatCannotBeStoredIsUndone) {
    TempDir dir;
    // The "file" is a folder, so every write of it fails.
    std::filesystem::create_directories(dir.Path() / "database.json");
    JsonTree tree(dir.File("database.json"));
    std::string error;
    // The new value is taken back in memory too, so readers do not see data that would be lost at
    // a restart.
    EXPECT_FALSE(tree.Set({"a"}, 1, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(tree.Get({"a"}).is_null());
}
