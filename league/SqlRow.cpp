/*
 * Looks up a column by name and converts between integer and text on request, giving an empty text
 * or 0 when no conversion applies.
 */
#include "league/SqlRow.h"

#include <charconv>

std::string SqlRecord::Text(std::string_view column) const {
    auto it = values_.find(column);
    if (it == values_.end()) return {};
    if (auto* text = std::get_if<std::string>(&it->second)) return *text;
    if (auto* number = std::get_if<std::int64_t>(&it->second)) return std::to_string(*number);
    return {};
}

std::int64_t SqlRecord::Int(std::string_view column) const {
    auto it = values_.find(column);
    if (it == values_.end()) return 0;
    if (auto* number = std::get_if<std::int64_t>(&it->second)) return *number;
    if (auto* text = std::get_if<std::string>(&it->second)) {
        std::int64_t value = 0;
        auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
        // The whole text must be a number that fits: "42" gives 42, while "42a", " 42" and
        // overflowing values give 0.
        if (ec == std::errc() && end == text->data() + text->size()) return value;
    }
    return 0;
}
