#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Keys of the realtime database tree. A key is 1 to 768 bytes with none of '/', '.', '#', '$',
// '[', ']' and no control characters; both the adapter and the backend check every segment.
constexpr std::size_t kMaxDatabaseKeyBytes = 768;
constexpr std::size_t kMaxDatabaseDepth = 32;

bool IsValidDatabaseKey(std::string_view key);

// Splits "a/b/c" (leading, trailing and doubled '/' ignored) into checked segments; nullopt
// when a segment is not a valid key or the path is too deep. "" and "/" give the root (empty).
std::optional<std::vector<std::string>> SplitDatabasePath(std::string_view path);

std::string JoinDatabasePath(const std::vector<std::string>& segments);

// The node at `path` below `root` (array elements by decimal index), or null when there is none.
const nlohmann::json* FindDatabaseNode(const nlohmann::json& root, const std::vector<std::string>& path);

// True when every object key inside `value` is a valid key; else the first bad one in `bad`.
bool HasOnlyValidKeys(const nlohmann::json& value, std::string* bad = nullptr);

}  // namespace platform
