/*
 * Pins down how CSV text becomes typed cells and rows. The tests go from a single cell through
 * line and cell splitting to whole tables, and end with reading a table through a replaceable
 * source. Failures inside a table are checked by their log messages as well as by the rows that
 * remain.
 */
#include "data/CSVReader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

#include "LogCapture.h"

using engine::LogLevel;

namespace {

// The type held by expected counts as well as its value: an int32_t 12 does not equal a float 12.
struct CellCase {
    const char* raw;
    CSVValue expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the raw cell in place of the
// struct's bytes.
void PrintTo(const CellCase& c, std::ostream* os) {
    *os << "[" << c.raw << "]";
}

class CellParsing : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellParsing, TypesTheCellAfterStrippingQuotesAndBackslashes) {
    const auto& c = GetParam();
    EXPECT_EQ(CSVReader::ParseCell(c.raw), c.expected) << "raw cell: [" << c.raw << "]";
}

// 2147483648 is one past int32_t, so it becomes a float; 1e99 is beyond float too and stays text.
// Spaces are dropped around a number but kept around text, and a quote inside a word survives.
INSTANTIATE_TEST_SUITE_P(
    Cells, CellParsing,
    ::testing::Values(CellCase{"12", int32_t{12}}, CellCase{"\"12\"", int32_t{12}},
                      CellCase{"007", int32_t{7}}, CellCase{" 12 ", int32_t{12}}, CellCase{"-3", int32_t{-3}},
                      CellCase{"+4", int32_t{4}}, CellCase{"2147483647", int32_t{2147483647}},
                      CellCase{"-2147483648", int32_t{-2147483647 - 1}},
                      CellCase{"2147483648", 2147483648.0f}, CellCase{"1.5", 1.5f}, CellCase{".5", 0.5f},
                      CellCase{"2.", 2.0f}, CellCase{"1e3", 1000.0f}, CellCase{"a\\b", std::string("ab")},
                      CellCase{"\"\"x\"\"", std::string("x")}, CellCase{"a\"b", std::string("a\"b")},
                      CellCase{"", std::string()}, CellCase{"-", std::string("-")},
                      CellCase{"1e", std::string("1e")}, CellCase{"12a", std::string("12a")},
                      CellCase{"1 2", std::string("1 2")}, CellCase{"NaN", std::string("NaN")},
                      CellCase{"Infinity", std::string("Infinity")}, CellCase{"1e99", std::string("1e99")},
                      CellCase{" text ", std::string(" text ")}));

TEST(CSVSplit, LineBreaksOfEveryKindEndALine) {
    // Both \r\n and \n\r count as one break, whereas \r\r counts as two and leaves the empty line
    // between e and f.
    auto lines = CSVReader::SplitLines("a\r\nb\nc\rd\n\re\r\rf");
    std::vector<std::string_view> expected{"a", "b", "c", "d", "e", "", "f"};
    EXPECT_EQ(lines, expected);
}

TEST(CSVSplit, CommasInsideQuotesStayInTheCell) {
    // Splitting cuts and nothing more: the quotes are still in the pieces, for ParseCell to strip.
    // A doubled quote does not end the quoted part, so the comma in y,z does not split.
    auto cells = CSVReader::SplitCells("a,\"b,c\",d,\"\",\"x,\"\"y,z\"\"\"");
    std::vector<std::string_view> expected{"a", "\"b,c\"", "d", "\"\"", "\"x,\"\"y,z\"\"\""};
    EXPECT_EQ(cells, expected);
}

// A missing column is a non-fatal failure, so the static default value gives the caller something
// to refer to while the test runs on.
const CSVValue& At(const CSVRow& row, const char* column) {
    const CSVValue* v = row.Find(column);
    EXPECT_NE(v, nullptr) << "no column " << column << " on line " << row.line;
    static const CSVValue none;
    return v ? *v : none;
}

TEST(CSVParse, ReadsRowsByColumnNameWithLineNumbers) {
    auto rows = CSVReader::Parse("Code,Count,Label\nA,1,\"one, two\"\nB,2,x\\y\n", "T");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ(At((*rows)[0], "Code"), CSVValue(std::string("A")));
    EXPECT_EQ(At((*rows)[0], "Count"), CSVValue(int32_t{1}));
    EXPECT_EQ(At((*rows)[0], "Label"), CSVValue(std::string("one, two")));
    EXPECT_EQ(At((*rows)[1], "Label"), CSVValue(std::string("xy")));
    EXPECT_EQ((*rows)[0].line, 2);
    EXPECT_EQ((*rows)[1].line, 3);
}

TEST(CSVParse, ByteOrderMarkCrlfAndTrailingEmptyLinesAreHarmless) {
    // The mark is a literal of its own because C is a hex digit: joined to Code, it would be read
    // as part of the \xBF escape.
    auto rows = CSVReader::Parse(
        "\xEF\xBB\xBF"
        "Code,Count\r\nA,1\r\nB,2\r\n\r\n\r\n",
        "T");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ(At((*rows)[0], "Code"), CSVValue(std::string("A")));
    EXPECT_EQ(At((*rows)[1], "Count"), CSVValue(int32_t{2}));
}

TEST(CSVParse, HeaderOnlyOrNothingGivesAnEmptyTable) {
    // An empty table counts as success, unlike an unreadable header, which gives no table.
    for (const char* text : {"", "Code,Count", "Code,Count\n", "Code,Count\r\n\r\n"}) {
        auto rows = CSVReader::Parse(text, "T");
        ASSERT_TRUE(rows) << text;
        EXPECT_TRUE(rows->empty()) << text;
    }
}

TEST(CSVParse, LinesWithAnEmptyFirstCellAreSkipped) {
    auto rows = CSVReader::Parse("Code,Count\n,5\n\"\",6\n   ,7\nA,8\n", "T");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(At((*rows)[0], "Count"), CSVValue(int32_t{8}));
}

TEST(CSVParse, ShortLinesLackTheirLastColumnsAndLongLinesAreCut) {
    LogCapture log;
    auto rows = CSVReader::Parse("A,B,C\n1\n1,2,3,4\n1,2,3,,\n", "T");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    // A short row is not padded with empty cells, so the cell count shows how many columns were
    // present.
    EXPECT_EQ((*rows)[0].cells.size(), 1u);
    EXPECT_EQ((*rows)[1].cells.size(), 3u);
    EXPECT_EQ((*rows)[2].cells.size(), 3u);
    // Only the line whose extra cell holds something is worth a warning.
    EXPECT_EQ(log.Problems().size(), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "CSV T line 3 has 4 cells for 3 columns"));
}

