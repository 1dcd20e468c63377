#pragma once

#include <string>

#include "engine/DateTime.h"
#include "engine/WallClock.h"

// The spans the reward screens count down, on the local wall clock: free rewards come back at
// 12:00 and at midnight, the personal shop changes at 17:00.
namespace shopclock {

inline engine::TimeSpan Until(engine::DateTime now, int hour) {
    engine::DateTime next(now.Year(), now.Month(), now.Day(), hour);
    if (!(now < next)) next = next.AddDays(1);
    return next - now;
}

// To 12:00 today while the hour is 11 or less, else to the next midnight.
inline engine::TimeSpan FreeRewardLessTime(engine::DateTime now) {
    return Until(now, now.Hour() <= 11 ? 12 : 0);
}
inline engine::TimeSpan PersonalShopLessTime(engine::DateTime now) {
    return Until(now, 17);
}
inline engine::TimeSpan FreeRewardLessTime() {
    return FreeRewardLessTime(engine::WallClock::LocalNow());
}
inline engine::TimeSpan PersonalShopLessTime() {
    return PersonalShopLessTime(engine::WallClock::LocalNow());
}

// "5h 7m".
inline std::string HoursMinutes(engine::TimeSpan span) {
    return std::to_string(static_cast<int>(span.TotalHours())) + "h " + std::to_string(span.Minutes()) + "m";
}

}  // namespace shopclock
