#pragma once

#include "platform/Http.h"
#include "platform/SigV4.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// The client's service settings: endpoints, identifiers and credentials. Read from a JSON file
// ("config/diamond.json" beside the assets by default), each value overridable by an environment
// variable named DIAMOND_ plus the key in upper case (database_url -> DIAMOND_DATABASE_URL).
// Secrets (keys naming a secret, token, password or key) are never logged: use RedactedDump().
class Settings {
public:
    // Reads one environment variable; nullptr when unset. Tests pass their own.
    using Environment = std::function<const char*(const char*)>;

    // The built-in defaults: every endpoint on the local backend, no credentials.
    Settings();

    // Defaults, then the file at `path` (skipped when empty), then the environment. A missing or
    // broken file leaves the defaults in place and reports why in `error`.
    static Settings Load(const std::string& path, std::string* error = nullptr, const Environment& env = {});
    // "--config PATH" among the arguments, else "config/diamond.json" beside `assetsDir`'s parent
    // when it exists, else defaults; the environment applies in every case.
    static Settings FromCommandLine(int argc, const char* const* argv, const std::string& assetsDir,
                                    std::string* error = nullptr, const Environment& env = {});

    std::string Get(std::string_view key) const;
    int GetInt(std::string_view key, int fallback) const;
    bool GetBool(std::string_view key, bool fallback) const;
    bool Has(std::string_view key) const;
    void Set(std::string_view key, std::string value);

    static bool IsSecret(std::string_view key);
    static std::string EnvironmentName(std::string_view key);
    // Every value as a JSON object text, secrets shown as "<set>" or "" only.
    std::string RedactedDump() const;
    // Where the values came from ("defaults", or the file path).
    const std::string& Source() const { return source_; }

    std::string BackendUrl() const { return Get("backend_url"); }
    std::string DatabaseUrl() const { return Get("database_url"); }
    std::string GamesServiceUrl() const { return Get("games_service_url"); }
    // The matchmaking region and credentials are the client's build settings, not read here.
    std::string MatchmakingEndpoint() const { return Get("matchmaking_endpoint"); }
    std::string LeaderboardId() const { return Get("leaderboard_id"); }
    std::string GameServerHost() const { return Get("game_server_host"); }
    int GameServerPort() const { return GetInt("game_server_port", 7760); }
    std::chrono::milliseconds HttpConnectTimeout() const;
    std::chrono::milliseconds HttpTimeout() const;
    // The time-outs and the extra trust root ("http_ca_file") every HTTP adapter uses.
    HttpOptions Http() const;

private:
    void ApplyEnvironment(const Environment& env);

    std::map<std::string, std::string, std::less<>> values_;
    std::string source_ = "defaults";
};

}  // namespace platform
