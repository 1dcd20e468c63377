#include "platform/Analytics.h"

#include "engine/Log.h"

#include <filesystem>

namespace platform {

AnalyticsSink::AnalyticsSink(std::string filePath, Clock clock, std::uintmax_t maxBytes)
    : path_(std::move(filePath)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })),
      maxBytes_(maxBytes) {}

bool AnalyticsSink::Open() {
    if (out_.is_open()) return true;
    std::error_code ec;
    auto folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    out_.clear();
    out_.open(path_, std::ios::app | std::ios::binary);
    if (!out_) {
        out_.close();
        return false;
    }
    // An earlier run's lines count towards the cap.
    const auto existing = std::filesystem::file_size(path_, ec);
    size_ = ec ? 0 : existing;
    return true;
}

void AnalyticsSink::Rotate() {
    out_.close();
    std::error_code ec;
    std::filesystem::rename(path_, RotatedPath(), ec);
    // Without the move the file still must not grow: it starts again empty.
    if (ec) std::filesystem::resize_file(path_, 0, ec);
}

void AnalyticsSink::Write(const std::string& service, const std::string& kind, const std::string& name,
                          const nlohmann::ordered_json& params) {
    nlohmann::ordered_json line;
    line["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(clock_().time_since_epoch()).count();
    line["service"] = service;
    line["kind"] = kind;
    line["name"] = name;
    line["params"] = params.is_object() ? params : nlohmann::ordered_json::object();
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::lock_guard lock(mutex_);
    if (Open() && size_ > 0 && size_ + text.size() > maxBytes_) Rotate();
    bool written = Open();
    if (written) {
        // Flushed per line: a crash loses no event that was already reported.
        out_ << text;
        out_.flush();
        written = static_cast<bool>(out_);
    }
    if (written) {
        size_ += text.size();
        return;
    }
    // A line cut short is taken back, so the next one starts a line of its own; the next line also
    // tries a fresh open (the folder may have been removed under the sink).
    if (out_.is_open()) {
        out_.close();
        std::error_code ec;
        std::filesystem::resize_file(path_, size_, ec);
    }
    if (!warned_) {
        warned_ = true;
        engine::Log::Warning("analytics: cannot write " + path_);
    }
}

Analytics::Analytics(std::string service, std::shared_ptr<AnalyticsSink> sink)
    : service_(std::move(service)), sink_(std::move(sink)) {}

void Analytics::LogEvent(const std::string& name) {
    if (sink_) sink_->Write(service_, "event", name, nlohmann::ordered_json::object());
}

void Analytics::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    LogEvent(name, AnalyticsParameters{{parameter, value}});
}

void Analytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) params[key] = value;
    if (sink_) sink_->Write(service_, "event", name, params);
}

void Analytics::LogEvent(const std::string& name, double valueToSum) {
    if (sink_) sink_->Write(service_, "event", name, {{"valueToSum", valueToSum}});
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (sink_) sink_->Write(service_, "user_property", name, {{"value", value}});
}

}  // namespace platform
