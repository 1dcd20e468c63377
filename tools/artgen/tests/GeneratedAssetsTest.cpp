// What the build generated from the manifest: every atlas loads through the widget package's
// loader, every named sprite, texture and sound is there at its size, sprites do not overlap,
// and every picture the game tables name has art.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/gui/Atlas.h"
#include "engine/gui/Textures.h"

namespace {

using nlohmann::json;

// Compares the generated assets with the manifest by loading them through the engine. The fixture
// parses manifest.json afresh for each test, and the tests walk its entries, asking the atlas,
// texture and audio code for each named item. Pictures named only by game tables are found by
// reading those tables' ImageName columns. Cached atlases are dropped after each test, so none
// carries over to the next.
json Manifest() {
    std::ifstream f(std::string(DIAMOND_SOURCE_DIR) + "/tools/artgen/manifest.json");
    std::stringstream ss;
    ss << f.rdbuf();
    return json::parse(ss.str(), nullptr, false);
}

// The ImageName column of a game table (plain CSV, header first; image names hold no commas).
std::vector<std::string> ImageNames(const std::string& table) {
    std::vector<std::string> out;
    auto text = engine::Resources::LoadText("tables/" + table + ".csv");
    // A missing table yields no names, which lets the table test skip when there are no tables.
    if (!text) return out;
    std::istringstream in(*text);
    std::string line;
    // Stays -1 until the header names the column; without it the function returns no names.
    int column = -1;
    for (bool head = true; std::getline(in, line); head = false) {
        // getline stops at LF, so the CR of a CR LF ending would otherwise stay on the last cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream row(line);
        while (std::getline(row, cell, ',')) cells.push_back(cell);
        if (head) {
            // The second spelling is the name behind a UTF-8 byte order mark, as when ImageName is
            // the first column.
            for (size_t i = 0; i < cells.size(); ++i)
                if (cells[i] == "ImageName" || cells[i] == "\xEF\xBB\xBFImageName")
                    column = static_cast<int>(i);
            if (column < 0) return out;
        } else if (column < static_cast<int>(cells.size()) && !cells[column].empty()) {
            // Reached only for rows long enough to have the column and with something in it.
            out.push_back(cells[column]);
        }
    }
    return out;
}

// Holds the parsed manifest and silences log echo while a test runs.
class GeneratedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        manifest = Manifest();
        // A fatal failure here keeps the test body from running on an unusable manifest.
        ASSERT_TRUE(manifest.is_object()) << "manifest.json does not parse";
    }
    void TearDown() override {
        gui::Atlas::ClearCache();
        engine::Log::SetEcho(true);
    }
    // Looks in the manifest's own atlases, then in the ones filled from flags, cards and goods,
    // which need not be listed there. An atlas that does not load is passed over.
    bool InSomeAtlas(const std::string& sprite) {
        for (auto& [name, a] : manifest["atlases"].items())
            if (auto atlas = gui::Atlas::Load(name); atlas && atlas->GetSprite(sprite)) return true;
        for (const char* extra : {"MatchFlag", "Card", "Shop"})
            if (auto atlas = gui::Atlas::Load(extra); atlas && atlas->GetSprite(sprite)) return true;
        return false;
    }
    json manifest;
};

TEST_F(GeneratedAssets, EveryAtlasSpriteIsThereAtItsSizeInsideTheTextureWithoutOverlap) {
    for (auto& [name, a] : manifest["atlases"].items()) {
        auto atlas = gui::Atlas::Load(name);
        ASSERT_TRUE(atlas) << name;
        auto info = gui::Textures::Find(atlas->Texture());
        ASSERT_TRUE(info) << atlas->Texture();
        // The size stated in the atlas JSON must match that of the image itself.
        EXPECT_EQ(info->width, atlas->Width()) << name;
        EXPECT_EQ(info->height, atlas->Height()) << name;
        for (auto& s : a["sprites"]) {
            const auto* d = atlas->GetSprite(s["name"].get<std::string>());
            ASSERT_TRUE(d) << name << "/" << s["name"];
            // Width and height are read without defaults, so a manifest sprite must state both
            // even though the generator would fall back to 32.
            EXPECT_EQ(d->width, s["w"].get<int>()) << d->name;
            EXPECT_EQ(d->height, s["h"].get<int>()) << d->name;
            if (s.contains("border")) {
                // Compares the sum of the four borders: {4, 0, 0, 4} is checked as 8.
                EXPECT_EQ(d->borderLeft + d->borderBottom + d->borderRight + d->borderTop,
                          s["border"][0].get<int>() + s["border"][1].get<int>() + s["border"][2].get<int>() +
                              s["border"][3].get<int>())
                    << d->name;
            }
        }
        // Covers all sprites of the page, including those added from flags, cards or goods.
        const auto& all = atlas->Sprites();
        for (size_t i = 0; i < all.size(); ++i) {
            const auto& p = all[i];
            EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.width <= atlas->Width() &&
                        p.y + p.height <= atlas->Height())
                << name << "/" << p.name;
            for (size_t j = i + 1; j < all.size(); ++j) {
                const auto& q = all[j];
                // Edges that merely touch do not count: a sprite at x 2, 30 wide, ends at 32, and
                // one starting at 32 is clear of it.
                bool overlap = p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height &&
                               q.y < p.y + p.height;
                EXPECT_FALSE(overlap) << name << ": " << p.name << " and " << q.name;
            }
        }
    }
}

