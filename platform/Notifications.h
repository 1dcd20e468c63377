#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace platform {

// The small icon a notification shows: its colour and its kind (the name of an icon resource,
// "" for the app's default).
struct NotificationIcon {
    engine::Color color = engine::Color::White();
    std::string kind;

    bool operator==(const NotificationIcon&) const = default;
};

struct ScheduledNotification {
    std::string id;
    std::string title;
    std::string text;
    std::chrono::system_clock::time_point fireTime;
    NotificationIcon icon;
};

// Local notifications: a list of scheduled ones kept in a JSON file in the data folder (written
// atomically on every change). There is no desktop notification: one that falls due while the
// game runs is written to the log by FireDue() and leaves the list.
class LocalNotifications {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Usually `dataDir`/"notifications.json". Reads what an earlier run scheduled.
    explicit LocalNotifications(std::string filePath, Clock clock = {});

    // A later schedule with the same id replaces the earlier one.
    void Schedule(const std::string& id, const std::string& title, const std::string& text,
                  std::chrono::system_clock::time_point fireTime, NotificationIcon icon = {});
    void ScheduleAfter(const std::string& id, const std::string& title, const std::string& text,
                       std::chrono::milliseconds delay, NotificationIcon icon = {});
    bool Cancel(const std::string& id);
    void CancelAll();
    // Soonest first.
    std::vector<ScheduledNotification> Scheduled() const;
    // Logs and removes every notification due by now; returns them.
    std::vector<ScheduledNotification> FireDue();

    // Why the file could not be used at start ("" when it could).
    const std::string& LoadError() const { return loadError_; }

private:
    void Persist();

    std::string path_;
    Clock clock_;
    mutable std::mutex mutex_;
    std::vector<ScheduledNotification> list_;
    std::string loadError_;
};

}  // namespace platform
