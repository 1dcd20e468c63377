/*
 * Keeps the scheduled notifications in memory and mirrors them to a JSON file. The constructor
 * loads the file; after that the list in memory is what counts, and each change rewrites the whole
 * file through Persist() while the mutex is held. Nothing here runs on a timer: a due notification
 * stays in the list until someone calls FireDue(). Time comes from the injected clock, so a test
 * can decide what is due.
 */
#include "platform/Notifications.h"

#include "engine/AtomicFile.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace platform {
namespace {

// The form times take in the file. Anything finer than a millisecond is cut off, so a time read
// back can be slightly earlier than the one scheduled.
std::int64_t Millis(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// "iconColor": [r, g, b, a]; a file from before the icon was kept, or a broken colour, gives the
// default icon.
NotificationIcon ReadIcon(const nlohmann::json& n) {
    NotificationIcon icon;
    // Colour and kind are checked separately, so a broken colour does not lose a good kind. The
    // types are tested first because get<float>() throws on a value that is not a number.
    auto color = n.find("iconColor");
    if (color != n.end() && color->is_array() && color->size() == 4 &&
        std::all_of(color->begin(), color->end(), [](const nlohmann::json& c) { return c.is_number(); }))
        icon.color = {(*color)[0].get<float>(), (*color)[1].get<float>(), (*color)[2].get<float>(),
                      (*color)[3].get<float>()};
    auto kind = n.find("iconKind");
    if (kind != n.end() && kind->is_string()) icon.kind = kind->get<std::string>();
    return icon;
}

}  // namespace

LocalNotifications::LocalNotifications(std::string filePath, Clock clock)
    : path_(std::move(filePath)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {
    std::error_code ec;
    // No file is the normal first run: the list starts empty and no load error is set.
    if (!std::filesystem::exists(path_, ec)) return;
    auto text = engine::ReadWholeFile(path_);
    if (!text) {
        loadError_ = path_ + " cannot be read";
        return;
    }
    // With exceptions turned off, a syntax error gives a discarded value, which the next test
    // catches along with JSON of the wrong shape.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("notifications") ||
        !doc["notifications"].is_array()) {
        // Kept aside rather than overwritten by the next change.
        std::string aside = path_ + ".corrupt-" + std::to_string(Millis(clock_()));
        std::error_code ec;
        std::filesystem::rename(path_, aside, ec);
        loadError_ = path_ + " is damaged; kept as " + aside + ", starting with no notifications";
        engine::Log::Warning("notifications: " + loadError_);
        return;
    }
    for (const auto& n : doc["notifications"]) {
        // An entry needs a string id and a whole-number time. One without them is skipped while
        // the others still load, and it disappears from the file at the next Persist().
        if (!n.is_object() || !n.contains("id") || !n["id"].is_string() || !n.contains("fireTimeMillis") ||
            !n["fireTimeMillis"].is_number_integer())
            continue;
        ScheduledNotification s;
        s.id = n["id"].get<std::string>();
        s.title = n.value("title", std::string());
        s.text = n.value("text", std::string());
        s.fireTime = std::chrono::system_clock::time_point(
            std::chrono::milliseconds(n["fireTimeMillis"].get<std::int64_t>()));
        s.icon = ReadIcon(n);
        list_.push_back(std::move(s));
    }
}

// The caller must hold mutex_, as list_ is read here without locking. A failed write is only
// logged: the change stays in memory, and the next successful write includes it because the whole
// list is written each time.
void LocalNotifications::Persist() {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : list_)
        list.push_back({{"id", n.id},
                        {"title", n.title},
                        {"text", n.text},
                        {"fireTimeMillis", Millis(n.fireTime)},
                        {"iconColor", {n.icon.color.r, n.icon.color.g, n.icon.color.b, n.icon.color.a}},
                        {"iconKind", n.icon.kind}});
    std::string error;
    std::error_code ec;
    auto folder = std::filesystem::path(path_).parent_path();
    // A bare file name has no parent folder to create. The error code is not looked at, since a
    // missing folder makes the write below fail and report.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    nlohmann::json doc = {{"notifications", list}};
    // With the replace handler, invalid UTF-8 in a title or text becomes a replacement character;
    // the default handler would throw.
    if (!engine::WriteFileAtomically(
            path_, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), &error))
        engine::Log::Warning("notifications: " + error);
}

void LocalNotifications::Schedule(const std::string& id, const std::string& title, const std::string& text,
                                  std::chrono::system_clock::time_point fireTime, NotificationIcon icon) {
    std::lock_guard lock(mutex_);
    // Removing and appending moves a replaced notification to the end, so it comes last among
    // those with the same fire time.
    list_.erase(std::remove_if(list_.begin(), list_.end(), [&](const auto& n) { return n.id == id; }),
                list_.end());
    list_.push_back({id, title, text, fireTime, std::move(icon)});
    Persist();
}

void LocalNotifications::ScheduleAfter(const std::string& id, const std::string& title,
                                       const std::string& text, std::chrono::milliseconds delay,
                                       NotificationIcon icon) {
    // The delay becomes a fixed point in time here: 90000 ms asked for at 10:00:00 is stored as
    // 10:01:30. No lock is taken, because Schedule() locks the same non-recursive mutex.
    Schedule(id, title, text, clock_() + delay, std::move(icon));
}

bool LocalNotifications::Cancel(const std::string& id) {
    std::lock_guard lock(mutex_);
    auto before = list_.size();
    list_.erase(std::remove_if(list_.begin(), list_.end(), [&](const auto& n) { return n.id == id; }),
                list_.end());
    // An unknown id changes nothing, so the file is not rewritten.
    if (list_.size() == before) return false;
    Persist();
    return true;
}

void LocalNotifications::CancelAll() {
    std::lock_guard lock(mutex_);
    list_.clear();
    Persist();
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() const {
    std::lock_guard lock(mutex_);
    // Sorts a copy; the list itself stays in the order of scheduling, which the stable sort keeps
    // for equal times.
    auto out = list_;
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    return out;
}

std::vector<ScheduledNotification> LocalNotifications::FireDue() {
    auto now = clock_();
    std::vector<ScheduledNotification> due;
    {
        std::lock_guard lock(mutex_);
        for (auto it = list_.begin(); it != list_.end();) {
            if (it->fireTime <= now) {
                due.push_back(std::move(*it));
                // erase() returns the element after the removed one, so only the other branch
                // advances.
                it = list_.erase(it);
            } else {
                ++it;
            }
        }
        // Saved before anything is logged or returned, so a restart after this point does not fire
        // them again. With nothing due there is no write, which keeps frequent calls cheap.
        if (!due.empty()) Persist();
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    for (const auto& n : due) engine::Log::Info("notification: " + n.title + " - " + n.text);
    return due;
}

}  // namespace platform
