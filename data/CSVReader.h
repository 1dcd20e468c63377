#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One cell of a game table: a whole number, a number with a fraction, or text.
using CSVValue = std::variant<int32_t, float, std::string>;

// One data line of a game table: the cells by column name. Columns that the line does not reach
// are absent.
struct CSVRow {
    int line = 0;         // 1-based line of the table text, for messages
    bool broken = false;  // the line could not be split (already logged); it has no cells
    std::map<std::string, CSVValue, std::less<>> cells;

    const CSVValue* Find(std::string_view column) const;
};

// Reads the packaged comma-separated game tables.
//
// The first line names the columns. Each later line is one row; a line whose first cell is empty
// (blank lines included) is skipped. Cells are split at commas outside double quotes; a cell loses
// its leading and trailing double quotes and every backslash, and then reads as a whole number
// (optional sign, blanks around it allowed), else as a number, else as text: "007" is 7, "\"12\"" is
// 12. Line breaks may be LF, CRLF, LFCR or CR; a UTF-8 byte-order mark is dropped.
//
// A table that cannot be read (missing resource, unbalanced quotes in the header, two columns of
// the same name) logs why and the warning "CSV <file> File Empty", and gives no list. A data line
// with unbalanced quotes is logged and comes back as a broken row without cells, so that tables read
// by position keep the positions of the lines after it.
class CSVReader {
public:
    using Source = std::function<std::optional<std::string>(std::string_view resource)>;

    // The table `file` ("CARD_BATTER") from its packaged resource ("tables/CARD_BATTER.csv").
    static std::optional<std::vector<CSVRow>> Read(std::string_view file);
    // The same on table text already in hand; `file` names the table in log lines.
    static std::optional<std::vector<CSVRow>> Parse(std::string_view text, std::string_view file);

    // The resource that holds table `file`.
    static std::string ResourceName(std::string_view file);
    // Where Read takes resource text from; an empty function restores the packaged resources.
    static void SetSource(Source source);

    static std::vector<std::string_view> SplitLines(std::string_view text);
    // Splits at commas that have an even number of double quotes after them on the line.
    static std::vector<std::string_view> SplitCells(std::string_view line);
    static CSVValue ParseCell(std::string_view raw);
};
