#include "core/FacebookMng.h"

#include "core/PlatformServices.h"
#include "platform/Analytics.h"

void FacebookMng::Awake() {
    if (!ClaimInstance()) return;
}

void FacebookMng::FacebookLog(const std::string& eventName) {
    if (auto file = PlatformServices::AnalyticsSink())
        platform::Analytics("facebook", file).LogEvent(eventName, 1.0);
}
