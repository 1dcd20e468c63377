/*
 * Checks the text, language, grade, JSON and swap helpers of TibUtil, the slot filling of
 * RandomLinearArray and the array wrapping of JsonHelper. The formatting and language tests
 * compare tables of inputs with expected results, while the slot tests walk an array through calls
 * whose order matters, each check resting on the calls before it. Two tests change settings that
 * outlive them, the country source and the point grades, and reset these before they end. Where
 * log text is checked, the LogCapture is made before the calls that write it.
 */
#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/JsonHelper.h"
#include "core/RandomLinearArray.h"
#include "core/SystemLanguage.h"
#include "core/TibUtil.h"
#include "data/GameConstant.h"
#include "engine/Application.h"

using coretest::CoreTest;
using coretest::LogCapture;
using Lines = std::vector<std::string>;

namespace {
// Turns a list into one string so that it fits the string table below: {"a", "", "b", ""} gives
// "[a||b|]". An empty list and a list holding one empty string both give "[]".
std::string Joined(const Lines& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "|" : "") + lines[i];
    return "[" + out + "]";
}
}  // namespace

TEST(TibUtilFormatting, Table) {
    struct Row {
        std::string actual;
        std::string expected;
    };
    // INT_MIN is here because its magnitude does not fit an int, so negating it first would
    // overflow. The suffix rows expect "21th" beside "1st": the ending does not follow the last
    // digit. In the AdjustLine rows the input holds a backslash and an "n" as two characters,
    // which become one line break, while a lone backslash at the end stays. The Android text is
    // cut before its first slash, so the blank in front of the slash remains.
    const std::vector<Row> rows = {
        {TibUtil::ConvertComma(0), "0"},
        {TibUtil::ConvertComma(999), "999"},
        {TibUtil::ConvertComma(1000), "1,000"},
        {TibUtil::ConvertComma(1234567), "1,234,567"},
        {TibUtil::ConvertComma(-1234), "-1,234"},
        {TibUtil::ConvertComma(INT_MIN), "-2,147,483,648"},
        {TibUtil::GetNumberth(1), "1st"},
        {TibUtil::GetNumberth(2), "2nd"},
        {TibUtil::GetNumberth(3), "3rd"},
        {TibUtil::GetNumberth(4), "4th"},
        {TibUtil::GetNumberth(11), "11th"},
        {TibUtil::GetNumberth(12), "12th"},
        {TibUtil::GetNumberth(21), "21th"},
        {TibUtil::GetNumberth(0), "0th"},
        {TibUtil::AdjustLine("a\\nb\\nc"), "a\nb\nc"},
        {TibUtil::AdjustLine("plain"), "plain"},
        {TibUtil::AdjustLine(""), ""},
        {TibUtil::AdjustLine("end\\"), "end\\"},
        {Joined(TibUtil::GetLines("one\\ntwo")), "[one|two]"},
        {Joined(TibUtil::GetLines("")), "[]"},
        {Joined(TibUtil::Split("a,,b,", ',')), "[a||b|]"},
        {Joined(TibUtil::Split("", ',')), "[]"},
        {TibUtil::Substr("lang_btn_ok", 5, 6), "btn_ok"},
        {TibUtil::Substr("abc", 0, 10), "abc"},
        {TibUtil::Substr("abcdef", 4, 5), "ef"},  // past the end: cut there
        {TibUtil::Substr("abc", 7, 1), ""},
        {TibUtil::OsVersionOf("Android OS 13 / API-33 (TQ3A/9987)"), "Android OS 13 "},
        {TibUtil::OsVersionOf("Linux 6.1.0"), "Linux 6.1.0"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run shows every wrong row; the printed
    // index counts from 0.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].actual, rows[i].expected) << "row " << i;
}

TEST(TibUtilLanguage, TwoLetterCodes) {
    struct Row {
        SystemLanguage language;
        const char* code;
    };
    // BY, IW and IN differ from the current ISO 639-1 codes be, he and id; the table holds what
    // callers get, not the standard. Plain Chinese gives ZH, but both script variants share the EN
    // fallback with Unknown and with the cast number 99.
    const Row rows[] = {
        {SystemLanguage::Afrikaans, "AF"},
        {SystemLanguage::Belarusian, "BY"},
        {SystemLanguage::Chinese, "ZH"},
        {SystemLanguage::English, "EN"},
        {SystemLanguage::Hebrew, "IW"},
        {SystemLanguage::Indonesian, "IN"},
        {SystemLanguage::Japanese, "JA"},
        {SystemLanguage::Korean, "KO"},
        {SystemLanguage::Spanish, "ES"},
        {SystemLanguage::Vietnamese, "VI"},
        {SystemLanguage::ChineseSimplified, "EN"},
        {SystemLanguage::ChineseTraditional, "EN"},
        {SystemLanguage::Unknown, "EN"},
        {static_cast<SystemLanguage>(99), "EN"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TibUtil::Get2LetterISOCodeFromSystemLanguage(row.language), row.code)
            << static_cast<int>(row.language);
    EXPECT_EQ(SystemLanguageFromName("ChineseTraditional"), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(SystemLanguageFromName("Klingon"), SystemLanguage::Unknown);
    // Pins the number itself: a change to the enum that moves Ukrainian away from 38 fails here
    // even if the names still match.
    EXPECT_EQ(static_cast<int>(SystemLanguageFromName("Ukrainian")), 38);
}

TEST_F(CoreTest, LanguageAndCountryFollowTheDevice) {
    engine::Application::SetSystemLanguage("Korean");
    EXPECT_EQ(TibUtil::GetLanguage(), "KO");
    // The source answers in capitals and GetCountry is expected in lower case, whereas GetLanguage
    // above gives capitals.
    TibUtil::SetCountrySource([] { return std::string("KR"); });
    EXPECT_EQ(TibUtil::GetCountry(), "kr");
    // The source is not tied to this test object, so it is cleared here; otherwise later calls
    // would still get "KR".
    TibUtil::SetCountrySource(nullptr);
}

TEST(TibUtilGrades, CountsThresholdsAtOrBelowTheRating) {
    // A copy, because the list is replaced several times below and the last line needs the old
    // content.
    auto saved = GameConstant::korrinPointGrades;
    GameConstant::korrinPointGrades.clear();
    EXPECT_EQ(TibUtil::GetEloSpriteIndex(5000), 0);  // no grades: always the first
    // With these thresholds 250 has passed 100 and 200 but not 300, so the index is 2; past the
    // last one it equals the list's length, 3.
    GameConstant::korrinPointGrades = {100, 200, 300};
    EXPECT_EQ(TibUtil::GetEloSpriteIndex(99), 0);
    EXPECT_EQ(TibUtil::GetEloSpriteIndex(100), 1);  // a score equal to a threshold counts it
    EXPECT_EQ(TibUtil::GetEloSpriteIndex(250), 2);
    EXPECT_EQ(TibUtil::GetEloSpriteIndex(1000), 3);
    // 150 misses 300 but passes 100, which gives 1. A loop that stopped at the first threshold not
    // reached would give 0.
    GameConstant::korrinPointGrades = {300, 100};  // unordered: counts the passed thresholds
    EXPECT_EQ(TibUtil::GetEloSpriteIndex(150), 1);
    // Reached even after a failed check above, since EXPECT does not leave the test.
    GameConstant::korrinPointGrades = saved;
}

TEST(TibUtilJson, Getters) {
    const TibUtil::Json data = TibUtil::Json::parse(R"({
        "int": 5, "intText": " -12 ", "big": 3000000000, "float": 1.5, "floatText": "2.25",
        "text": "hello", "null": null, "yes": true, "yesText": "True", "noText": "false",
        "ulong": "18446744073709551615", "neg": -1, "bad": "abc", "list": [1, 2], "empty": [],
        "node": {"a": 1}
    })");
    LogCapture log;
    // The presence check is false for a null value, for a missing key and for a container that is
    // not an object, so callers need no separate test for these.
    EXPECT_TRUE(TibUtil::IsNotNullJsonData(data, "int"));
    EXPECT_FALSE(TibUtil::IsNotNullJsonData(data, "null"));
    EXPECT_FALSE(TibUtil::IsNotNullJsonData(data, "missing"));
    EXPECT_TRUE(TibUtil::IsEmpty(data, "null"));
    EXPECT_FALSE(TibUtil::IsNotNullJsonData(TibUtil::Json::array({1}), "int"));  // not an object

    EXPECT_EQ(TibUtil::GetIntJsonData(data, "int"), 5);
    // Numbers may arrive as text, with blanks around them; " -12 " reads as -12.
    EXPECT_EQ(TibUtil::GetIntJsonData(data, "intText"), -12);
    EXPECT_EQ(TibUtil::GetIntJsonData(data, "missing"), 0);
    EXPECT_EQ(TibUtil::GetIntJsonData(data, "null"), 0);
    EXPECT_EQ(TibUtil::GetIntJsonData(data, "big"), 0);    // beyond 32 bits: refused, not wrapped
    EXPECT_EQ(TibUtil::GetIntJsonData(data, "float"), 0);  // "1.5" is no integer
    EXPECT_EQ(TibUtil::GetIntJsonData(data, "bad"), 0);
    EXPECT_FLOAT_EQ(TibUtil::GetFloatJsonData(data, "float"), 1.5f);
    EXPECT_FLOAT_EQ(TibUtil::GetFloatJsonData(data, "floatText"), 2.25f);
    EXPECT_FLOAT_EQ(TibUtil::GetFloatJsonData(data, "bad"), 0.0f);
    // The largest unsigned 64-bit value, given as text. The next line makes sure that -1 becomes 0
    // and does not wrap around to this same number.
    EXPECT_EQ(TibUtil::GetULongJsonData(data, "ulong"), 18446744073709551615ull);
    EXPECT_EQ(TibUtil::GetULongJsonData(data, "neg"), 0u);
    EXPECT_TRUE(TibUtil::GetBoolJsonData(data, "yes"));
    EXPECT_TRUE(TibUtil::GetBoolJsonData(data, "yesText"));
    EXPECT_FALSE(TibUtil::GetBoolJsonData(data, "noText"));
    EXPECT_FALSE(TibUtil::GetBoolJsonData(data, "int"));  // 5 is no boolean word
    EXPECT_FALSE(TibUtil::GetBoolJsonData(data, "missing"));

    EXPECT_EQ(TibUtil::GetStringJsonData(data, "text"), "hello");
    EXPECT_EQ(TibUtil::GetStringJsonData(data, "int"), "5");  // a number gives its text
    EXPECT_EQ(TibUtil::GetStringJsonData(data, "yes"), "true");
    // A null value gives no string at all, while a missing key gives a text chosen by the third
    // argument: "null" for true, an empty string for false.
    EXPECT_EQ(TibUtil::GetStringJsonData(data, "null"), std::nullopt);
    EXPECT_EQ(TibUtil::GetStringJsonData(data, "missing", true), "null");
    EXPECT_EQ(TibUtil::GetStringJsonData(data, "missing", false), "");

    EXPECT_TRUE(TibUtil::IsArrayJsonData(data, "list"));
    EXPECT_FALSE(TibUtil::IsArrayJsonData(data, "node"));
    // ASSERT, not EXPECT: the next line dereferences the pointer, so the test has to stop if it is
    // null.
    ASSERT_NE(TibUtil::GetArrayJsonData(data, "list"), nullptr);
    EXPECT_EQ(TibUtil::GetArrayJsonData(data, "list")->size(), 2u);
    EXPECT_EQ(TibUtil::GetArrayJsonData(data, "text"), nullptr);
    ASSERT_NE(TibUtil::GetNodeJsonData(data, "node"), nullptr);
    EXPECT_EQ(TibUtil::GetIntJsonData(*TibUtil::GetNodeJsonData(data, "node"), "a"), 1);
    EXPECT_EQ(TibUtil::GetNodeJsonData(data, "null"), nullptr);
    // These variants take the node itself instead of a parent and a key. An empty array counts as
    // no array, as does null.
    EXPECT_TRUE(TibUtil::IsArrayJsonDataNotHasKey(data["list"]));
    EXPECT_FALSE(TibUtil::IsArrayJsonDataNotHasKey(data["empty"]));
    EXPECT_FALSE(TibUtil::IsArrayJsonDataNotHasKey(data["null"]));
    EXPECT_EQ(TibUtil::GetArrayJsonDataNotHasKey(data["empty"]), nullptr);

    // A malformed value is reported, never thrown.
    EXPECT_TRUE(log.Contains("\"bad\" is not a 32-bit integer"));
}

TEST(TibUtilSwap, ExchangesOrRefuses) {
    std::vector<int> v = {1, 2, 3};
    TibUtil::Swap(v, 0, 2);
    EXPECT_EQ(v, (std::vector<int>{3, 2, 1}));
    // Index 3 is one past the last element, so the call must leave the order from the first swap
    // untouched.
    TibUtil::Swap(v, 0, 3);
    EXPECT_EQ(v, (std::vector<int>{3, 2, 1}));
}

TEST(RandomLinearArrayTest, FillingAFreshArrayUsesEverySlotOnceInRandomOrder) {
    std::vector<int> firstSlotCounts(6, 0);
    for (std::uint32_t seed = 1; seed <= 600; ++seed) {
        // The filler -1 lies outside the inserted values 1 to 6, so a slot left unfilled shows up
        // in the sorted comparison.
        RandomLinearArray<int> a(6, -1);
        a.Seed(seed);
        for (int v = 1; v <= 6; ++v) a.Insert(v);
        // Sorts a copy; the array's own order is still needed below to see which slot received the
        // value 1.
        std::vector<int> values = a.GetArray();
        std::sort(values.begin(), values.end());
        ASSERT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "seed " << seed;
        EXPECT_EQ(a.GetCapacity(), 0);
        // The value 1 went in first, when all six slots were free, so its position shows how the
        // first slot is picked. 600 seeds over 6 slots give the expected 100 for each.
        for (int i = 0; i < 6; ++i)
            if (a.GetArray()[i] == 1) ++firstSlotCounts[i];
    }
    // The first value lands in every slot about equally often (100 each).
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(firstSlotCounts[i], 100, 40) << "slot " << i;
}

TEST(RandomLinearArrayTest, InsertOnlyUsesFreeSlotsAndKeepsTheFreeCount) {
    LogCapture log;
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        RandomLinearArray<std::string> a(4, "free", "unset");
        a.Seed(seed);
        // Slot 2 is taken before the random inserts, which leaves exactly three free slots for x,
        // y and z; any insert that ignored used slots would overwrite "fixed" for some seed.
        a.InsertAt("fixed", 2);
        a.Insert("x");
        a.Insert("y");
        a.Insert("z");
        EXPECT_EQ(a.GetArray()[2], "fixed");
        a.Insert("overflow");  // full: nothing changes
        EXPECT_EQ(a.GetEmptyCount(), 0);
        for (auto& v : a.GetArray()) EXPECT_NE(v, "overflow");
    }
    RandomLinearArray<bool> b(3, false);
    EXPECT_EQ(b.Length(), 3);
    // The free count goes from 3 to 2 here and must stay there through the repeated insert, the
    // removal of a free slot and both outside indexes. Only RemoveAt(1) brings it back to 3.
    b.InsertAt(true, 1);
    b.InsertAt(true, 1);  // a used slot: the value only
    EXPECT_EQ(b.GetCapacity(), 2);
    b.RemoveAt(0);  // a free slot stays free
    EXPECT_EQ(b.GetCapacity(), 2);
    b.InsertAt(true, 7);  // outside: refused
    b.RemoveAt(-1);
    EXPECT_EQ(b.GetCapacity(), 2);
    b.RemoveAt(1);
    EXPECT_EQ(b.GetCapacity(), 3);
    EXPECT_EQ(b.GetCapacity(), b.GetEmptyCount());
    // A removed slot reads as the initial value again, not as the true stored before.
    EXPECT_FALSE(b.GetArray()[1]);
    EXPECT_TRUE(log.Contains("RandomLinearArray.InsertAt: index 7"));
}

namespace {
struct Item {
    int id = 0;
    std::string name;
    DIAMOND_JSON(Item, id, name)
};
}  // namespace

TEST(JsonHelperTest, WrapsABareArrayInItems) {
    std::vector<Item> items = {{1, "a"}, {2, "b"}};
    std::string text = JsonHelper::ToJson(items);
    // Compares the exact text, so compact output and the member order id, name are part of the
    // expectation.
    EXPECT_EQ(text, R"({"Items":[{"id":1,"name":"a"},{"id":2,"name":"b"}]})");
    auto back = JsonHelper::FromJson<Item>(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].name, "b");
    std::string error;
    LogCapture log;
    // One element of the wrong type empties the whole result; the error text is what tells this
    // from a valid empty list.
    EXPECT_TRUE(JsonHelper::FromJson<Item>(R"({"Items":[{"id":"x"}]})", &error).empty());
    EXPECT_FALSE(error.empty());
}
