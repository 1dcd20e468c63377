#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Lower-case hex text of `bytes` bytes from the system's cryptographic generator.
std::string RandomHex(std::size_t bytes);

// A random (version 4) GUID in its 36-character lower-case hyphenated text form.
std::string NewGuid();

}  // namespace platform
