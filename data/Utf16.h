#pragma once

#include <string>
#include <string_view>

// The saved-data files and the deck hash work on UTF-16 units, as the files written by earlier
// versions of the client do. Malformed UTF-8 becomes U+FFFD, one per bad byte.
std::u16string Utf8ToUtf16(std::string_view utf8);
