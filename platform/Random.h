#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Lower-case hex text of `bytes` bytes from the system's cryptographic generator.
std::string RandomHex(std::size_t bytes);

}  // namespace platform
