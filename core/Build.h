#pragma once

#include <string>

class SettingsSource;

// Build settings: the client version, the matchmaking region and configuration names, and the
// matchmaking credentials. The credentials are settings ("matchmaking_access_key_id",
// "matchmaking_secret_key" and, for temporary credentials, "matchmaking_session_token"), empty
// unless the config file or the environment supplies them; they are never logged or shown, and
// only the matchmaking client reads them. The matchmaking client takes all of these from here.
class Build {
public:
    Build() = delete;

    static constexpr const char* CLIENT_VER = "1.4.1";
    static constexpr const char* AWS_MATCHMAKER = "korrinball-se-normal";
    static constexpr const char* AWS_MATCHMAKER_BOT = "korrinball-se-normal-bot";
    static constexpr const char* AWS_MATCHMAKER_TUTORIAL_BOT = "korrinball-se-normal-tutorial-bot";
    static constexpr const char* AWS_MATCHMAKER_FRIEND = "korrinball-se-normal-friend";

    // Region of the matchmaking service; Asia Pacific (Tokyo) unless "matchmaking_region" says
    // otherwise.
    static const std::string& AWS_REGION();
    static const std::string& AWS_ACCESSKEY_ID();
    static const std::string& AWS_SECRET_ACCESSKEY();
    static const std::string& AWS_SESSION_TOKEN();
    // Whether both credentials are present (what a log line may say about them).
    static bool HasMatchmakingCredentials();

    // Takes the region and the credentials from the settings; absent values keep their defaults.
    static void ApplySettings(const SettingsSource& settings);
    // Back to the built-in defaults: the Tokyo region and no credentials.
    static void ResetSettings();

private:
    struct Values;
    static Values& V();
};
