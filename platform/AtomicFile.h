#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Replaces `path` with `content` so that a reader (or a crash) sees either the old file or the
// whole new one: a temporary file beside it, flushed to disk, renamed over, then the folder
// flushed. Creates missing parent folders. `mode` is applied to the new file (0600 for secrets).
bool WriteFileAtomically(const std::string& path, std::string_view content, std::string* error = nullptr,
                         unsigned mode = 0644);

// The whole file, or nullopt when it cannot be read (`missing` tells absence apart).
std::optional<std::string> ReadWholeFile(const std::string& path, bool* missing = nullptr);

}  // namespace platform
