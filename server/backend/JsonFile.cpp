/*
 * Reads JSON from two sources with different trust in the result: files the backend keeps, and
 * text from a request. Neither path lets the parser throw; a discarded document is turned into a
 * fallback or an empty optional plus a message. Request text goes through a nesting count first,
 * then the parser.
 */
#include "server/backend/JsonFile.h"

#include "engine/AtomicFile.h"

#include <chrono>
#include <filesystem>

namespace backend {

nlohmann::json LoadJsonFile(const std::string& path, const nlohmann::json& fallback, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return fallback;
    auto text = engine::ReadWholeFile(path);
    if (!text) {
        if (error) *error = path + " cannot be read";
        return fallback;
    }
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    // The type must match too: a file holding [] when the fallback is {} counts as damaged, so
    // callers can rely on the container kind they asked for.
    if (!doc.is_discarded() && doc.type() == fallback.type()) return doc;
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::string aside = path + ".corrupt-" + std::to_string(stamp);
    std::filesystem::rename(path, aside, ec);
    if (error) *error = path + " is damaged; kept as " + aside + ", starting afresh";
    return fallback;
}

std::size_t JsonNestingDepth(std::string_view text) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    // Brackets inside strings do not count, and an escaped quote does not end a string:
    // {"a":[1,"]"]} gives 2.
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            deepest = std::max(deepest, ++depth);
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return deepest;
}

std::optional<nlohmann::json> ParseJsonBody(std::string_view text, std::string* error, std::size_t maxDepth) {
    // Checked before parsing, so text that nests too deeply never becomes a tree.
    if (JsonNestingDepth(text) > maxDepth) {
        if (error) *error = "JSON nests deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = "body is not valid JSON";
        return std::nullopt;
    }
    return doc;
}

}  // namespace backend
