/*
 * Brings the client up and down around an engine the caller owns. StartClient checks the language
 * and loads the settings first, and both refusals come before any setting is applied. It then
 * configures the services, starts the ads, opens the preferences and asks for the first scene.
 * StopClient withdraws the ads service that was started here, which StartedAds keeps so that it
 * can be told from one set elsewhere.
 */
#include "game/ClientStart.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "core/Advertisements.h"
#include "core/Build.h"
#include "core/LevelManager.h"
#include "core/PlatformServices.h"
#include "core/PlayerPrefManager.h"
#include "data/GameConstant.h"
#include "data/SettingsSource.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "game/Scenes.h"
#include "platform/Ads.h"
#include "ui/PlaceholderAdPresenter.h"

namespace {

// The ads service the start-up put in place (null when a test had set its own).
std::shared_ptr<platform::AdsService>& StartedAds() {
    static std::shared_ptr<platform::AdsService> ads;
    return ads;
}

// The local placeholder ads, unless a test already put a scripted service in place.
void StartAds() {
    if (Advertisements::Service()) return;
    // The countdown is held to 0 to 300 seconds: a setting of 500 gives 300, and -5 gives 0.
    const int seconds = std::clamp(PlatformServices::Settings().GetInt("ads_countdown_seconds", 5), 0, 300);
    StartedAds() = std::make_shared<platform::PlaceholderAds>(std::make_shared<PlaceholderAdPresenter>(),
                                                              std::chrono::seconds(seconds));
    Advertisements::SetService(StartedAds());
}

}  // namespace

bool StartClient(engine::Engine& engine, const ClientStartOptions& options) {
    const std::string& code = options.lang;
    // An empty code is accepted and leaves the stored language as it is.
    if (!code.empty() && code != "KO" && code != "TW" && code != "JA" && code != "ES" && code != "EN") {
        engine::Log::Error("--lang takes KO, TW, JA, ES or EN, not " + code);
        return false;
    }
    std::string error;
    SettingsSource settings = SettingsSource::Load(options.configFile, &error);
    if (!error.empty()) {
        engine::Log::Error(error);
        return false;
    }
    Build::ApplySettings(settings);
    GameConstant::ApplySettings(settings);
    // The service adapters read the same file and environment.
    PlatformServices::Configure(platform::Settings::Load(options.configFile), engine.App().dataPath);

    StartAds();

    engine::Prefs::Open(engine.App().dataPath);
    if (options.seed) engine::Random::Seed(*options.seed);
    // Written once the preferences are open and before INIT is asked for, so the scene starts with
    // the chosen language already stored.
    if (!code.empty()) PlayerPrefManager::SetStringForKey(PlayerPrefManager::LANG, code);

    RegisterScenes(engine.Scenes());
    LevelManager::LoadLevel(LevelManager::SCENE::INIT);
    return true;
}

void StopClient(engine::Engine& engine) {
    // A quit that was already requested is not requested again, and no extra frame is run for it.
    if (!engine.App().quitRequested) {
        engine::Application::Quit();
        engine.Frame();
    }
    engine::Prefs::Save();
    // A service that someone else has put in place since is left alone. The comparison needs the
    // stored pointer, so the reset comes after it.
    if (StartedAds() && Advertisements::Service() == StartedAds().get()) Advertisements::SetService(nullptr);
    StartedAds().reset();
}
