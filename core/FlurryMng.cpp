#include "core/FlurryMng.h"

#include "core/PlatformServices.h"
#include "data/Persistence.h"
#include "engine/Log.h"
#include "platform/Analytics.h"

void FlurryMng::Awake() {
    if (!ClaimInstance()) return;
    KeepAcrossSceneLoads(gameObject());
    // The key names the app to the service; it is never written to the log.
    const std::string key = PlatformServices::Settings().Get("flurry_api_key");
    if (key.empty()) engine::Log::Info("Flurry : no API key set; events stay in the local analytics file");
    started_ = true;
    if (auto file = PlatformServices::AnalyticsSink())
        platform::Analytics("flurry", file).LogEvent("session_start", "crash_reporting", "on");
}
