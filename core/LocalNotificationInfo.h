#pragma once

#include <optional>
#include <string>

#include "engine/DateTime.h"
#include "engine/Math.h"

// The records of the local notifications: a clock time of day and one notification.
struct LocalNotificationInfo {
    enum class IconType { CLOCK };

    // A clock time kept in 12-hour form: 17:00 is hour 5 PM, 12:00 hour 0 PM.
    class LocalDate {
    public:
        LocalDate() = default;
        // From a 24-hour hour (0..23) and a minute (0..59).
        LocalDate(int hour24, int minute);

        bool IsPM() const { return _PM; }
        int Hour() const { return _Hour; }
        int Minute() const { return _Minute; }
        // The next local moment at this clock time: today, or tomorrow when it is already past (a time
        // equal to now stays today).
        engine::DateTime GetDateTime_Fixed() const;
        // Now plus the 12-hour value as hours and minutes (PM not used).
        engine::DateTime GetDateTime_NonFixed() const;

    private:
        bool _PM = false;
        int _Hour = 0;
        int _Minute = 0;
    };

    class NotifyCationInfo {
    public:
        // A notification at a clock time (fixed) or at the 12-hour value from now (not fixed).
        NotifyCationInfo(bool isfixedTime, LocalDate time, std::string title, std::string content,
                         engine::Color iconColor, IconType icontype);
        // A notification a span after each moment it is scheduled.
        NotifyCationInfo(engine::TimeSpan time, std::string title, std::string content,
                         engine::Color iconColor, IconType icontype);

        // The span until it is due, counted from now.
        engine::TimeSpan GetTimeSpan() const;
        engine::DateTime GetDateTime() const;

        bool _IsFixedTime = false;
        std::optional<LocalDate> _Time;
        std::string _Title;
        std::string _Content;
        engine::Color _IconColor;
        IconType _IconType = IconType::CLOCK;
        engine::TimeSpan _TimeSpan;
    };
};
