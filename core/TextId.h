#pragma once

// Marks a string-table id held in code away from a lookup (a constant, a table of ids), so that the
// check of the string table finds it: `constexpr const char* kTitle = TextId("LeagueGrade_001");`.
constexpr const char* TextId(const char* id) {
    return id;
}
