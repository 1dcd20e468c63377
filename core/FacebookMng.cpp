/*
 * Sends events to the analytics file through one file-local function; waking as the instance and
 * returning from a pause each report an activation.
 */
#include "core/FacebookMng.h"

#include "core/PlatformServices.h"
#include "data/Persistence.h"
#include "platform/Analytics.h"

namespace {
void Send(const std::string& name, double valueToSum) {
    // Without a sink the event is dropped silently, so callers need no check.
    if (auto file = PlatformServices::AnalyticsSink())
        platform::Analytics("facebook", file).LogEvent(name, valueToSum);
}
}  // namespace

void FacebookMng::Awake() {
    if (!ClaimInstance()) return;
    KeepAcrossSceneLoads(gameObject());
    InitOrActivate();
}

void FacebookMng::OnApplicationPause(bool paused) {
    if (!paused) InitOrActivate();
}

void FacebookMng::InitOrActivate() {
    // The service starts once; each activation afterwards is only reported.
    initialized_ = true;
    Send(kActivateEvent, 1);
}

void FacebookMng::FacebookLog(const std::string& id) {
    Send(id, 1);
}
