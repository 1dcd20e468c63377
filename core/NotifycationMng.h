#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/LocalNotificationInfo.h"
#include "engine/Singleton.h"

namespace platform {
class LocalNotifications;
}

// Local notifications: the two daily reminders (personal shop at 17:00, free rewards at 12:00) and
// the league end. Each time the app goes to the background everything scheduled before is withdrawn
// and the list is scheduled again, when the player allows notifications.
class NotifycationMng : public engine::Singleton<NotifycationMng> {
public:
    using NotifyCationInfo = LocalNotificationInfo::NotifyCationInfo;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    // Adds the two daily entries (does not clear the list).
    void Init();
    // A new league: the list anew, with the league end `time` from now.
    void CallLeagueEndNotification(engine::TimeSpan time);
    void CancelNotifications();
    // Schedules `info` after its span when notifications are allowed.
    void CallNotifycation_AOS(const NotifyCationInfo& info);
    void CallNotifycation_IOS(const NotifyCationInfo&) {}

    const std::vector<NotifyCationInfo>& NotiInfoList() const { return _NotiInfoList; }

    // The notification service (one in the data folder unless set; tests set their own).
    static void SetService(std::shared_ptr<platform::LocalNotifications> service);

private:
    platform::LocalNotifications* Service();

    std::vector<NotifyCationInfo> _NotiInfoList;
    // When the league ends (local): its reminder is due then, however often the app is left.
    std::optional<engine::DateTime> leagueEnd_;
    int scheduled_ = 0;
};
