#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Settings.h"

namespace platform {
class AnalyticsSink;
class GamesService;
class MatchmakingService;
}  // namespace platform

// The client's way to the service adapters: the settings they are made from and the adapters that
// live for the whole run. The start-up configures it from the config file and the environment;
// tests put scripted services in place before the managers ask. Main thread only.
class PlatformServices {
public:
    PlatformServices() = delete;

    // The settings and the data folder the adapters use (the sign-in token is kept there).
    static void Configure(platform::Settings settings, std::string dataDir);
    static const platform::Settings& Settings();
    static const std::string& DataDir();
    // Whether the start-up configured the services (false in tests that only reset them).
    static bool IsConfigured();

    // The games service (sign-in, saved games, leaderboard), made on first use; null (logged)
    // when its address is not usable.
    static std::shared_ptr<platform::GamesService> GamesService();
    static void SetGamesService(std::shared_ptr<platform::GamesService> service);

    // A new matchmaking client for the configured endpoint, with the build's region and
    // credentials; null (logged) when the endpoint is not usable.
    static std::shared_ptr<platform::MatchmakingService> CreateMatchmaking();

    // The analytics file ("analytics.jsonl" in the data folder) every analytics service writes to;
    // null while no data folder is configured.
    static std::shared_ptr<platform::AnalyticsSink> AnalyticsSink();

    // Back to the defaults with no adapters made (tests).
    static void Reset();
};
