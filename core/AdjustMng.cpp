#include "core/AdjustMng.h"

#include "core/LogExtension.h"
#include "core/PlatformServices.h"
#include "data/Persistence.h"
#include "engine/GameObject.h"
#include "platform/Analytics.h"

void AdjustMng::Awake() {
    KeepAcrossSceneLoads(gameObject());
}

void AdjustMng::Start() {
    LogExtension::Log(1, "Adjust Init");
    LogExtension::Log(2, "Adjust Init");
    // Production environment, information-level logging, sending while in the background. The token
    // is an app identifier from the settings and is not logged.
    const bool hasToken = !PlatformServices::Settings().Get("adjust_app_token").empty();
    // Under this manager's object, so a restart of the managers does not leave one behind.
    if (!gameObject()->FindChild(kServiceObject)) engine::GameObject::Create(kServiceObject, gameObject());
    LogExtension::Log(3, "Adjust Init");
    if (auto file = PlatformServices::AnalyticsSink())
        platform::Analytics("adjust", file).LogEvent("session_start", "token", hasToken ? "set" : "none");
    LogExtension::Log(4, "Adjust Init");
}
