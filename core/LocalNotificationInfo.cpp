/*
 * Works out when a notification is due, either from a clock time or from a plain span. GetTimeSpan
 * prefers the stored span and otherwise subtracts the current time from GetDateTime, which picks
 * the fixed or relative reading of the clock time. Results depend on the moment of the call, so
 * they are not to be cached.
 */
#include "core/LocalNotificationInfo.h"

#include "engine/WallClock.h"

using LocalDate = LocalNotificationInfo::LocalDate;
using NotifyCationInfo = LocalNotificationInfo::NotifyCationInfo;

// Hour 23 becomes 11 PM, and hour 0 stays 0 with PM false.
LocalDate::LocalDate(int hour24, int minute)
    : _PM(hour24 > 11), _Hour(hour24 > 11 ? hour24 - 12 : hour24), _Minute(minute) {}

engine::DateTime LocalDate::GetDateTime_Fixed() const {
    const engine::DateTime now = engine::WallClock::LocalNow();
    // PM adds twelve hours to the 12-hour value, so hour 0 PM is noon.
    engine::DateTime due = now.Date().AddHours(_Hour + (_PM ? 12 : 0)).AddMinutes(_Minute);
    // At 18:30, a 17:00 time gives 17:00 tomorrow.
    if (due < now) due = due.AddDays(1);
    return due;
}

engine::DateTime LocalDate::GetDateTime_NonFixed() const {
    return engine::WallClock::LocalNow().AddHours(_Hour).AddMinutes(_Minute);
}

NotifyCationInfo::NotifyCationInfo(bool isfixedTime, LocalDate time, std::string title, std::string content,
                                   engine::Color iconColor, IconType icontype)
    : _IsFixedTime(isfixedTime),
      _Time(time),
      _Title(std::move(title)),
      _Content(std::move(content)),
      _IconColor(iconColor),
      _IconType(icontype) {}

NotifyCationInfo::NotifyCationInfo(engine::TimeSpan time, std::string title, std::string content,
                                   engine::Color iconColor, IconType icontype)
    : _Title(std::move(title)),
      _Content(std::move(content)),
      _IconColor(iconColor),
      _IconType(icontype),
      _TimeSpan(time) {}

engine::DateTime NotifyCationInfo::GetDateTime() const {
    // Objects built from a span hold no clock time, so their date is simply the current moment.
    if (!_Time) return engine::WallClock::LocalNow();
    return _IsFixedTime ? _Time->GetDateTime_Fixed() : _Time->GetDateTime_NonFixed();
}

engine::TimeSpan NotifyCationInfo::GetTimeSpan() const {
    // A zero span counts as not set and falls through to the date calculation.
    if (_TimeSpan != engine::TimeSpan()) return _TimeSpan;
    return GetDateTime() - engine::WallClock::LocalNow();
}
