/*
 * Builds the scenes in code: each builder creates the starting objects of one scene, and
 * RegisterScenes ties it to its number and name. Scenes that open popups go through
 * AddScreenAndPopups, while the init and loading scenes get only the UI root and its screen fit.
 * The templates are registered before the scenes, so they can be made by name once a scene runs.
 */
#include "core/Scenes.h"

#include <string>

#include "core/AppContext.h"
#include "core/BGMPlayer.h"
#include "core/InitSceneManager.h"
#include "core/LevelManager.h"
#include "core/LobbySceneManager.h"
#include "core/ScreenManager.h"
#include "core/SoundPlayer.h"
#include "core/SplashScreenSafeZone.h"
#include "core/TibInitManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/gui/Root.h"
#include "league/LeagueManager.h"
#include "ui/DialogTemplates.h"
#include "ui/PopupManager.h"

using engine::GameObject;

namespace {

// The scene's UI root and its screen fit; returns the root the scene's widgets go under.
GameObject* AddScreenManager() {
    auto* uiRoot = GameObject::Create("UI Root");
    auto* root = uiRoot->AddComponent<gui::Root>();
    // ScreenManager reaches the root only through this link; without it SetScreen would skip the
    // fit.
    GameObject::Create("ScreenManager")->AddComponent<ScreenManager>()->_uiRoot = root;
    return uiRoot;
}

// The screen fit and the popup stack of a scene that opens popups.
GameObject* AddScreenAndPopups() {
    GameObject* uiRoot = AddScreenManager();
    // The popup stack goes under the UI root, so the root has to exist first.
    PopupManager::Create(uiRoot);
    return uiRoot;
}

// A line of the splash: its text widget with an anchor that the splash enables.
SplashWidget* SplashLine(GameObject* parent, const char* name, std::string text, SplashAnchor** anchor) {
    auto* g = GameObject::Create(name, parent);
    auto* widget = g->AddComponent<SplashWidget>();
    widget->text = std::move(text);
    // Alpha 0 keeps the line invisible until its colour is changed.
    widget->color.a = 0;
    *anchor = g->AddComponent<SplashAnchor>();
    (*anchor)->SetEnabled(false);
    // The widget is the return value and the anchor goes out through `anchor`, which must not be
    // null.
    return widget;
}

}  // namespace

void RegisterCoreTemplates() {
    RegisterDialogTemplates();
    // The function runs each time the template is instantiated, not at registration, and puts a
    // fresh set of managers under the given parent.
    engine::Templates::Register(TibInitManager::InitPrefabsName, [](GameObject* parent) {
        auto* root = GameObject::Create(TibInitManager::InitPrefabsName, parent);
        SoundPlayer::Create(root);
        BGMPlayer::Create(root);
        GameObject::Create("AppContext", root)->AddComponent<AppContext>();
        GameObject::Create("LeagueManager", root)->AddComponent<LeagueManager>();
        return root;
    });
}

void BuildInitScene() {
    // Both managers come before the splash because the links cross: the splash needs `initScene`,
    // and `tibInit` gets the finished splash at the end.
    auto* tibInit = GameObject::Create("TibInitManager")->AddComponent<TibInitManager>();
    auto* initScene = GameObject::Create("InitSceneManager")->AddComponent<InitSceneManager>();
    AddScreenManager();

    auto* splashObject = GameObject::Create("SplashScreenSafeZone");
    auto* splash = splashObject->AddComponent<SplashScreenSafeZone>();
    auto* logo = GameObject::Create("Logo", splashObject)->AddComponent<SplashWidget>();
    logo->color.a = 0;
    // Filled by the SplashLine calls below, so the uIAnchors list can only be put together after
    // both of them.
    SplashAnchor* yearAnchor = nullptr;
    SplashAnchor* versionAnchor = nullptr;
    splash->logo = logo;
    // The "{0}" goes into the widget as it stands; this builder does not replace it.
    splash->capyrightText = SplashLine(splashObject, "CopyrightText", "\u00a9 {0} Diamond", &yearAnchor);
    splash->buildVersion = SplashLine(splashObject, "BuildVersion", "", &versionAnchor);
    splash->uIAnchors = {yearAnchor, versionAnchor};
    splash->initSceneManager = initScene;
    tibInit->splashScreenSafeZone = splash;
}

void BuildTitleScene() {
    AddScreenAndPopups();
}

void BuildLobbyScene() {
    AddScreenAndPopups();
    auto* managerObject = GameObject::Create("LobbySceneManager");
    auto* manager = managerObject->AddComponent<LobbySceneManager>();
    // The five cameras are plain child objects of the manager, so they go away with it; no camera
    // component is added to them here.
    manager->_camera10 = GameObject::Create("Camera10", managerObject);
    manager->_camera20 = GameObject::Create("Camera20", managerObject);
    manager->_camera30 = GameObject::Create("Camera30", managerObject);
    manager->_camera40 = GameObject::Create("Camera40", managerObject);
    manager->_camera50 = GameObject::Create("Camera50", managerObject);
}

void BuildGamePlayScene() {
    AddScreenAndPopups();
}

void BuildReplayScene() {
    AddScreenAndPopups();
}

void BuildLoadingScene() {
    AddScreenManager();
}

void RegisterScenes(engine::SceneManager& scenes) {
    RegisterCoreTemplates();
    using S = LevelManager::SCENE;
    // The enum's value becomes the scene's number, so loading by number depends on the same SCENE
    // values. The builder is a plain function pointer and cannot carry any state.
    auto add = [&](S scene, void (*builder)()) {
        scenes.Register(static_cast<int>(scene), std::string(LevelManager::SceneName(scene)), builder);
    };
    add(S::INIT, BuildInitScene);
    add(S::TITLE, BuildTitleScene);
    add(S::LOBBY, BuildLobbyScene);
    add(S::GAMEPLAY, BuildGamePlayScene);
    add(S::REPLAY, BuildReplayScene);
    add(S::LOADING, BuildLoadingScene);
}
