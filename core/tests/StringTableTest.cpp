/*
 * Checks how DataParser turns the JSON string table into texts by language, and how
 * LanguageManager picks the language those lookups use. Some tests hand bytes straight to
 * LoadBytes, which needs no frame; others step the engine so that the parser loads
 * string_data.json by itself from the resource root or the replacement path. A lookup then goes
 * from id to row and from language to column. Preferences, the system language, the resource root
 * and the data path are shared state, so tests set them before they create the component that
 * reads them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/AppContext.h"
#include "core/DataParser.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefManager.h"
#include "core/tests/CoreFixture.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"

using engine::GameObject;

namespace {

// Rows that show every reading rule: a full row, a duplicate id, a row without its Japanese text,
// members given as a number, a boolean and null, and an empty column.
const char* kFixture = R"([
  {"ID": "Greeting", "KO": "안녕", "TW": "你好", "JP": "こんにちは", "ES": "Hola", "EN": "Hello"},
  {"ID": "Dup", "EN": "first"},
  {"ID": "NoJapanese", "KO": "고", "TW": "去", "ES": "Ve", "EN": "Go"},
  {"ID": "Typed", "EN": 5, "KO": true, "TW": null, "ES": ""},
  {"ID": "Dup", "EN": "second"}
])";

// Copies the characters as raw bytes without adding a terminating zero, so the sizes and offsets
// compared in the tests match the text. An empty string gives an empty vector.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Gives each test its own temporary folder as the application's data path, so a table written by
// one test is not there for the next.
class StringTableTest : public coretest::CoreTest {
protected:
    // The base class, and with it the engine, is built before the folder, so the data path is
    // already set when a test creates its first component.
    StringTableTest() : folder_(coretest::MakeTempDir()) { engine.App().dataPath = folder_.string(); }
    ~StringTableTest() override {
        // With an error code, remove_all reports a filesystem failure instead of throwing, and an
        // exception leaving a destructor would end the whole test run.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    const std::filesystem::path& folder() const { return folder_; }
    // The parser comes back with nothing loaded. Call LoadBytes on it for a table in memory, or
    // step the engine once for its own load.
    DataParser* NewParser() { return GameObject::Create("DataParser")->AddComponent<DataParser>(); }
    // Set the stored code and the system language before this call, because the tests expect the
    // choice to be settled as soon as the manager exists.
    LanguageManager* NewLanguages() {
        return GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    }

private:
    std::filesystem::path folder_;
};

// One expected answer. No value means that the row exists but has no text in that language, which
// is a different case from an unknown id.
struct Lookup {
    const char* id;
    SystemLanguage language;
    std::optional<std::string> text;
};

// The parameter picks the form of the bytes: false for plain, true for scrambled.
class StringTableForms : public StringTableTest, public testing::WithParamInterface<bool> {};

// The same rows give the same answers whether the file is plain or scrambled.
TEST_P(StringTableForms, ReadsEveryRowByTheSameRules) {
    const bool scrambled = GetParam();
    auto* parser = NewParser();
    // LoadBytes is not told which form it gets; it has to recognise the scrambled one from the
    // bytes themselves.
    auto bytes = scrambled ? DataParser::EncryptScript(kFixture) : Bytes(kFixture);
    ASSERT_TRUE(parser->LoadBytes(bytes, "fixture"));
    EXPECT_TRUE(parser->IsLoaded());
    // Five rows but four ids: the second "Dup" replaces the first instead of adding an entry.
    EXPECT_EQ(parser->Count(), 4u);

    // All three Chinese languages read the TW column, and languages without a column, such as
    // French or Unset, read English. That fallback depends on the language, not on the text:
    // "NoJapanese" gives no Japanese text although its English is "Go". The number 5 reads as "5"
    // and true as "true", while null and an empty column both count as no text.
    const Lookup lookups[] = {
        {"Greeting", SystemLanguage::Korean, "안녕"},
        {"Greeting", SystemLanguage::ChineseTraditional, "你好"},
        {"Greeting", SystemLanguage::ChineseSimplified, "你好"},
        {"Greeting", SystemLanguage::Chinese, "你好"},
        {"Greeting", SystemLanguage::Japanese, "こんにちは"},
        {"Greeting", SystemLanguage::Spanish, "Hola"},
        {"Greeting", SystemLanguage::English, "Hello"},
        {"Greeting", SystemLanguage::French, "Hello"},
        {"Greeting", SystemLanguage::Unset, "Hello"},
        {"Dup", SystemLanguage::English, "second"},  // the later row wins
        {"NoJapanese", SystemLanguage::Japanese, std::nullopt},
        {"NoJapanese", SystemLanguage::Korean, "고"},
        {"NoJapanese", SystemLanguage::English, "Go"},
        {"Typed", SystemLanguage::English, "5"},
        {"Typed", SystemLanguage::Korean, "true"},
        {"Typed", SystemLanguage::ChineseTraditional, std::nullopt},
        {"Typed", SystemLanguage::Spanish, std::nullopt},
    };
    for (const auto& l : lookups) {
        const StringData* row = parser->GetStringData(l.id);
        ASSERT_NE(row, nullptr) << l.id;
        EXPECT_EQ(DataParser::GetString(row, l.language), l.text)
            << l.id << " in " << SystemLanguageName(l.language);
        // The lookup by id returns a plain string, so a missing text becomes "" here, where
        // GetString can still say that there is none.
        EXPECT_EQ(parser->GetStringByIdForceLanguage(l.id, l.language), l.text.value_or(""))
            << l.id << " in " << SystemLanguageName(l.language);
    }
}

// Bool() runs the test with false and then true, and the lambda turns these into readable name
// endings.
INSTANTIATE_TEST_SUITE_P(PlainAndScrambled, StringTableForms, testing::Bool(),
                         [](const auto& info) { return info.param ? "Scrambled" : "Plain"; });

// Pins the scrambled layout: two marker bytes, then one byte for each byte of the text. LoadBytes
// depends on DecryptScript undoing exactly what EncryptScript did.
TEST_F(StringTableTest, ScramblingChangesEveryByteAndUndoesExactly) {
    const std::string text = kFixture;
    auto scrambled = DataParser::EncryptScript(text);
    // An assertion rather than an expectation, since the next lines index the marker bytes.
    ASSERT_EQ(scrambled.size(), text.size() + 2);
    EXPECT_EQ(scrambled[0], DataParser::kHeadMarker[0]);
    EXPECT_EQ(scrambled[1], DataParser::kHeadMarker[1]);
    EXPECT_EQ(std::string(scrambled.begin() + 2, scrambled.end()).find("Greeting"), std::string::npos);

    // Decoding works in place and leaves the marker where it is, so the readable text starts at
    // offset 2, not 0.
    EXPECT_TRUE(DataParser::DecryptScript(scrambled, scrambled.size()));
    EXPECT_EQ(std::string(scrambled.begin() + 2, scrambled.end()), text);

    // Plain bytes, a lone first marker byte and an empty buffer are left alone.
    for (std::vector<std::uint8_t> plain :
         {Bytes(text), std::vector<std::uint8_t>{DataParser::kHeadMarker[0]}, std::vector<std::uint8_t>{}}) {
        // The call may write to its buffer, so it gets a copy and the original stays for the
        // comparison.
        auto copy = plain;
        EXPECT_FALSE(DataParser::DecryptScript(copy, copy.size()));
        EXPECT_EQ(copy, plain);
    }
}

TEST_F(StringTableTest, MissingIdShowsTheIdWithOneWarning) {
    auto* parser = NewParser();
    ASSERT_TRUE(parser->LoadBytes(Bytes(kFixture), "fixture"));
    // The capture starts after the load, so the count below covers the lookups alone.
    coretest::LogCapture log;
    EXPECT_EQ(parser->GetStringById("Not_A_Text_Id"), "Not_A_Text_Id");
    EXPECT_EQ(parser->GetStringData("Also_Missing"), nullptr);
    int warnings = 0;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Warning) {
            ++warnings;
            EXPECT_TRUE(line.text == "String ID null : Not_A_Text_Id" ||
                        line.text == "String ID null : Also_Missing")
                << line.text;
        }
    // Two failed lookups, one warning each. The two functions differ in their answer:
    // GetStringById hands back the id to be shown, GetStringData returns null.
    EXPECT_EQ(warnings, 2);
    // A plain text goes through the same path unchanged.
    EXPECT_EQ(parser->GetStringById("Network Connection Error"), "Network Connection Error");
}

// A table that cannot be read or parsed is reported, and the table still counts as loaded (empty),
// so that whoever waits for it goes on and every id shows as itself.
TEST_F(StringTableTest, UnreadableOrBrokenTableLoadsEmptyWithAnError) {
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // none: no file at all
    };
    // These cases fail at different stages: finding the file, parsing it, the type of the root, an
    // empty body behind the marker, and the encoding. In the last one 0xC3 opens a two-byte UTF-8
    // sequence, but 0x28 is not a continuation byte.
    const Case cases[] = {
        {"no file", std::nullopt},
        {"broken JSON", std::string(R"([{"ID": "Greeting", "EN": "Hel)")},
        {"an object, not an array", std::string(R"({"ID": "Greeting", "EN": "Hello"})")},
        {"the marker alone", std::string("\xFE\xD7")},
        {"not UTF-8", std::string("[{\"ID\": \"A\", \"EN\": \"\xC3\x28\"}]")},
    };
    // The resource root is global, so it is kept here and put back after the load; otherwise later
    // tests would look for the packaged table in a temporary folder.
    const std::string root = engine::Resources::Root();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path assets = folder() / c.name;
        std::filesystem::create_directories(assets);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the parser reads it. Binary mode keeps the bytes exactly as given.
        if (c.bytes) std::ofstream(assets / "string_data.json", std::ios::binary) << *c.bytes;
        engine::Resources::SetRoot(assets.string());

        auto* parser = NewParser();
        coretest::LogCapture log;
        ASSERT_FALSE(parser->IsLoaded());
        // The parser loads during this frame, while the root still points at the folder of the
        // case.
        engine.Step();
        engine::Resources::SetRoot(root);

        EXPECT_TRUE(parser->IsLoaded());
        EXPECT_EQ(parser->Count(), 0u);
        EXPECT_EQ(parser->GetStringById("Greeting"), "Greeting");
        int errors = 0;
        // The comparison adds 1 for an error line and 0 for any other, and one broken table must
        // give exactly one error.
        for (const auto& line : log.Lines()) errors += line.level == engine::LogLevel::Error;
        EXPECT_EQ(errors, 1);
        // The parser is removed before the next case creates another object under the same name.
        engine::Destroy(parser->gameObject());
        engine.Step();
    }
}

TEST_F(StringTableTest, RowsWithoutAnIdAreLeftOutAndTheRestLoad) {
    auto* parser = NewParser();
    coretest::LogCapture log;
    // Of the four entries, one has no ID, one is a bare number and one has a null ID, so only
    // "Kept" remains. Bad rows are logged but do not make the load fail.
    ASSERT_TRUE(parser->LoadBytes(
        Bytes(R"([{"EN": "orphan"}, 7, {"ID": "Kept", "EN": "kept"}, {"ID": null}])"), "fixture"));
    EXPECT_EQ(parser->Count(), 1u);
    EXPECT_EQ(parser->GetStringByIdForceLanguage("Kept", SystemLanguage::English), "kept");
    EXPECT_TRUE(log.Contains("has no ID"));
    EXPECT_TRUE(log.Contains("is not an object"));
}

TEST_F(StringTableTest, LoadsThePackagedTableAtItsFirstFrame) {
    auto* parser = NewParser();
    EXPECT_FALSE(parser->IsLoaded());
    engine.Step();
    EXPECT_TRUE(parser->IsLoaded());
    // A lower bound rather than an exact count, so that adding texts to the table does not break
    // the test.
    EXPECT_GT(parser->Count(), 200u);
    EXPECT_EQ(parser->GetStringByIdForceLanguage("NOT_ENOUGH_ASSET_CNT_COIN", SystemLanguage::English),
              "Not enough coins.");
}

// The packaged table read in its scrambled form gives exactly the same rows.
TEST_F(StringTableTest, PackagedTableScrambledEqualsPlain) {
    auto text = engine::Resources::LoadText("string_data.json");
    ASSERT_TRUE(text);
    auto* plain = NewParser();
    ASSERT_TRUE(plain->LoadBytes(Bytes(*text), "plain"));
    auto* other = GameObject::Create("Other")->AddComponent<DataParser>();
    ASSERT_TRUE(other->LoadBytes(DataParser::EncryptScript(*text), "scrambled"));
    // Equal counts, together with the loop that finds each id in both parsers, show that neither
    // table holds a row the other lacks.
    ASSERT_EQ(plain->Count(), other->Count());

    auto ids = nlohmann::json::parse(*text);
    for (const auto& row : ids) {
        std::string id = row["ID"];
        const StringData* a = plain->GetStringData(id);
        const StringData* b = other->GetStringData(id);
        // Both rows must exist before their members are read; the id in the message tells which
        // one was missing.
        ASSERT_TRUE(a && b) << id;
        EXPECT_EQ(a->KO, b->KO) << id;
        EXPECT_EQ(a->TW, b->TW) << id;
        // The member is called JA, like the stored language code, although the JSON column is JP.
        EXPECT_EQ(a->JA, b->JA) << id;
        EXPECT_EQ(a->ES, b->ES) << id;
        EXPECT_EQ(a->EN, b->EN) << id;
    }
}

TEST_F(StringTableTest, ReplacementTableIsReadInDebugBuildsOnly) {
    // The replacement path comes from AppContext, so it has to exist before the path is asked for
    // and before the parser loads.
    GameObject::Create("AppContext")->AddComponent<AppContext>();
    ASSERT_NE(AppContext::Instance(), nullptr);
    const std::string replacement = R"([{"ID": "NOT_ENOUGH_ASSET_CNT_COIN", "EN": "Replaced"}])";
    std::filesystem::path file = AppContext::Instance()->GetFullResPath("string_data.json");
    // The file lies exactly one folder below the data path, which the fixture has pointed at its
    // temporary folder.
    EXPECT_EQ(std::filesystem::path(file).parent_path().parent_path(),
              std::filesystem::path(engine::Application::DataPath()));
    // Opening an output stream does not create folders, so the parent has to be made first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << replacement;

    auto* parser = NewParser();
    engine.Step();
#ifdef NDEBUG
    // With NDEBUG defined the file on disk is ignored and the packaged text stays.
    EXPECT_EQ(parser->GetStringByIdForceLanguage("NOT_ENOUGH_ASSET_CNT_COIN", SystemLanguage::English),
              "Not enough coins.");
#else
    EXPECT_EQ(parser->GetStringByIdForceLanguage("NOT_ENOUGH_ASSET_CNT_COIN", SystemLanguage::English),
              "Replaced");
    // The replacement takes the place of the whole packaged table and is not merged into it: its
    // single row is all that is left.
    EXPECT_EQ(parser->Count(), 1u);
#endif
}

// ---- language choice

struct LanguageCase {
    const char* stored;  // "" for none
    const char* device;
    // The language the manager reports, which may have no column of its own, such as French.
    SystemLanguage current;
    // The column code the manager settles on, both reported and written back to the preferences.
    const char* code;
    const char* greeting;  // the fixture's row in the chosen column
};

class LanguageChoice : public StringTableTest, public testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageChoice, StoredCodeElseSystemLanguage) {
    const auto& c = GetParam();
    // An empty code leaves the preference unset, which is the state of a first run.
    if (*c.stored) PlayerPrefManager::SetStringForKey(PlayerPrefManager::LANG, c.stored);
    engine.App().systemLanguage = c.device;
    auto* languages = NewLanguages();
    auto* parser = NewParser();
    ASSERT_TRUE(parser->LoadBytes(Bytes(kFixture), "fixture"));

    EXPECT_EQ(languages->CurrentLangType(), c.current);
    // The choice is written back even when nothing was stored or the stored code is unknown: "XX"
    // ends up as "EN".
    EXPECT_EQ(PlayerPrefManager::GetStringForKey(PlayerPrefManager::LANG), c.code);
    EXPECT_EQ(languages->GetCurrentLangType(), c.code);
    EXPECT_EQ(parser->GetStringById("Greeting"), c.greeting);
    EXPECT_EQ(parser->GetStringByStringData(parser->GetStringData("Greeting")),
              std::optional<std::string>(c.greeting));
}

// A stored code beats the device: "TW" on a Korean device gives Chinese. An unknown code also
// keeps the device out of it, so "XX" on a Korean device gives English, not Korean. French stays
// the current language while its code and text are English.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageChoice,
    testing::Values(LanguageCase{"", "Korean", SystemLanguage::Korean, "KO", "안녕"},
                    LanguageCase{"", "ChineseTraditional", SystemLanguage::ChineseTraditional, "TW", "你好"},
                    LanguageCase{"", "ChineseSimplified", SystemLanguage::ChineseSimplified, "TW", "你好"},
                    LanguageCase{"", "Japanese", SystemLanguage::Japanese, "JA", "こんにちは"},
                    LanguageCase{"", "Spanish", SystemLanguage::Spanish, "ES", "Hola"},
                    LanguageCase{"", "English", SystemLanguage::English, "EN", "Hello"},
                    LanguageCase{"", "French", SystemLanguage::French, "EN", "Hello"},
                    // The first language of the platform's list is a language like any other.
                    LanguageCase{"", "Afrikaans", SystemLanguage::Afrikaans, "EN", "Hello"},
                    LanguageCase{"", "Unknown", SystemLanguage::Unknown, "EN", "Hello"},
                    LanguageCase{"TW", "Korean", SystemLanguage::Chinese, "TW", "你好"},
                    LanguageCase{"JA", "English", SystemLanguage::Japanese, "JA", "こんにちは"},
                    LanguageCase{"XX", "Korean", SystemLanguage::English, "EN", "Hello"}),
    [](const auto& info) {
        // Gives names such as "None_Korean" and "TW_Korean". They must differ between cases, as
        // GoogleTest refuses duplicates.
        return std::string(*info.param.stored ? info.param.stored : "None") + "_" + info.param.device;
    });

TEST_F(StringTableTest, SavingTheCurrentLanguageStoresNothing) {
    engine.App().systemLanguage = "Korean";
    auto* languages = NewLanguages();
    // Creating the manager has already stored a code, so the key is removed to make a write by
    // SaveLanguage visible.
    PlayerPrefManager::Remove(PlayerPrefManager::LANG);

    EXPECT_FALSE(languages->SaveLanguage(SystemLanguage::Korean));
    EXPECT_FALSE(PlayerPrefManager::HasKey(PlayerPrefManager::LANG));

    // A real change returns true, stores the code and takes effect at once, without a new manager.
    EXPECT_TRUE(languages->SaveLanguage(SystemLanguage::Spanish));
    EXPECT_EQ(PlayerPrefManager::GetStringForKey(PlayerPrefManager::LANG), "ES");
    EXPECT_EQ(languages->CurrentLangType(), SystemLanguage::Spanish);
}

TEST_F(StringTableTest, LookupsFollowALanguageChangeAndEnglishWithoutAManager) {
    auto* parser = NewParser();
    ASSERT_TRUE(parser->LoadBytes(Bytes(kFixture), "fixture"));
    // No LanguageManager exists yet, so the lookup uses English.
    EXPECT_EQ(parser->GetStringById("Greeting"), "Hello");
    EXPECT_EQ(parser->GetCurrentLangType(), SystemLanguage::English);

    engine.App().systemLanguage = "Japanese";
    auto* languages = NewLanguages();
    // The parser was loaded before the manager existed and is not loaded again, so the language is
    // looked up at the time of the call. Caching a text or a column in the parser would break
    // this.
    EXPECT_EQ(parser->GetStringById("Greeting"), "こんにちは");
    languages->SaveLanguage(SystemLanguage::Korean);
    EXPECT_EQ(parser->GetStringByStringData(parser->GetStringData("Greeting")), "안녕");
    EXPECT_EQ(parser->GetCurrentLangType(), SystemLanguage::Korean);
}

}  // namespace
