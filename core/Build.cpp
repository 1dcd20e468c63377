/*
 * Keeps the matchmaking region and credentials in one process-wide Values object that the getters
 * hand out by reference. ApplySettings and ResetSettings assign into that same object, so a
 * reference taken earlier shows the new values.
 */
#include "core/Build.h"

#include "data/SettingsSource.h"

struct Build::Values {
    std::string region = "ap-northeast-1";
    std::string accessKeyId;
    std::string secretKey;
    std::string sessionToken;
};

Build::Values& Build::V() {
    static Values values;
    return values;
}

const std::string& Build::AWS_REGION() {
    return V().region;
}
const std::string& Build::AWS_ACCESSKEY_ID() {
    return V().accessKeyId;
}
const std::string& Build::AWS_SECRET_ACCESSKEY() {
    return V().secretKey;
}
const std::string& Build::AWS_SESSION_TOKEN() {
    return V().sessionToken;
}
bool Build::HasMatchmakingCredentials() {
    // The session token is not required, since only temporary credentials come with one.
    return !V().accessKeyId.empty() && !V().secretKey.empty();
}

void Build::ApplySettings(const SettingsSource& settings) {
    // An empty region is ignored and the current one stays, whereas an empty credential below does
    // overwrite the stored value.
    if (auto region = settings.Get("matchmaking_region"); region && !region->empty()) V().region = *region;
    if (auto id = settings.Get("matchmaking_access_key_id")) V().accessKeyId = *id;
    if (auto secret = settings.Get("matchmaking_secret_key")) V().secretKey = *secret;
    if (auto token = settings.Get("matchmaking_session_token")) V().sessionToken = *token;
}

void Build::ResetSettings() {
    V() = Values{};
}
