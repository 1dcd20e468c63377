#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Standard base64 with padding.
std::string Base64Encode(std::string_view bytes);
// nullopt for text that is not canonical padded base64.
std::optional<std::string> Base64Decode(std::string_view text);

// Lower-case hex SHA-256 of the bytes.
std::string Sha256Hex(std::string_view bytes);

// Equality that takes the same time for every pair of equal-length inputs (for tokens).
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace platform