TEST_F(GeneratedAssets, EveryTextureIsThereAtItsSize) {
    for (auto& t : manifest["textures"]) {
        auto info = gui::Textures::Find("textures/" + t["name"].get<std::string>());
        ASSERT_TRUE(info) << t["name"];
        EXPECT_EQ(info->width, t["w"].get<int>()) << t["name"];
        EXPECT_EQ(info->height, t["h"].get<int>()) << t["name"];
    }
}

TEST_F(GeneratedAssets, FlagsAreSpritesAndTexturesByLowerCaseCode) {
    auto atlas = gui::Atlas::Load(manifest["flags"]["atlas"].get<std::string>());
    ASSERT_TRUE(atlas);
    // Keeps the loop below from passing just because the list is empty or cut short.
    ASSERT_GE(manifest["flags"]["list"].size(), 40u);
    for (auto& f : manifest["flags"]["list"]) {
        std::string code = f["code"];
        EXPECT_TRUE(atlas->GetSprite(code)) << code;
        // Each flag is expected twice as a loose texture, once in the MatchFlag folder and once at
        // the top.
        EXPECT_TRUE(gui::Textures::Find("textures/MatchFlag/" + code)) << code;
        EXPECT_TRUE(gui::Textures::Find("textures/" + code)) << code;
    }
    EXPECT_TRUE(atlas->GetSprite("kr"));
}

TEST_F(GeneratedAssets, EveryPictureTheTablesNameHasArt) {
    auto cards = gui::Atlas::Load(manifest["cards"]["atlas"].get<std::string>());
    ASSERT_TRUE(cards);
    // Counts names over all tables, to tell a real pass from a run that had nothing to check.
    size_t seen = 0;
    for (const char* table : {"CARD_BATTER", "CARD_PITCHER", "CARD_ALL"})
        for (auto& image : ImageNames(table)) {
            ++seen;
            // Cards must be in the card atlas itself and also exist as a loose texture.
            EXPECT_TRUE(cards->GetSprite(image)) << table << ": " << image;
            EXPECT_TRUE(gui::Textures::Find("textures/" + image)) << table << ": " << image;
        }
    for (const char* table : {"GOOD", "PACK", "EXCHANGE", "PERSONALSHOP"})
        for (auto& image : ImageNames(table)) {
            ++seen;
            // Any atlas will do, because the generator does not redraw a goods picture that
            // another atlas already has.
            EXPECT_TRUE(InSomeAtlas(image)) << table << ": " << image;
        }
    if (seen == 0) GTEST_SKIP() << "no game tables to check against";
}

TEST_F(GeneratedAssets, EverySoundIsAClipOfAPlausibleLength) {
    engine::RecordingAudio audio;
    double now = 0;
    // The clock reads this local variable, so the test moves time by assignment instead of
    // waiting.
    audio.SetClock([&] { return now; });
    std::set<std::string> names;
    for (auto& s : manifest["sounds"]) {
        std::string name = s["name"];
        // insert reports false for a name already seen, which catches a sound listed twice.
        EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
        ASSERT_TRUE(audio.HasClip(name)) << name;
        bool music = s["kind"] == "music";
        int voice = music ? audio.PlayMusic(name, false) : audio.PlayEffect(name);
        ASSERT_GT(voice, 0) << name;
        // Every clip must still be playing at 0.02, which rules out empty or nearly empty ones.
        now = 0.02;
        EXPECT_TRUE(audio.IsPlaying(voice)) << name << " is too short";
        // Music must still be playing at 4.0, while an effect must have ended by 3.0.
        now = music ? 4.0 : 3.0;
        EXPECT_EQ(audio.IsPlaying(voice), music)
            << name << (music ? " is too short for a loop" : " is too long");
        // Puts the clock back so that the next clip starts from 0.
        now = 0;
    }
    for (const char* music : {"BGM_001", "BGM_002"}) EXPECT_TRUE(names.count(music)) << music;
    // An exact count: adding or removing a sound in the manifest means changing this number too.
    EXPECT_EQ(names.size(), 33u);
}

}  // namespace
