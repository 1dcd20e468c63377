#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

// Reads a JSON document the backend keeps. A missing file gives `fallback`; a broken one is moved
// aside (".corrupt-<time>"), `fallback` is used and `error` says so, so nothing is overwritten.
nlohmann::json LoadJsonFile(const std::string& path, const nlohmann::json& fallback, std::string* error);

// Largest nesting of arrays and objects in a JSON text (strings skipped), without parsing it.
std::size_t JsonNestingDepth(std::string_view text);

// Parses a request body: nullopt with a message for text that is not JSON or nests too deep.
std::optional<nlohmann::json> ParseJsonBody(std::string_view text, std::string* error,
                                            std::size_t maxDepth = 64);

}  // namespace backend
