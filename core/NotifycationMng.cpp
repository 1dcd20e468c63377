/*
 * Keeps a list of reminders and hands it to the local notification service each time the app is
 * paused. Start fills the list with the daily entries, and CallLeagueEndNotification rebuilds it
 * with a league entry and remembers the end moment. On a pause, OnApplicationPause withdraws what
 * was scheduled and then passes each entry to CallNotifycation_AOS, which works out the delay. The
 * service is shared by the whole process and is made on first use unless one was set.
 */
#include "core/NotifycationMng.h"

#include <chrono>
#include <string>

#include "core/DataParser.h"
#include "core/LogExtension.h"
#include "core/PlatformServices.h"
#include "core/PlayerPrefManager.h"
#include "data/Persistence.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "platform/Notifications.h"

namespace {

constexpr engine::Color kIconColor{46.0f / 255.0f, 55.0f / 255.0f, 0.0f, 1.0f};

std::shared_ptr<platform::LocalNotifications>& TheService() {
    static std::shared_ptr<platform::LocalNotifications> service;
    return service;
}

// The small-icon resource of each kind.
std::string IconKind(LocalNotificationInfo::IconType type) {
    switch (type) {
        case LocalNotificationInfo::IconType::CLOCK:
            return "clock";
    }
    // A value without a case above gets an empty resource name.
    return {};
}

// Without a parser the id itself becomes the text, so a reminder built that early reads
// "Notification_FreeRewards". The lookup happens when the list is built, not when an entry is
// scheduled.
std::string Text(const char* id) {
    auto* parser = DataParser::Instance();
    return parser ? parser->GetStringById(id) : std::string(id);
}

}  // namespace

void NotifycationMng::SetService(std::shared_ptr<platform::LocalNotifications> service) {
    TheService() = std::move(service);
}

platform::LocalNotifications* NotifycationMng::Service() {
    if (!TheService()) {
        // The configured data folder wins over the application's own path. With both empty nothing
        // is stored, so callers must accept null, and a later call tries again.
        std::string folder = PlatformServices::DataDir();
        if (folder.empty()) folder = engine::Application::DataPath();
        if (folder.empty()) return nullptr;
        TheService() = std::make_shared<platform::LocalNotifications>(folder + "/notifications.json");
    }
    return TheService().get();
}

void NotifycationMng::Awake() {
    if (!ClaimInstance()) return;
    KeepAcrossSceneLoads(gameObject());
    engine::Log::Info("NotificationManagerInited");
}

void NotifycationMng::Start() {
    Init();
}

void NotifycationMng::Init() {
    using LocalDate = LocalNotificationInfo::LocalDate;
    const auto clock = LocalNotificationInfo::IconType::CLOCK;
    _NotiInfoList.emplace_back(true, LocalDate(17, 0), Text("Notification_Personal_shop"), " ", kIconColor,
                               clock);
    _NotiInfoList.emplace_back(true, LocalDate(12, 0), Text("Notification_FreeRewards"), " ", kIconColor,
                               clock);
}

void NotifycationMng::CallLeagueEndNotification(engine::TimeSpan time) {
    // Init only appends, so without this clear each new league would add the daily entries once
    // more.
    _NotiInfoList.clear();
    Init();
    _NotiInfoList.emplace_back(time, Text("Local_push_title_005"), Text("Local_push_message_005"), kIconColor,
                               LocalNotificationInfo::IconType::CLOCK);
    // Kept as a moment rather than a span: two hours given at 10:00 are stored as 12:00, and a
    // pause at 11:30 then schedules 30 minutes ahead.
    leagueEnd_ = engine::WallClock::LocalNow() + time;
}

void NotifycationMng::CancelNotifications() {
    if (auto* service = Service()) service->CancelAll();
    // Numbering can restart at "noti_0" because the earlier ids have just been withdrawn.
    scheduled_ = 0;
}

void NotifycationMng::CallNotifycation_AOS(const NotifyCationInfo& info) {
    if (!PlayerPrefManager::GetBoolForKey(PlayerPrefManager::NOTI_ON)) return;
    auto* service = Service();
    if (!service) return;
    engine::TimeSpan span = info.GetTimeSpan();
    // The league's reminder counts down to the league's end, not a whole span from every pause.
    if (!info._IsFixedTime && leagueEnd_ && info._TimeSpan != engine::TimeSpan()) {
        span = *leagueEnd_ - engine::WallClock::LocalNow();
        // A negative rest means the league is already over, so its reminder is dropped; a rest of
        // exactly zero still goes through.
        if (span < engine::TimeSpan()) return;
    }
    const auto delay = std::chrono::milliseconds(static_cast<std::int64_t>(span.TotalMilliseconds()));
    service->ScheduleAfter("noti_" + std::to_string(scheduled_++), info._Title, info._Content, delay,
                           {info._IconColor, IconKind(info._IconType)});
}

void NotifycationMng::OnApplicationPause(bool paused) {
    if (!paused) return;
    // Runs before the NOTI_ON check in CallNotifycation_AOS, so after the player switches
    // notifications off the next pause still withdraws the old ones and adds none.
    CancelNotifications();
    engine::Log::Info("NotificationShoot");
    LogExtension::Log(_NotiInfoList.size(), "Noti count");
    for (const NotifyCationInfo& info : _NotiInfoList) CallNotifycation_AOS(info);
}
