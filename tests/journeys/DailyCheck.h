#pragma once

// The day's check the home page opens each time it shows until its reward is taken: most
// journeys close it on their way into the lobby.

#include "engine/drive/Driver.h"

namespace journey {

inline drive::Result CloseDailyCheck(drive::Driver& driver) {
    const drive::Target close = drive::Target::Path("PopupDailyCheck/Frame/BtnClose");
    if (auto waited = driver.Wait(close, 30); !waited) return waited;
    if (auto tapped = driver.Tap(close); !tapped) return tapped;
    return driver.WaitGone(drive::Target::Path("PopupDailyCheck"));
}

}  // namespace journey
