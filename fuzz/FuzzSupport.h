#pragma once

// What every fuzz target shares: a quiet log, checks that stop the run with a message, and the
// labelled input form "LABEL\nBODY" of the targets whose input picks what it is read as.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace fuzz {

// The log lines of refused inputs would bury the fuzzer's own output and slow every run down.
inline void Quiet() {
    engine::Log::SetEcho(false);
}

// A promise of the reader broken: says which and aborts, which libFuzzer keeps as a crash input.
[[noreturn]] inline void Fail(std::string_view what, std::string_view detail = {}) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    if (!detail.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(detail.size()), detail.data());
    std::abort();
}

inline void Check(bool ok, std::string_view what, std::string_view detail = {}) {
    if (!ok) Fail(what, detail);
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// "LABEL\nBODY": the label names what the body is read as (a record, a saved-data key, a table);
// without a line break the whole input is the label and the body is empty.
struct Labelled {
    std::string_view label;
    std::string_view body;
};

inline Labelled SplitLabel(std::string_view input) {
    const std::size_t eol = input.find('\n');
    if (eol == std::string_view::npos) return {input, {}};
    return {input.substr(0, eol), input.substr(eol + 1)};
}

}  // namespace fuzz
