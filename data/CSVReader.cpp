/*
 * Turns comma-separated table text into rows of typed cells. Read fetches the text from the
 * replaceable source or the packaged resources and hands it to Parse, which splits lines, takes
 * column names from the first and converts the cells of the rest. Splitting works on views into
 * the text, so the text must outlive them; the finished rows own their strings. A bad header fails
 * the whole table, a bad data line only its own row. The source is shared between threads and
 * guarded by a mutex.
 */
#include "data/CSVReader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <set>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// A function-local static is built on first use, so the mutex is ready even for calls made while
// other globals are still being initialised.
std::mutex& SourceMutex() {
    static std::mutex mutex;
    return mutex;
}

// Returns the shared object itself: hold SourceMutex for as long as the reference is used.
CSVReader::Source& SourceSlot() {
    static CSVReader::Source source;
    return source;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// [sign] digits, blanks around allowed, within the 32-bit range.
std::optional<int32_t> ReadWhole(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : s) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        // Lets 2147483648 through, one above the maximum, because "-2147483648" needs it; the
        // range check after the sign refuses the positive case. Testing after each digit also
        // keeps the 64-bit value from overflowing on long input.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// [sign] (digits [. digits] | . digits) [e [sign] digits], blanks around allowed, finite.
std::optional<float> ReadNumber(std::string_view s) {
    s = Trim(s);
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t intDigits = 0, fracDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++fracDigits;
    }
    // A lone sign or dot has no digits and stays text.
    if (intDigits + fracDigits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    // Anything left over, as in "1.5kg", makes the cell text.
    if (i != s.size()) return std::nullopt;
    // strtof needs a terminating zero, which a view does not guarantee.
    std::string text(s);
    errno = 0;
    float value = std::strtof(text.c_str(), nullptr);
    // ERANGE is also set for values too small for a float; those are kept, and only overflow such
    // as "1e99" is refused.
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

size_t CountQuotes(std::string_view s) {
    return static_cast<size_t>(std::count(s.begin(), s.end(), '"'));
}

std::string Text(std::string_view s) {
    return std::string(s);
}

void Fail(std::string_view file, const std::string& why) {
    engine::Log::Error("CSV " + Text(file) + ": " + why);
    engine::Log::Warning("CSV " + Text(file) + " File Empty");
}

}  // namespace

const CSVValue* CSVRow::Find(std::string_view column) const {
    // The map's transparent comparison allows a lookup by view without building a string.
    auto it = cells.find(column);
    return it == cells.end() ? nullptr : &it->second;
}

std::string CSVReader::ResourceName(std::string_view file) {
    return "tables/" + Text(file) + ".csv";
}

void CSVReader::SetSource(Source source) {
    std::lock_guard lock(SourceMutex());
    SourceSlot() = std::move(source);
}

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0, i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(text.substr(start, i - start));
            // Two different break characters in a row count as one break, two equal ones as two:
            // "a\r\nb" gives two lines, "a\n\nb" three. This keeps line numbers right for blank
            // lines.
            bool pair =
                i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c;
            i += pair ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Also runs for empty text or after a final break, so the result holds at least one line,
    // possibly an empty one.
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> CSVReader::SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    // Counts down as quotes are passed. In "a,b",c with its quotes, the first comma has one quote
    // after it and stays in the cell; the second has none and splits.
    size_t quotesAfter = CountQuotes(line);
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            --quotesAfter;
        } else if (line[i] == ',' && quotesAfter % 2 == 0) {
            cells.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.push_back(line.substr(start));
    return cells;
}

CSVValue CSVReader::ParseCell(std::string_view raw) {
    while (!raw.empty() && raw.front() == '"') raw.remove_prefix(1);
    while (!raw.empty() && raw.back() == '"') raw.remove_suffix(1);
    std::string text;
    text.reserve(raw.size());
    for (char c : raw)
        if (c != '\\') text.push_back(c);
    // The order decides the type: "3" becomes an int32_t, "3.0" a float. A whole number beyond 32
    // bits, such as 3000000000, fails here and becomes a float.
    if (auto whole = ReadWhole(text)) return *whole;
    if (auto number = ReadNumber(text)) return *number;
    return text;
}

std::optional<std::vector<CSVRow>> CSVReader::Parse(std::string_view text, std::string_view file) {
    // Left in place, the mark would become part of the first column's name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    auto lines = SplitLines(text);
    std::vector<CSVRow> rows;
    // A header without data lines is a valid empty table, not a failure.
    if (lines.size() < 2) return rows;

    if (CountQuotes(lines[0]) % 2 != 0) {
        Fail(file, "the header line has unbalanced double quotes");
        return std::nullopt;
    }
    // Columns by position; a position without a name (a stray comma) is not a column.
    std::vector<std::string> columns;
    std::set<std::string, std::less<>> seen;
    for (std::string_view name : SplitCells(lines[0])) {
        // Names are taken as written; unlike data cells they keep quotes and blanks.
        std::string column(name);
        if (!column.empty() && !seen.insert(column).second) {
            Fail(file, "two columns are named '" + column + "'");
            return std::nullopt;
        }
        columns.push_back(std::move(column));
    }

    for (size_t n = 1; n < lines.size(); ++n) {
        std::string_view line = lines[n];
        int lineNo = static_cast<int>(n) + 1;
        auto cells = SplitCells(line);
        CSVValue first = ParseCell(cells[0]);
        // Comes before the quote check, so a line with a blank first cell is dropped without a log
        // entry even when its quotes are unbalanced. A numeric first cell, 0 included, is not
        // blank.
        if (auto* s = std::get_if<std::string>(&first); s && Trim(*s).empty()) continue;
        CSVRow row;
        row.line = lineNo;
        if (CountQuotes(line) % 2 != 0) {
            engine::Log::Error("CSV " + Text(file) + " line " + std::to_string(lineNo) +
                               ": unbalanced double quotes; row skipped");
            row.broken = true;
            rows.push_back(std::move(row));
            continue;
        }
        for (size_t j = 0; j < cells.size(); ++j) {
            if (j >= columns.size()) {
                if (!Trim(cells[j]).empty())
                    engine::Log::Warning("CSV " + Text(file) + " line " + std::to_string(lineNo) + " has " +
                                         std::to_string(cells.size()) + " cells for " +
                                         std::to_string(columns.size()) +
                                         " columns; the extra cells are ignored");
                // Leaves at the first extra cell, so a line gives at most one such warning.
                break;
            }
            if (columns[j].empty()) continue;
            // The first cell was already parsed for the blank check and is moved in instead of
            // parsed again.
            row.cells.emplace(columns[j], j == 0 ? std::move(first) : ParseCell(cells[j]));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<std::vector<CSVRow>> CSVReader::Read(std::string_view file) {
    // Copied under the lock but called outside it, so a slow source does not block others and one
    // that calls SetSource does not deadlock.
    Source source;
    {
        std::lock_guard lock(SourceMutex());
        source = SourceSlot();
    }
    std::string resource = ResourceName(file);
    std::optional<std::string> text = source ? source(resource) : engine::Resources::LoadText(resource);
    if (!text) {
        Fail(file, "the resource '" + resource + "' cannot be read");
        return std::nullopt;
    }
    return Parse(*text, file);
}
