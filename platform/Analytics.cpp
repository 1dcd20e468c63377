#include "platform/Analytics.h"

#include "engine/Log.h"

#include <filesystem>
#include <fstream>

namespace platform {

AnalyticsSink::AnalyticsSink(std::string filePath, Clock clock)
    : path_(std::move(filePath)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {}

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
    std::error_code ec;
    auto folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    out << text;
    out.flush();
    if (!out && !warned_) {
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
