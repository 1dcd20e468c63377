/*
 * Times each stay in the background against the real-time clock and, on the way back, either
 * carries on or restarts through AppPauseTimeOut. The pause report stores the start time and stops
 * matchmaking unless the match is with a friend; the return report is measured from that time.
 * Quitting takes the same disconnect and matchmaking steps, but loads no scene.
 */
#include "game/AppPauseManager.h"

#include "core/GameContext.h"
#include "core/GlobalData.h"
#include "core/LevelManager.h"
#include "core/LogExtension.h"
#include "engine/Time.h"
#include "game/TibInitManager.h"
#include "match/online/CNetworkManager.h"
#include "match/online/GameLiftManager.h"

namespace {
bool AdIsPlaying() {
    auto* data = GlobalData::Instance();
    return data && data->IsNowPlayingAd;
}

void StopMatchmaking() {
    if (auto* gameLift = GameLiftManager::Instance()) gameLift->StopMatchmaking();
}

void Disconnect() {
    if (auto* network = CNetworkManager::Instance()) network->Disconnect();
}
}  // namespace

void AppPauseManager::Awake() {
    ClaimInstance();
}

void AppPauseManager::OnApplicationPause(bool paused) {
    // A full-screen ad takes the app to the background and back: neither counts.
    if (AdIsPlaying()) return;
    double now = engine::Time::RealtimeSinceStartup();
    if (paused) {
        pauseTime = now;
        inBackground_ = true;
        auto* context = GameContext::Instance();
        // A friend match's matchmaking survives the background.
        if (!context || context->MatchType() != GameLiftManager::MatchType::FRIEND) StopMatchmaking();
        return;
    }
    // A pause that fell during an ad was never recorded, so its return has no start time to
    // measure from, even if the ad has ended since.
    if (!inBackground_) return;
    inBackground_ = false;
    double away = now - pauseTime;
    LogExtension::Log(away, "AppPause away seconds");
    // Strictly greater: 10.0 s away carries on, 10.1 s restarts.
    if (away > PauseTimeOutSeconds) AppPauseTimeOut();
}

void AppPauseManager::OnApplicationQuit() {
    Disconnect();
    StopMatchmaking();
}

void AppPauseManager::AppPauseTimeOut() {
    Disconnect();
    StopMatchmaking();
    // This manager is a child of that object too, so it goes with the rest.
    if (auto* init = TibInitManager::Instance()) engine::Destroy(init->gameObject());
    LevelManager::LoadLevel(LevelManager::SCENE::INIT);
}
