#pragma once

// What the client's benches share: a scratch folder and the spread of per-frame times.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

// A new empty folder under the system's temporary folder.
inline std::filesystem::path TempFolder(const std::string& stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    return pattern;
}

// The median and the 90th and 99th percentiles of `seconds`, in microseconds, as counters.
inline void ReportFrameTimes(benchmark::State& state, std::vector<double> seconds) {
    if (seconds.empty()) return;
    std::sort(seconds.begin(), seconds.end());
    auto at = [&](double q) {
        return seconds[static_cast<size_t>(q * static_cast<double>(seconds.size() - 1))] * 1e6;
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p90_us"] = at(0.9);
    state.counters["p99_us"] = at(0.99);
    state.counters["frames"] = static_cast<double>(seconds.size());
}

}  // namespace bench
