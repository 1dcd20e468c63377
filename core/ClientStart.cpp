/*
 * Brings the client up from its options and shuts it down again. StartClient checks the language
 * and loads the settings before it changes anything, so a false return leaves settings,
 * preferences and scenes untouched.
 */
#include "core/ClientStart.h"

#include "core/Build.h"
#include "core/GameConstant.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefManager.h"
#include "core/Scenes.h"
#include "core/SettingsSource.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"

bool StartClient(engine::Engine& engine, const ClientStartOptions& options) {
    const std::string& code = options.lang;
    // An empty code passes and leaves the stored language as it is.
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

    // Opened before the language is written below, because that value goes into the preferences.
    engine::Prefs::Open(engine.App().dataPath);
    if (options.seed) engine::Random::Seed(*options.seed);
    if (!code.empty()) PlayerPrefManager::SetStringForKey(PlayerPrefManager::LANG, code);

    RegisterScenes(engine.Scenes());
    LevelManager::LoadLevel(LevelManager::SCENE::INIT);
    return true;
}

void StopClient(engine::Engine& engine) {
    // Unless a quit was already requested, asks for one and runs one more frame to let the engine
    // act on it. Preferences are saved last, so changes made during that frame are included.
    if (!engine.App().quitRequested) {
        engine::Application::Quit();
        engine.Frame();
    }
    engine::Prefs::Save();
}
