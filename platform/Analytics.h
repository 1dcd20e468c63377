#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The one file every analytics service writes: a JSON object per line, in order,
// {"time": <UTC ms>, "service": …, "kind": "event" | "user_property", "name": …, "params": {…}}.
// The file stays open for the sink's life. A line that would take it past `maxBytes` first moves it
// to `filePath` + ".1" (replacing the older one), so the two files together never hold more than
// twice the cap. Thread-safe; a line that cannot be written is reported to the log once and dropped.
class AnalyticsSink {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr std::uintmax_t kDefaultMaxBytes = 4 * 1024 * 1024;

    // Usually `dataDir`/"analytics.jsonl".
    explicit AnalyticsSink(std::string filePath, Clock clock = {},
                           std::uintmax_t maxBytes = kDefaultMaxBytes);

    void Write(const std::string& service, const std::string& kind, const std::string& name,
               const nlohmann::ordered_json& params);
    const std::string& Path() const { return path_; }
    // Where the earlier lines go when the file reaches its cap.
    std::string RotatedPath() const { return path_ + ".1"; }

private:
    bool Open();
    void Rotate();

    std::string path_;
    Clock clock_;
    std::uintmax_t maxBytes_;
    std::mutex mutex_;
    std::ofstream out_;
    std::uintmax_t size_ = 0;
    bool warned_ = false;
};

using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

// One named analytics service ("firebase", "flurry", "facebook", "adjust", ...). Parameters keep
// the order they were given in.
class Analytics {
public:
    Analytics(std::string service, std::shared_ptr<AnalyticsSink> sink);

    const std::string& Service() const { return service_; }
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters);
    // An event that carries a number to add up ("value to sum").
    void LogEvent(const std::string& name, double valueToSum);
    void SetUserProperty(const std::string& name, const std::string& value);

private:
    std::string service_;
    std::shared_ptr<AnalyticsSink> sink_;
};

}  // namespace platform
