// The string table against the code and the game tables: every text id that the code hands to the
// string table, and every id the tables use, has its text in all five languages.
//
// The code's ids are found as string literals in these calls (tests are not scanned):
//   GetStringById("id"), GetStringByIdForceLanguage("id", ...), GetStringData("id"),
//   TextId("id"), SetId("id") of a localised label, and the first argument of
//   PopupCommonAlert::Create, PopupCommonConfirm::Create and PopupCommonHeaderAlert::Create,
// and as constants named ..._ID initialised with a literal. A literal with a space in it is a plain
// text shown as it is, not an id.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"

namespace fs = std::filesystem;

namespace {

struct Row {
    std::map<std::string, std::string> texts;  // column -> text
};

std::map<std::string, Row> LoadTable() {
    std::map<std::string, Row> table;
    auto text = engine::Resources::LoadText("string_data.json");
    if (!text) return table;
    auto root = nlohmann::json::parse(*text, nullptr, false);
    if (!root.is_array()) return table;
    for (const auto& row : root) {
        if (!row.is_object() || !row.contains("ID") || !row["ID"].is_string()) continue;
        Row r;
        for (const char* column : {"KO", "TW", "JP", "ES", "EN"})
            if (row.contains(column) && row[column].is_string()) r.texts[column] = row[column];
        table[row["ID"]] = r;
    }
    return table;
}

// id -> the first place it is used.
std::map<std::string, std::string> IdsInCode() {
    static const std::regex call(
        R"re(\b(?:GetStringById|GetStringByIdForceLanguage|GetStringData|TextId|SetId|PopupCommonAlert::Create|PopupCommonConfirm::Create|PopupCommonHeaderAlert::Create)\s*\(\s*"((?:[^"\\]|\\.)*)")re");
    static const std::regex constant(R"re(\b\w+_ID\s*=\s*"((?:[^"\\]|\\.)*)")re");
    std::map<std::string, std::string> ids;
    const fs::path source = DIAMOND_SOURCE_DIR;
    for (const char* folder : {"core", "data", "ui", "match", "field", "lobby", "league"}) {
        if (!fs::is_directory(source / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
            const fs::path& p = entry.path();
            if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
            if (p.string().find("/tests/") != std::string::npos) continue;
            std::ifstream in(p);
            std::stringstream ss;
            ss << in.rdbuf();
            const std::string text = ss.str();
            for (const std::regex* re : {&call, &constant})
                for (std::sregex_iterator it(text.begin(), text.end(), *re), end; it != end; ++it) {
                    std::string id = (*it)[1];
                    if (id.empty() || id.find(' ') != std::string::npos) continue;
                    ids.emplace(id, fs::relative(p, source).string());
                }
        }
    }
    return ids;
}

std::set<std::string> IdsOfTables() {
    std::set<std::string> ids;
    auto text = engine::Resources::LoadText("tables/text_ids.txt");
    if (!text) return ids;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        ids.insert(line.substr(0, line.find('\t')));
    }
    return ids;
}

std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+[^}]*\})");
    std::set<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
        out.insert(it->str());
    return out;
}

TEST(StringTableContent, EveryRowHasFiveTextsWithTheSamePlaceholders) {
    auto table = LoadTable();
    ASSERT_GT(table.size(), 200u);
    for (const auto& [id, row] : table) {
        auto english = row.texts.find("EN");
        ASSERT_NE(english, row.texts.end()) << id;
        for (const char* column : {"KO", "TW", "JP", "ES", "EN"}) {
            auto it = row.texts.find(column);
            ASSERT_TRUE(it != row.texts.end() && !it->second.empty())
                << id << " has no " << column << " text";
            EXPECT_EQ(Placeholders(it->second), Placeholders(english->second)) << id << " in " << column;
        }
    }
}

TEST(StringTableContent, NoIdIsListedTwice) {
    auto text = engine::Resources::LoadText("string_data.json");
    ASSERT_TRUE(text);
    std::map<std::string, int> seen;
    for (const auto& row : nlohmann::json::parse(*text)) ++seen[row.value("ID", "")];
    for (const auto& [id, n] : seen) EXPECT_EQ(n, 1) << id;
}

TEST(StringTableContent, EveryIdTheCodeUsesIsInTheTable) {
    auto table = LoadTable();
    auto ids = IdsInCode();
    EXPECT_TRUE(ids.count("SelectCardError_001")) << "the scan finds the constants of GameConstant";
    EXPECT_TRUE(ids.count("UIShop_Ad_001")) << "the scan finds the alerts";
    EXPECT_TRUE(ids.count("PopupCommon_OK")) << "the scan finds the ids the templates mark";
    for (const auto& [id, where] : ids) EXPECT_TRUE(table.count(id)) << id << " (" << where << ")";
}

TEST(StringTableContent, EveryIdTheGameTablesUseIsInTheTable) {
    auto table = LoadTable();
    auto ids = IdsOfTables();
    ASSERT_GT(ids.size(), 100u);
    for (const auto& id : ids) EXPECT_TRUE(table.count(id)) << id;
}

}  // namespace
