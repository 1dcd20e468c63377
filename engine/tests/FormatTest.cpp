/*
 * Runs a format function with numbered placeholders through a table of patterns, then checks the
 * helpers around it. A placeholder that cannot be filled stays in the output as written and turns
 * the result to false, while the rest of the text is still formatted. The cases cover rounding,
 * digit grouping, padding, custom patterns and alignment, each with the exact text expected.
 */
#include "engine/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using engine::Format;
using engine::FormatArg;

namespace {

struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
    bool ok;
};

// Gives the variadic test a temporary string, which lives until the end of the full expression
// that formats it.
std::string Str(const char* s) {
    return s;
}

TEST(Format, Table) {
    static const std::string kName = "Kim";
    const Case cases[] = {
        // plain placeholders, repeats, order, literal braces
        {"{0}", {42}, "42", true},
        {"{1} and {0}", {"a", "b"}, "b and a", true},
        {"{0}{0}", {7}, "77", true},
        {"{{0}} is {0}", {1}, "{0} is 1", true},
        {"no placeholders", {}, "no placeholders", true},
        {"{0}", {kName}, "Kim", true},
        {"{0}", {std::string_view("view")}, "view", true},
        {"{0}", {true}, "True", true},
        {"{0}", {'x'}, "x", true},
        {"{0}", {std::int64_t{-9223372036854775807LL - 1}}, "-9223372036854775808", true},
        {"{0}", {0.1f}, "0.1", true},
        {"{0}", {2.5}, "2.5", true},
        {"{0}", {100.0}, "100", true},
        {"{0}", {1e20}, "1E+20", true},
        // fixed decimals
        {"{0:F1}", {3.14159}, "3.1", true},
        {"{0:f2}", {2}, "2.00", true},
        {"{0:F}", {1.5}, "1.50", true},
        {"{0:F0}", {2.5}, "3", true},
        {"{0:F0}", {-2.5}, "-3", true},
        {"{0:F2}", {0.125}, "0.13", true},
        {"{0:F2}", {1.005}, "1.00", true},  // 1.005 is slightly below the midpoint
        {"{0:F1}", {9.96}, "10.0", true},
        {"{0:F2}", {-0.001}, "0.00", true},
        {"{0:F1}", {std::nan("")}, "NaN", true},
        // thousands separators
        {"{0:N0}", {1234567}, "1,234,567", true},
        {"{0:N0}", {-1234}, "-1,234", true},
        {"{0:N}", {1234.5}, "1,234.50", true},
        {"{0:N0}", {999.5}, "1,000", true},
        {"{0:N0}", {12}, "12", true},
        // zero padding
        {"{0:D2}", {5}, "05", true},
        {"{0:D2}", {123}, "123", true},
        {"{0:D3}", {-7}, "-007", true},
        {"{0:D}", {7}, "7", true},
        // custom patterns
        {"{0:#,##0}", {1234567}, "1,234,567", true},
        {"{0:#,##0}", {0}, "0", true},
        {"{0:#,##0}", {-1000}, "-1,000", true},
        {"{0:#,##0.00}", {1234.5}, "1,234.50", true},
        {"{0:00}", {5}, "05", true},
        {"{0:00}", {5.6}, "06", true},
        {"{0:0.00}", {1.5}, "1.50", true},
        {"{0:0.##}", {1.5}, "1.5", true},
        {"{0:0.##}", {2.0}, "2", true},
        {"{0:#.#}", {0.25}, ".3", true},
        {"{0:0%}", {0.25}, "25%", true},
        {"{0:0,}", {12345}, "12", true},
        {"{0:~0}", {3}, "~3", true},
        {"{0:0' pts'}", {3}, "3 pts", true},
        {"{0:#,##0}", {kName}, "Kim", true},  // strings ignore the pattern
        // alignment
        {"[{0,4}]", {7}, "[   7]", true},
        {"[{0,-4}]", {7}, "[7   ]", true},
        {"[{0,3:D2}]", {7}, "[ 07]", true},
        // placeholders that cannot be filled stay as written
        {"{1}", {1}, "{1}", false},
        {"a {0} {2} b", {1, 2}, "a 1 {2} b", false},
        {"{x}", {1}, "{x}", false},
        {"{}", {1}, "{}", false},
        {"{-1}", {1}, "{-1}", false},
        {"{0:D2}", {1.5}, "{0:D2}", false},
        {"{0:X}", {1}, "{0:X}", false},
        {"{0:x0}", {1}, "{0:x0}", false},  // a letter and digits is a standard pattern, and x is not one of ours
        {"{0:F1000}", {1.0}, "{0:F1000}", false},
        {"{0:0;0}", {1}, "{0:0;0}", false},
        {"{0:0x0}", {1}, "{0:0x0}", false},
        {"{0:'open}", {1}, "{0:'open}", false},
        {"{0,99999999}", {1}, "{0,99999999}", false},
        {"{99999999999999999999}", {1}, "{99999999999999999999}", false},
        {"{0", {1}, "{0", false},
        {"{0{0}", {1}, "{01", false},
        {"a } b", {}, "a } b", false},
        {"{", {}, "{", false},
        {"}", {}, "}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Old content shows that the output is replaced and not appended to.
        std::string out = "stale";
        bool ok = engine::FormatArgs(out, c.format, c.args);
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(ok, c.ok);
    }
}

TEST(Format, VariadicHelpers) {
    EXPECT_EQ(Format("{0} of {1} ({2:F1}%)", 3, std::int64_t{10}, 30.0), "3 of 10 (30.0%)");
    EXPECT_EQ(Format("{0}/{1}", Str("a"), "b"), "a/b");
    std::string out;
    // False reports the missing argument, yet the output still holds what could be filled.
    EXPECT_FALSE(engine::TryFormat(out, "{0} {1}", 5));
    EXPECT_EQ(out, "5 {1}");
    EXPECT_EQ(Format("plain"), "plain");
}

TEST(Format, NumberHelpers) {
    EXPECT_EQ(engine::FormatNumber(std::int64_t{1234567}, "#,##0"), "1,234,567");
    EXPECT_EQ(engine::FormatNumber(std::int64_t{-5}, "#,##0"), "-5");
    // This value cannot be negated in 64 bits, so its digits must be obtained without a signed
    // negation.
    EXPECT_EQ(engine::FormatNumber(std::numeric_limits<std::int64_t>::min(), "#,##0"),
              "-9,223,372,036,854,775,808");
    // There is no placeholder to leave standing here, so an unusable pattern falls back to the
    // plain number.
    EXPECT_EQ(engine::FormatNumber(std::int64_t{42}, "bad;pattern"), "42");
    EXPECT_EQ(engine::FormatNumber(1.5, "0.00"), "1.50");
    // The number has 301 digits before the point, and groups of three need (301 - 1) / 3 = 100
    // separators.
    EXPECT_EQ(engine::FormatNumber(1e300, "N0").size(), 301u + 100u);
    EXPECT_EQ(engine::ZeroPad(5, 2), "05");
    EXPECT_EQ(engine::ZeroPad(-5, 3), "-005");
    EXPECT_EQ(engine::ZeroPad(1234, 2), "1234");
    EXPECT_EQ(engine::ZeroPad(0, 0), "0");
}

}  // namespace
