#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "engine/gui/CallbackList.h"

// Local time, the saved quit time and the daily resets. The daily features reset on the device's
// own clock: every second the saved moment ("QuitTime") is compared with the local time, the resets
// whose boundary lies between them fire, and the saved moment moves forward. It takes its single
// instance at its first frame, once every manager exists.
class LocalTimeManager : public engine::Singleton<LocalTimeManager> {
public:
    // The resets whose records belong to the shop screens; the lobby sets both when the scenes are
    // registered (their records and the shop badge are the lobby's).
    struct DailyResets {
        std::function<void()> personalShop;
        std::function<void()> hobbyBox;
    };
    static DailyResets& Resets();

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    // After a sign-in: ready, the saved time read again and the daily resets checked.
    void Init();
    void LoadTime();
    void SaveTime();
    // Fires the resets whose boundary lies between the loaded moment and `nowdate` (local).
    void CheckTime(engine::DateTime nowdate);

    static engine::DateTime GetNowTime();
    // Spans to the next free-reward boundary (12:00, then midnight) and personal-shop boundary (17:00).
    engine::TimeSpan GetFreeRewardLessTime() const;
    engine::TimeSpan GetPersonalShopLessTime() const;
    // The local moment of a "QuitTime"-style text; empty for a text that holds none.
    static std::optional<engine::DateTime> GetDate(const std::string& text);
    // The "QuitTime" text of a local moment.
    static std::string GetText(engine::DateTime local);

    bool _Inited = false;
    engine::DateTime _LoadedDateTime;
    engine::RoutineHandle _TimeElapsedCoroutine;
    // Run every second: the free-reward popup adds its redraw while open, the personal shop sets its own.
    gui::CallbackList _FreeRewardStatusUpdate;
    gui::CallbackList _PersonalStatusUpdate;
    gui::CallbackList _DailyCheckStatusUpdate;

private:
    engine::Routine TimeElapsed();
    engine::DateTime ReadQuitTime();
};
