/*
 * Registers a listener with the engine log on construction and removes it on destruction, keeping
 * each line with its level so that a test can search them afterwards. Lines logged before
 * construction are not seen.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

// Collects the engine log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = engine::Log::AddListener(
            [this](engine::LogLevel level, const std::string& text) { lines_.emplace_back(level, text); });
    }
    ~LogCapture() { engine::Log::RemoveListener(id_); }
    // The registered listener points at this object, and a copy would remove the same id a second
    // time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::pair<engine::LogLevel, std::string>>& lines() const { return lines_; }

    // Lines at error or warning level.
    std::vector<std::string> Problems() const {
        std::vector<std::string> out;
        for (const auto& [level, text] : lines_)
            if (level != engine::LogLevel::Info) out.push_back(text);
        return out;
    }

    bool Has(engine::LogLevel level, const std::string& part) const {
        for (const auto& [l, text] : lines_)
            if (l == level && text.find(part) != std::string::npos) return true;
        return false;
    }

private:
    int id_ = 0;
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};
