#include "core/LocalTimeManager.h"

#include <charconv>
#include <cstdint>

#include "core/VersionChecker.h"
#include "data/LOCALDATA_TYPE.h"
#include "data/LocalInventory.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

namespace {

constexpr const char* kQuitTime = "QuitTime";
// How far ahead of the clock a saved quit time may lie before it counts as wrong.
const engine::TimeSpan kFutureQuitTime = engine::TimeSpan::FromHours(24);

// Year, month and day compared each on its own, in this order: a day field that went down while the
// month stayed still counts as a new day as well.
bool IsNewDay(const engine::DateTime& old, const engine::DateTime& now) {
    return old.Year() < now.Year() || old.Month() < now.Month() || old.Day() < now.Day();
}

bool SameDate(const engine::DateTime& a, const engine::DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

}  // namespace

LocalTimeManager::DailyResets& LocalTimeManager::Resets() {
    static DailyResets resets;
    return resets;
}

void LocalTimeManager::Awake() {}

void LocalTimeManager::Start() {
    if (!ClaimInstance()) return;
    _Inited = true;
    LoadTime();
}

void LocalTimeManager::OnApplicationFocus(bool focused) {
    if (!focused) {
        SaveTime();
        return;
    }
    LoadTime();
    if (auto* checker = VersionChecker::Instance()) checker->Check();
}

void LocalTimeManager::OnApplicationQuit() {
    SaveTime();
}

void LocalTimeManager::Init() {
    _Inited = true;
    LoadTime();
}

engine::DateTime LocalTimeManager::GetNowTime() {
    return engine::WallClock::LocalNow();
}

std::optional<engine::DateTime> LocalTimeManager::GetDate(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    engine::DateTime local;
    if (!engine::WallClock::FromBinary(value, local)) return std::nullopt;
    return local;
}

std::string LocalTimeManager::GetText(engine::DateTime local) {
    return std::to_string(engine::WallClock::ToLocalBinary(local));
}

engine::DateTime LocalTimeManager::ReadQuitTime() {
    auto* inventory = LocalInventory::Instance();
    const engine::DateTime now = GetNowTime();
    if (!inventory) return now;
    const std::string text = inventory->GetDataText(kQuitTime);
    auto date = GetDate(text);
    if (date && !(now + kFutureQuitTime < *date)) return *date;
    if (date) {
        // Saved by a clock that ran ahead (set forward once, or a cloud copy from a fast device):
        // kept, it would stop every daily reset until real time caught up. A clock set back by
        // less is left to the rule that nothing fires before the saved moment.
        engine::Log::Warning("LocalTimeManager : QuitTime " + date->ToString() +
                             " is more than a day ahead of the clock, taken as now");
    } else {
        // A damaged text (file or cloud copy) would otherwise be read again every second.
        engine::Log::Warning("LocalTimeManager : unreadable QuitTime \"" + text + "\", reset to now");
    }
    // Either way it starts over from now, so no reset fires for it.
    inventory->EditLocalData(kQuitTime, GetText(now), LOCALDATA_TYPE::TEXT);
    return now;
}

void LocalTimeManager::LoadTime() {
    if (!_Inited) return;
    _LoadedDateTime = ReadQuitTime();
    if (!_TimeElapsedCoroutine.IsRunning()) _TimeElapsedCoroutine = StartRoutine(TimeElapsed());
    CheckTime(GetNowTime());
}

engine::Routine LocalTimeManager::TimeElapsed() {
    for (;;) {
        co_await engine::Wait(1.0);
        _FreeRewardStatusUpdate.Execute();
        _PersonalStatusUpdate.Execute();
        LoadTime();
    }
}

void LocalTimeManager::CheckTime(engine::DateTime nowdate) {
    const engine::DateTime old = _LoadedDateTime;
    const engine::DateTime now = nowdate;
    // A clock set back before the saved moment would pass the field-by-field day test on every
    // tick (the saved moment never moves back), resetting the daily features every second. Nothing
    // fires until the clock is past the saved moment again.
    if (now < old) return;
    auto* inventory = LocalInventory::Instance();
    if (!inventory) return;

    const bool newDay = IsNewDay(old, now);
    bool fired = false;

    if (newDay || (old.Hour() < now.Hour() && old.Hour() <= 11 && now.Hour() >= 12)) {
        inventory->SetLocalData_GOOD("FreeRewardElapsedIndex", 0, true);
        fired = true;
    }

    const bool sameSideOf17 =
        (old.Hour() >= 17 && now.Hour() >= 17) || (old.Hour() <= 16 && now.Hour() <= 16);
    if ((newDay && sameSideOf17) || now >= old + engine::TimeSpan::FromHours(24) ||
        (SameDate(old, now) && old.Hour() <= 16 && now.Hour() >= 17)) {
        if (Resets().personalShop) Resets().personalShop();
        fired = true;
    }

    if (newDay) {
        if (Resets().hobbyBox) Resets().hobbyBox();
        fired = true;
    }

    if (newDay) {
        // A new daily-check day opens only once the previous one was claimed.
        if (inventory->GetDataInt("DailyCheck_1_CheckedCount") ==
            inventory->GetDataInt("DailyCheck_1_ElapsedCount"))
            inventory->AddLocalData_GOOD("DailyCheck_1_ElapsedCount", 1, true, true);
        fired = true;
    }

    if (fired) SaveTime();
}

void LocalTimeManager::SaveTime() {
    if (!_Inited) return;
    auto* inventory = LocalInventory::Instance();
    if (!inventory) return;
    const engine::DateTime now = GetNowTime();
    auto saved = GetDate(inventory->GetDataText(kQuitTime));
    // The saved moment never moves backwards.
    if (saved && !(*saved < now)) return;
    inventory->EditLocalData(kQuitTime, GetText(now), LOCALDATA_TYPE::TEXT);
    _LoadedDateTime = now;
}

engine::TimeSpan LocalTimeManager::GetFreeRewardLessTime() const {
    const engine::DateTime now = GetNowTime();
    const engine::DateTime target = now.Hour() <= 11 ? now.Date().AddHours(12) : now.Date().AddDays(1);
    return target - now;
}

engine::TimeSpan LocalTimeManager::GetPersonalShopLessTime() const {
    const engine::DateTime now = GetNowTime();
    const engine::DateTime target =
        now.Hour() <= 16 ? now.Date().AddHours(17) : now.Date().AddDays(1).AddHours(17);
    return target - now;
}