TEST(CSVParse, UnbalancedQuotesBreakOnlyTheirLine) {
    LogCapture log;
    auto rows = CSVReader::Parse("Code,Label\nA,\"open\nB,fine\n", "T");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    // The bad line stays in the result as a row without cells, so a caller has to test broken
    // before reading columns.
    EXPECT_TRUE((*rows)[0].broken);
    EXPECT_TRUE((*rows)[0].cells.empty());
    EXPECT_FALSE((*rows)[1].broken);
    EXPECT_EQ(At((*rows)[1], "Label"), CSVValue(std::string("fine")));
    EXPECT_TRUE(log.Has(LogLevel::Error, "CSV T line 2: unbalanced double quotes"));
}

TEST(CSVParse, UnreadableHeadersGiveNoTable) {
    struct Case {
        const char* text;
        const char* why;
    };
    for (const Case& c : {Case{"Code,Count,Code\nA,1,B\n", "two columns are named 'Code'"},
                          Case{"Code,\"Count\nA,1\n", "unbalanced double quotes"}}) {
        // A capture per case keeps the messages of the first case from satisfying the checks of
        // the second.
        LogCapture log;
        EXPECT_FALSE(CSVReader::Parse(c.text, "T")) << c.text;
        EXPECT_TRUE(log.Has(LogLevel::Error, c.why)) << c.text;
        EXPECT_TRUE(log.Has(LogLevel::Warning, "CSV T File Empty")) << c.text;
    }
}

TEST(CSVParse, StrayCommasInTheHeaderAreNoColumns) {
    auto rows = CSVReader::Parse("Code,,Count,,\nA,x,1,y,z\n", "T");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    // x, y and z stand under unnamed columns and are dropped, so Count takes the third cell and
    // not the second.
    EXPECT_EQ((*rows)[0].cells.size(), 2u);
    EXPECT_EQ(At((*rows)[0], "Count"), CSVValue(int32_t{1}));
}

// Text made of the characters that matter to the reader, in every order.
std::string Garbage(unsigned seed, size_t length) {
    // The text holds an embedded NUL, so its length comes from sizeof; the minus 1 below leaves
    // out just the terminator.
    static const char kAlphabet[] = ",,,\"\"\r\n\n\\ 0123456789.-+eEabcXYZ\t\xEF\xBB\xBF\x00\xFF";
    std::string text;
    unsigned state = seed * 2654435761u + 1;
    for (size_t i = 0; i < length; ++i) {
        // Unsigned arithmetic wraps, so a seed gives the same text again and a failing one can be
        // replayed. The index uses the high bits because the low bits of such a generator repeat
        // after short periods.
        state = state * 1103515245u + 12345u;
        text.push_back(kAlphabet[(state >> 16) % (sizeof(kAlphabet) - 1)]);
    }
    return text;
}

TEST(CSVParse, AnyTextGivesRowsOrNoTableButNeverBreaks) {
    engine::Log::SetEcho(false);
    // seed % 200 gives lengths from 0 to 199, so empty text is tried too.
    for (unsigned seed = 0; seed < 300; ++seed) {
        auto rows = CSVReader::Parse(Garbage(seed, seed % 200), "T");
        if (!rows) continue;
        for (const auto& row : *rows) {
            EXPECT_GE(row.line, 2);
            if (row.broken) {
                EXPECT_TRUE(row.cells.empty());
            }
        }
    }
    engine::Log::SetEcho(true);
}

TEST(CSVRead, TakesTheTableFromItsResourceAndReportsAMissingOne) {
    std::vector<std::string> asked;
    CSVReader::SetSource([&](std::string_view name) -> std::optional<std::string> {
        asked.emplace_back(name);
        if (name == "tables/HERE.csv") return std::string("Code\nA\n");
        return std::nullopt;
    });
    LogCapture log;
    auto here = CSVReader::Read("HERE");
    auto gone = CSVReader::Read("GONE");
    // The source refers to asked, a local of this test, so it is removed before the first ASSERT
    // can leave the function.
    CSVReader::SetSource(nullptr);
    ASSERT_TRUE(here);
    EXPECT_EQ(here->size(), 1u);
    EXPECT_FALSE(gone);
    EXPECT_EQ(asked, (std::vector<std::string>{"tables/HERE.csv", "tables/GONE.csv"}));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "CSV GONE File Empty"));
}

}  // namespace
