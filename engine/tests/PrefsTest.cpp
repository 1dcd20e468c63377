/*
 * Checks typed key-value preferences: in memory, saved to prefs.json, and through the static Prefs
 * front. A store reads its file when opened, keeps changes in memory, and writes them out on Save
 * by way of a temporary file. Most tests therefore save with one PrefsStore and read with a second
 * one on the same folder. The fixture gives each test its own folder and collects logged errors,
 * so a test can also require that none occurred.
 */
#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

using engine::Prefs;
using engine::PrefsStore;
namespace fs = std::filesystem;

namespace {

// Gives each test a new folder and a listener that keeps error messages only.
class TempFolder : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "diamond-prefs-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer it is given, so the string must be writable and
        // folder_ can be set only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        listener_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) errors_.push_back(text);
        });
    }
    void TearDown() override {
        // The listener captures this, so it must be removed before the fixture object goes away.
        engine::Log::RemoveListener(listener_);
        // Switching stores saves pending changes of the current one, so this comes before the
        // folder is deleted, and no later test inherits a store that points there.
        Prefs::UseMemory();
        // The error_code overload keeps a failed cleanup from throwing.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    fs::path File() const { return folder_ / "prefs.json"; }
    void WriteRaw(const fs::path& path, const std::string& text) {
        // Binary mode writes the bytes unchanged, which the corrupt-file cases need for exact
        // comparison.
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    // A missing file reads as a marker text, which keeps it distinct from an empty one.
    std::string ReadRaw(const fs::path& path) { return engine::ReadWholeFile(path).value_or("<missing>"); }

    fs::path folder_;
    std::vector<std::string> errors_;
    int listener_ = 0;
};

TEST(PrefsStore, ValuesByKeyAndType) {
    PrefsStore p;
    EXPECT_EQ(p.GetInt("absent"), 0);
    EXPECT_EQ(p.GetInt("absent", 7), 7);
    EXPECT_EQ(p.GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(p.GetString("absent"), "");
    EXPECT_EQ(p.GetString("absent", "d"), "d");
    EXPECT_FALSE(p.HasKey("absent"));

    p.SetInt("i", 2);
    p.SetFloat("f", 0.25f);
    p.SetString("s", "text");
    EXPECT_EQ(p.GetInt("i"), 2);
    EXPECT_EQ(p.GetFloat("f"), 0.25f);
    EXPECT_EQ(p.GetString("s"), "text");

    // Another type's read gives the default.
    EXPECT_EQ(p.GetInt("s", -1), -1);
    // There is no conversion between int and float: a key stored as one type reads as absent for
    // the others.
    EXPECT_EQ(p.GetInt("f", -1), -1);
    EXPECT_EQ(p.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(p.GetString("i", "d"), "d");

    // A key holds one value: setting another type replaces it.
    p.SetString("i", "now text");
    EXPECT_EQ(p.GetInt("i", -1), -1);
    EXPECT_EQ(p.GetString("i"), "now text");

    p.DeleteKey("i");
    EXPECT_FALSE(p.HasKey("i"));
    // Deleting an unknown key is allowed and leaves the others in place.
    p.DeleteKey("never there");
    EXPECT_TRUE(p.HasKey("s"));
    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("s"));
    EXPECT_FALSE(p.HasKey("f"));

    // JSON has no number for NaN or infinity; setting either creates no key.
    p.SetFloat("nan", std::nanf(""));
    p.SetFloat("inf", INFINITY);
    EXPECT_FALSE(p.HasKey("nan"));
    EXPECT_FALSE(p.HasKey("inf"));
    EXPECT_TRUE(p.Save());  // in memory: nothing to write
}

TEST_F(TempFolder, ValuesSurviveReopen) {
    {
        // The inner scope ends the first store, so the values below can only come from the file.
        PrefsStore p(folder_);
        p.SetInt("min", INT_MIN);
        p.SetInt("max", INT_MAX);
        p.SetFloat("tenth", 0.1f);
        p.SetFloat("neg", -1234.5f);
        p.SetString("lang", "KO");
        // Quotes, a newline, a tab, a backslash and multi-byte UTF-8 must survive both as key and
        // as value.
        p.SetString("name \"quoted\"\n", "\xed\x99\x8d\xea\xb8\xb8\xeb\x8f\x99, \\ / \t");
        p.SetString("empty", "");
        EXPECT_TRUE(p.HasUnsavedChanges());
        ASSERT_TRUE(p.Save());
        EXPECT_FALSE(p.HasUnsavedChanges());
    }
    // The temporary file must be gone after a successful save.
    EXPECT_FALSE(fs::exists(engine::AtomicTempPath(File())));

    PrefsStore again(folder_);
    EXPECT_EQ(again.GetInt("min"), INT_MIN);
    EXPECT_EQ(again.GetInt("max"), INT_MAX);
    EXPECT_EQ(again.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(again.GetFloat("neg"), -1234.5f);
    EXPECT_EQ(again.GetInt("tenth", -1), -1);  // types survive too
    EXPECT_EQ(again.GetString("lang"), "KO");
    EXPECT_EQ(again.GetString("name \"quoted\"\n"), "\xed\x99\x8d\xea\xb8\xb8\xeb\x8f\x99, \\ / \t");
    // A stored empty string is different from no entry, which GetString alone wouldn't show.
    EXPECT_TRUE(again.HasKey("empty"));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(TempFolder, ChangesReachTheFileOnlyOnSave) {
    {
        PrefsStore p(folder_);
        p.SetInt("a", 1);
        ASSERT_TRUE(p.Save());
        // These three changes are never saved, and closing the store doesn't save them either, so
        // the file still holds a = 1 and no b.
        p.SetInt("a", 2);
        p.DeleteKey("a");
        p.SetInt("b", 3);
    }
    PrefsStore again(folder_);
    EXPECT_EQ(again.GetInt("a"), 1);
    EXPECT_FALSE(again.HasKey("b"));
}

TEST_F(TempFolder, FailedWriteLeavesTheOldFileReadable) {
    {
        PrefsStore p(folder_);
        p.SetString("kept", "old");
        ASSERT_TRUE(p.Save());
    }
    // Taken before the failing save, to compare the file byte for byte afterwards.
    const std::string before = ReadRaw(File());

    PrefsStore p(folder_);
    p.SetString("kept", "new");
    // The write dies half-way through its temporary file.
    p.SetWriterForTests([](const fs::path& file, std::string_view text, std::string* error) {
        // Leaves half of the text under the same temporary name the real writer uses, then reports
        // failure, as an interrupted write would.
        std::ofstream(engine::AtomicTempPath(file), std::ios::binary) << text.substr(0, text.size() / 2);
        *error = "disk full";
        return false;
    });
    EXPECT_FALSE(p.Save());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("disk full"), std::string::npos);
    EXPECT_EQ(ReadRaw(File()), before);
    // A failed save keeps the changes marked as pending, so a later Save tries again.
    EXPECT_TRUE(p.HasUnsavedChanges());
    EXPECT_EQ(p.GetString("kept"), "new");  // nothing lost in memory

    // A reader meanwhile sees the old file, and ignores the broken temporary one.
    EXPECT_EQ(PrefsStore(folder_).GetString("kept"), "old");
    // Still one error: opening the second store beside the broken temporary file logged nothing.
    EXPECT_EQ(errors_.size(), 1u);

    // Once writes work again the next save goes through and replaces the stale temporary file.
    p.SetWriterForTests(nullptr);
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(PrefsStore(folder_).GetString("kept"), "new");
    EXPECT_FALSE(fs::exists(engine::AtomicTempPath(File())));
}

TEST_F(TempFolder, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Covers text that doesn't parse, valid JSON of the wrong shape, and an integer too large for
    // int (4294967296 is 2^32). The binary case passes its length, because the leading zero byte
    // would otherwise end the string.
    const std::pair<const char*, std::string> cases[] = {
        {"not json", "{\"int\":{\"a\":1"},
        {"empty file", ""},
        {"wrong shape", "[1,2]"},
        {"wrong value type", R"({"int":{"a":"1"}})"},
        {"int out of range", R"({"int":{"a":4294967296}})"},
        {"binary", std::string("\0\xff\x01", 3)},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        errors_.clear();
        // Clears the previous round's copy, so the one found below must come from this round.
        fs::remove(File().string() + ".bad");
        WriteRaw(File(), content);

        PrefsStore p(folder_);
        EXPECT_FALSE(p.HasKey("a"));
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("prefs.json.bad"), std::string::npos) << errors_[0];
        // The corrupt file is moved, not copied, which leaves the name free for the next save.
        EXPECT_FALSE(fs::exists(File()));
        EXPECT_EQ(ReadRaw(File().string() + ".bad"), content);

        p.SetInt("a", 5);
        ASSERT_TRUE(p.Save());
        EXPECT_EQ(PrefsStore(folder_).GetInt("a"), 5);
        // Saving new data must not touch the copy that was set aside.
        EXPECT_EQ(ReadRaw(File().string() + ".bad"), content);
        fs::remove(File());
    }
}

TEST_F(TempFolder, StaticFacadeFollowsTheCurrentStore) {
    Prefs::UseMemory();
    Prefs::SetInt("m", 1);
    EXPECT_EQ(Prefs::GetInt("m"), 1);
    EXPECT_TRUE(Prefs::Current()->InMemory());

    // Opening a folder replaces the memory store, so its key m is no longer visible.
    Prefs::Open(folder_);
    EXPECT_FALSE(Prefs::HasKey("m"));
    Prefs::SetInt("music_on", 0);
    Prefs::SetFloat("volume", 0.5f);
    Prefs::SetString("lang", "EN");
    EXPECT_EQ(Prefs::GetString("lang"), "EN");
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);
    ASSERT_TRUE(Prefs::Save());

    // Opening another store saves the previous one's changes first.
    Prefs::DeleteKey("lang");
    Prefs::UseMemory();
    EXPECT_FALSE(Prefs::HasKey("music_on"));
    Prefs::Open(folder_);
    EXPECT_TRUE(Prefs::HasKey("music_on"));
    // The default of 1 differs from the stored 0, which shows that the value was really read.
    EXPECT_EQ(Prefs::GetInt("music_on", 1), 0);
    // The deletion had no Save of its own; switching to memory wrote it out.
    EXPECT_FALSE(Prefs::HasKey("lang"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("music_on"));
}

// Neither level of the nested path exists, so Save has to create both.
TEST_F(TempFolder, SaveCreatesAMissingDataFolder) {
    fs::path nested = folder_ / "a" / "b";
    PrefsStore p(nested);
    p.SetInt("x", 1);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(PrefsStore(nested).GetInt("x"), 1);
}

TEST_F(TempFolder, AtomicWriteReplacesWholeFilesOrNothing) {
    fs::path file = folder_ / "data.txt";
    // The first text is the longer one, so overwriting in place without truncation would leave its
    // tail behind "second".
    ASSERT_TRUE(engine::WriteFileAtomically(file, "first version, longer"));
    ASSERT_TRUE(engine::WriteFileAtomically(file, "second"));
    EXPECT_EQ(ReadRaw(file), "second");
    EXPECT_FALSE(fs::exists(engine::AtomicTempPath(file)));

    std::string error;
    // The low-level writer doesn't create folders, so a missing parent is reported as an error.
    EXPECT_FALSE(engine::WriteFileAtomically(folder_ / "missing" / "x.txt", "x", &error));
    EXPECT_FALSE(error.empty());

    // The target is a folder: the rename fails and the temporary file is cleaned up.
    fs::create_directory(folder_ / "dir");
    EXPECT_FALSE(engine::WriteFileAtomically(folder_ / "dir", "x", &error));
    EXPECT_TRUE(fs::is_directory(folder_ / "dir"));
    EXPECT_FALSE(fs::exists(engine::AtomicTempPath(folder_ / "dir")));
}

}  // namespace
