#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// One row of the string table: an id and its text in the five languages. A member that the file
// leaves out, or gives as null, is null here; a number or a boolean gives its text.
class StringData {
public:
    // Member names in the file. Japanese is "JP" in the file, while the row field and the
    // language code are "JA".
    static constexpr const char* idStr = "ID";
    static constexpr const char* koStr = "KO";
    static constexpr const char* twStr = "TW";
    static constexpr const char* jaStr = "JP";
    static constexpr const char* esStr = "ES";
    static constexpr const char* enStr = "EN";

    StringData() = default;
    explicit StringData(const nlohmann::json& row);

    std::optional<std::string> ID;
    std::optional<std::string> KO;
    std::optional<std::string> TW;
    std::optional<std::string> JA;
    std::optional<std::string> ES;
    std::optional<std::string> EN;
};
