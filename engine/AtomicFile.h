#pragma once

// Whole-file writes that never leave a half-written file: the text goes to a temporary file in the same
// folder, is flushed to the disk, and then replaces the target in one rename. A crash at any point leaves
// either the old file or the new one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes `data` to `file` atomically. On failure returns false, sets *error, removes the temporary file
// and leaves any existing `file` as it was.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view data,
                         std::string* error = nullptr);

// The temporary file WriteFileAtomically uses for `file` (left behind only by a crash mid-write).
std::filesystem::path AtomicTempPath(const std::filesystem::path& file);

// The whole file as bytes; std::nullopt when it cannot be read (error set; a missing file gives an error
// too, check existence first where that matters).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace engine
