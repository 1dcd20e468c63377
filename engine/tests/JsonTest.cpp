/*
 * Pins down how engine::json turns records into JSON text and back. The record types list their
 * members through the DIAMOND_JSON macros, and Inning gathers many member kinds in one place. A
 * table of JSON texts is read into fresh Inning records and checked for either the resulting
 * values or the exact error message. Further tests fix the exact text Write produces, what a
 * failed read leaves behind, and that records survive a trip in both directions.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The int8_t underlying type sets the range a read accepts: 128 is one past its maximum of 127, so
// the table expects it to be refused as out of range.
enum class Base8 : std::int8_t { NONE = 0, FIRST = 1, SECOND = 2 };
enum Plain { PLAIN_A, PLAIN_B, PLAIN_C };

struct Runner {
    int CurrentBase = 0;
    std::string Name;
    DIAMOND_JSON(Runner, CurrentBase, Name)
};

struct Inning {
    // The non-zero start here, like those of s, list and maybe, lets a test tell a member that was
    // left alone from one that was reset.
    int a = 7;
    std::optional<std::string> b;
    std::vector<Runner> Runners;
    Base8 e = Base8::NONE;
    Plain p = PLAIN_A;
    std::string s = "keep";
    std::vector<int> list{1, 2};
    // Starts with a value, so a JSON null has to actively empty it rather than merely leave it
    // empty.
    std::optional<int> maybe = 5;
    bool flag = false;
    float f = 0;
    double d = 0;
    std::int64_t big = 0;
    std::uint8_t small = 0;
    std::map<std::string, int> counts;
    nlohmann::json raw;
    Runner lead;
    std::string _key;
    // Write emits the keys in the order of this list, so reordering it changes the text that
    // EveryMemberInDeclarationOrder expects.
    DIAMOND_JSON(Inning, a, b, Runners, e, p, s, list, maybe, flag, f, d, big, small, counts, raw, lead, _key)
};

struct BaseRecord {
    int id = 0;
    std::string title;
    DIAMOND_JSON(BaseRecord, id, title)
};

// The derived macro names the base record, and the base's members are written before values: id,
// title, values.
struct DerivedRecord : BaseRecord {
    std::vector<std::optional<int>> values;
    DIAMOND_JSON_DERIVED(DerivedRecord, BaseRecord, values)
};

// The macro sits in the private section and still reaches value_ and label_. A (member, "name")
// pair sets the JSON key, while a bare member uses its own identifier, so the keys are "Value" and
// "label_".
class Hidden {
public:
    int Value() const { return value_; }
    void Set(int v) { value_ = v; }

private:
    int value_ = 0;
    std::string label_;
    DIAMOND_JSON_NAMED(Hidden, (value_, "Value"), label_)
};

// A record with no members must still be accepted by the macro; it is written as "{}".
struct Empty {
    DIAMOND_JSON(Empty)
};

// One row of the read table: a text to parse, whether reading must succeed, and then either the
// exact error or a check of the values.
struct ReadCase {
    const char* name;
    const char* text;
    bool ok;
    const char* error;  // expected message on failure
    // Called only for rows that expect success, so failing rows leave it null.
    void (*check)(const Inning&);
};

const ReadCase kReadCases[] = {
    {"exact name", R"({"a":3})", true, "", [](const Inning& r) { EXPECT_EQ(r.a, 3); }},
    {"name ignoring case", R"({"A":4,"RUNNERS":[{"currentbase":2}]})", true, "",
     [](const Inning& r) {
         EXPECT_EQ(r.a, 4);
         // ASSERT rather than EXPECT, because it returns from the lambda before Runners[0] could
         // index an empty vector.
         ASSERT_EQ(r.Runners.size(), 1u);
         EXPECT_EQ(r.Runners[0].CurrentBase, 2);
     }},
    {"exact wins over case-insensitive", R"({"A":1,"a":2,"Z":0})", true, "",
     [](const Inning& r) { EXPECT_EQ(r.a, 2); }},
    {"unknown keys ignored", R"({"zzz":[1,2,{"x":null}],"a":9})", true, "",
     [](const Inning& r) { EXPECT_EQ(r.a, 9); }},
    {"absent members keep defaults", R"({})", true, "",
     [](const Inning& r) {
         EXPECT_EQ(r.a, 7);
         EXPECT_EQ(r.s, "keep");
         EXPECT_EQ(r.list, (std::vector<int>{1, 2}));
         EXPECT_EQ(r.maybe, 5);
     }},
    {"null empties an optional", R"({"b":null,"maybe":null})", true, "",
     [](const Inning& r) {
         // b was empty from the start, but maybe began as 5, so it is the one that shows null
         // clearing a value.
         EXPECT_FALSE(r.b.has_value());
         EXPECT_FALSE(r.maybe.has_value());
     }},
    {"optional with a value", R"({"b":"x","maybe":0})", true, "",
     [](const Inning& r) {
         EXPECT_EQ(r.b, "x");
         EXPECT_EQ(r.maybe, 0);
     }},
    {"null string, list, map and record keep their values",
     R"({"s":null,"list":null,"counts":null,"lead":null})", true, "",
     [](const Inning& r) {
         // Null is tolerated here and changes nothing, unlike an optional, which it empties, and
         // unlike an int, where it is an error.
         EXPECT_EQ(r.s, "keep");
         EXPECT_EQ(r.list, (std::vector<int>{1, 2}));
     }},
    {"null raw json is passed through", R"({"raw":null})", true, "",
     [](const Inning& r) { EXPECT_TRUE(r.raw.is_null()); }},
    {"raw json any shape", R"({"raw":{"k":[1,"two"]}})", true, "",
     [](const Inning& r) { EXPECT_EQ(r.raw["k"][1], "two"); }},
    {"member with a leading underscore", R"({"_key":"k"})", true, "",
     [](const Inning& r) { EXPECT_EQ(r._key, "k"); }},
    {"map of values", R"({"counts":{"x":1,"y":2}})", true, "",
     [](const Inning& r) {
         EXPECT_EQ(r.counts, (std::map<std::string, int>{{"x", 1}, {"y", 2}}));
     }},
    {"float with integral value into int", R"({"a":12.0})", true, "",
     [](const Inning& r) { EXPECT_EQ(r.a, 12); }},
    {"integer into float and double", R"({"f":3,"d":-2})", true, "",
     [](const Inning& r) {
         EXPECT_EQ(r.f, 3.0f);
         EXPECT_EQ(r.d, -2.0);
     }},
    {"int64 extremes", R"({"big":-9223372036854775808})", true, "",
     [](const Inning& r) { EXPECT_EQ(r.big, INT64_MIN); }},
    {"enum as integer", R"({"e":2,"p":1})", true, "",
     [](const Inning& r) {
         EXPECT_EQ(r.e, Base8::SECOND);
         EXPECT_EQ(r.p, PLAIN_B);
     }},
    {"wrong type in nested list names the path", R"({"Runners":[{},{},{"CurrentBase":"2"}]})", false,
     "Runners[2].CurrentBase: expected integer", nullptr},
    {"string where a list is", R"({"list":"1,2"})", false, "list: expected array", nullptr},
    {"number where a string is", R"({"s":1})", false, "s: expected string", nullptr},
    {"string where a bool is", R"({"flag":"true"})", false, "flag: expected boolean", nullptr},
    {"integer where a bool is", R"({"flag":1})", false, "flag: expected boolean", nullptr},
    {"null where an int is", R"({"a":null})", false, "a: expected integer", nullptr},
    {"fraction where an int is", R"({"a":1.5})", false, "a: expected integer", nullptr},
    {"string where a float is", R"({"f":"1.5"})", false, "f: expected number", nullptr},
    {"int32 overflow", R"({"a":2147483648})", false, "a: integer out of range", nullptr},
    {"int32 underflow", R"({"a":-2147483649})", false, "a: integer out of range", nullptr},
    {"negative into unsigned", R"({"small":-1})", false, "small: integer out of range", nullptr},
    {"uint8 overflow", R"({"small":256})", false, "small: integer out of range", nullptr},
    {"enum outside its underlying type", R"({"e":128})", false, "e: integer out of range", nullptr},
    {"float out of range", R"({"f":1e300})", false, "f: number out of range", nullptr},
    {"wrong type in a map value", R"({"counts":{"x":"1"}})", false, "counts[\"x\"]: expected integer",
     nullptr},
    {"record where an object is expected", R"({"lead":[]})", false, "lead: expected object", nullptr},
    {"wrong type in a nested optional", R"({"maybe":"5"})", false, "maybe: expected integer", nullptr},
    {"top level not an object", R"([1])", false, "expected object", nullptr},
};

// Runs each row against its own Inning, so the defaults that a row relies on can't be altered by
// the rows before it.
TEST(JsonRead, Table) {
    for (const auto& c : kReadCases) {
        // Adds the row's name to failure output, since all rows share the same assertion lines.
        SCOPED_TRACE(c.name);
        Inning r;
        std::string error;
        bool ok = engine::json::Read(c.text, r, &error);
        EXPECT_EQ(ok, c.ok) << error;
        if (!c.ok) {
            // Compares the whole message, so both the path and the wording are part of the
            // contract. For example, "Runners[2].CurrentBase: expected integer" joins list index
            // and member name.
            EXPECT_EQ(error, c.error);
        } else if (c.check) {
            c.check(r);
        }
    }
}

// The members a and s are valid and stand before the bad flag, so a reader that stored values as
// it went would leave a at 1. Keeping 41 shows that a read takes effect completely or not at all.
TEST(JsonRead, FailureLeavesTheTargetUntouched) {
    Inning r;
    r.a = 41;
    EXPECT_FALSE(engine::json::Read(R"({"a":1,"s":"x","flag":"no"})", r));
    EXPECT_EQ(r.a, 41);
    EXPECT_EQ(r.s, "keep");
}

TEST(JsonRead, ParseErrorsAreReportedNotThrown) {
    // Covers empty, cut-off and misspelled input, text after a complete value, and bytes that are
    // not valid UTF-8. Each must come back as false with a message, not as an exception.
    const char* bad[] = {"", "{", "{\"a\":}", "nul", "{\"a\":1} trailing", "\xff\xfe"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        Inning r;
        std::string error;
        EXPECT_FALSE(engine::json::Read(text, r, &error));
        EXPECT_FALSE(error.empty());
    }
}

// Leaves out the error argument for both kinds of failure, a value of the wrong type and text that
// doesn't parse.
TEST(JsonRead, NullPointerForErrorIsAllowed) {
    Inning r;
    EXPECT_FALSE(engine::json::Read(R"({"a":"x"})", r));
    EXPECT_FALSE(engine::json::Read("{", r));
}

TEST(JsonWrite, EveryMemberInDeclarationOrder) {
    Inning r;
    r.Runners.push_back({1, "x"});
    // Expected as 0.1 in the text. Widening the float to double before printing would give
    // 0.10000000149011612.
    r.f = 0.1f;
    r.e = Base8::FIRST;
    // An empty optional is written as null instead of being left out, and a double with a whole
    // value keeps its fraction, as 0.0.
    EXPECT_EQ(engine::json::Write(r),
              R"({"a":7,"b":null,"Runners":[{"CurrentBase":1,"Name":"x"}],"e":1,"p":0,"s":"keep",)"
              R"("list":[1,2],"maybe":5,"flag":false,"f":0.1,"d":0.0,"big":0,"small":0,"counts":{},)"
              R"("raw":null,"lead":{"CurrentBase":0,"Name":""},"_key":""})");
}

TEST(JsonWrite, DerivedWritesBaseMembersFirst) {
    DerivedRecord d;
    d.id = 3;
    d.title = "t";
    d.values = {1, std::nullopt};
    EXPECT_EQ(engine::json::Write(d), R"({"id":3,"title":"t","values":[1,null]})");
}

TEST(JsonWrite, ExplicitNamesAndPrivateMembers) {
    Hidden h;
    h.Set(4);
    EXPECT_EQ(engine::json::Write(h), R"({"Value":4,"label_":""})");
    Hidden back;
    // The lower-case key must match the explicit name "Value", so names given in the macro also
    // ignore case.
    ASSERT_TRUE(engine::json::Read(R"({"value":9})", back));
    EXPECT_EQ(back.Value(), 9);
}

TEST(JsonWrite, InvalidUtf8DoesNotThrow) {
    // The literal is split because a hex escape takes every hex digit that follows; unsplit, the b
    // would become part of the escape.
    Runner r{1, std::string("a\xff"
                            "b")};
    std::string text;
    EXPECT_NO_THROW(text = engine::json::Write(r));
    EXPECT_FALSE(text.empty());
}

TEST(JsonWrite, EmptyRecord) {
    EXPECT_EQ(engine::json::Write(Empty{}), "{}");
}

// Each member gets a value other than its default, so one that is skipped in either direction
// shows up as a difference.
TEST(JsonRoundTrip, NestedAndDerivedRecords) {
    Inning r;
    r.a = -5;
    r.b = "bee";
    r.Runners = {{1, "one"}, {3, "three"}};
    r.e = Base8::SECOND;
    r.p = PLAIN_C;
    r.s = "ess";
    // The default is {1, 2}, so an empty array has to replace the contents on reading, not add to
    // them.
    r.list = {};
    r.maybe.reset();
    r.flag = true;
    r.f = 2.75f;
    // One third has no exact binary or short decimal form, so the equality check on d needs every
    // significant digit to be written.
    r.d = 1.0 / 3.0;
    r.big = INT64_MAX;
    r.small = 255;
    r.counts = {{"k", 2}};
    r.raw = nlohmann::json::parse(R"({"deep":[true,null]})");
    r.lead = {2, "lead"};
    r._key = "key";

    Inning back;
    std::string error;
    ASSERT_TRUE(engine::json::Read(engine::json::Write(r), back, &error)) << error;
    // Comparing the two texts covers all members at once, without needing an equality operator on
    // the records.
    EXPECT_EQ(engine::json::Write(back), engine::json::Write(r));
    EXPECT_EQ(back.d, r.d);
    EXPECT_EQ(back.f, r.f);
    EXPECT_EQ(back.big, INT64_MAX);
    EXPECT_TRUE(back.list.empty());
    EXPECT_FALSE(back.maybe.has_value());

    std::vector<DerivedRecord> many(2);
    many[0].id = 1;
    many[1].values = {std::nullopt, 4};
    std::vector<DerivedRecord> manyBack;
    // Goes through the JSON value instead of text, with a vector as the top level.
    ASSERT_TRUE(engine::json::FromJson(engine::json::ToJson(many), manyBack, &error)) << error;
    ASSERT_EQ(manyBack.size(), 2u);
    EXPECT_EQ(manyBack[0].id, 1);
    EXPECT_EQ(manyBack[1].values, (std::vector<std::optional<int>>{std::nullopt, 4}));
}

// With no enclosing member the path starts at the index, "[1]". The first element is valid, yet
// the vector stays empty, so lists follow the same all-or-nothing rule.
TEST(JsonRead, TopLevelVectorErrorsCarryTheIndex) {
    std::vector<Runner> runners;
    std::string error;
    EXPECT_FALSE(engine::json::Read(R"([{"CurrentBase":1},{"Name":5}])", runners, &error));
    EXPECT_EQ(error, "[1].Name: expected string");
    EXPECT_TRUE(runners.empty());
}

}  // namespace
