#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One value of the league cache: an integer, a text or nothing (NULL).
using SqlValue = std::variant<std::monostate, std::int64_t, std::string>;

struct SqlColumn {
    enum class Type { Integer, Text };
    std::string name;
    Type type = Type::Text;
};

// A cache table: its name and columns, fixed by the row type that owns it. Names never come
// from outside input; every value goes in as a bound parameter.
struct SqlTable {
    std::string name;
    std::vector<SqlColumn> columns;
};

// A row as written: one value per column of its table, in column order.
using SqlRow = std::vector<SqlValue>;

// A row as read back, by column name (rows are read by name, so column order does not matter).
class SqlRecord {
public:
    void Set(std::string column, SqlValue value) { values_[std::move(column)] = std::move(value); }
    // The text of a column; "" for NULL or a missing column, the decimal text of an integer.
    std::string Text(std::string_view column) const;
    // The integer of a column; 0 for NULL, a missing column or a text that is not a number.
    std::int64_t Int(std::string_view column) const;

private:
    std::map<std::string, SqlValue, std::less<>> values_;
};
