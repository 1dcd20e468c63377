/*
 * Holds the settings, the data folder and the service adapters in one process-wide State. The
 * games service and the analytics sink are made on first request and then kept, so Configure has
 * to run before anyone asks for them. Matchmaking clients are made anew on each call and belong to
 * the caller.
 */
#include "core/PlatformServices.h"

#include <utility>

#include "core/Build.h"
#include "engine/Log.h"
#include "platform/Analytics.h"
#include "platform/GamesService.h"
#include "platform/Matchmaking.h"

namespace {

struct State {
    platform::Settings settings;
    std::string dataDir;
    std::shared_ptr<platform::GamesService> games;
    std::shared_ptr<platform::AnalyticsSink> analytics;
    bool configured = false;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

// Replaces the settings and the folder only; an adapter that already exists keeps running with
// what it was made from.
void PlatformServices::Configure(platform::Settings settings, std::string dataDir) {
    S().settings = std::move(settings);
    S().dataDir = std::move(dataDir);
    S().configured = true;
}

bool PlatformServices::IsConfigured() {
    return S().configured;
}

const platform::Settings& PlatformServices::Settings() {
    return S().settings;
}

const std::string& PlatformServices::DataDir() {
    return S().dataDir;
}

std::shared_ptr<platform::GamesService> PlatformServices::GamesService() {
    auto& state = S();
    if (!state.games) {
        std::string error;
        // A failure leaves the pointer null, so the next call tries again and logs again.
        state.games = platform::GamesServiceClient::FromSettings(state.settings, state.dataDir, &error);
        if (!state.games) engine::Log::Error("games service: " + error);
    }
    return state.games;
}

void PlatformServices::SetGamesService(std::shared_ptr<platform::GamesService> service) {
    // Passing null makes the next GamesService() call build one from the settings.
    S().games = std::move(service);
}

std::shared_ptr<platform::MatchmakingService> PlatformServices::CreateMatchmaking() {
    std::string error;
    std::shared_ptr<platform::MatchmakingService> client = platform::MatchmakingClient::FromSettings(
        S().settings, Build::AWS_REGION(),
        {Build::AWS_ACCESSKEY_ID(), Build::AWS_SECRET_ACCESSKEY(), Build::AWS_SESSION_TOKEN()}, &error);
    if (!client) engine::Log::Error("matchmaking service: " + error);
    return client;
}

std::shared_ptr<platform::AnalyticsSink> PlatformServices::AnalyticsSink() {
    auto& state = S();
    // An empty folder would turn the path into "/analytics.jsonl" at the file system's root. Once
    // a folder is configured, the next call makes the sink.
    if (!state.analytics && !state.dataDir.empty())
        state.analytics = std::make_shared<platform::AnalyticsSink>(state.dataDir + "/analytics.jsonl");
    return state.analytics;
}

void PlatformServices::Reset() {
    // Drops only this State's share: an adapter that a caller still holds lives on.
    S() = State{};
}
