#include "game/Scenes.h"

#include <string>

#include "core/AppContext.h"
#include "core/BGMPlayer.h"
#include "core/InitSceneManager.h"
#include "core/LevelManager.h"
#include "core/ScreenManager.h"
#include "core/SoundPlayer.h"
#include "core/SplashScreenSafeZone.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/gui/Anchor.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Root.h"
#include "engine/gui/Texture.h"
#include "game/GameHooks.h"
#include "game/TibInitManager.h"
#include "league/LeagueManager.h"
#include "league/LeagueTemplates.h"
#include "lobby/shell/LobbyHooks.h"
#include "lobby/shell/LobbyScene.h"
#include "lobby/shop/ShopTemplates.h"
#include "lobby/title/LoadingScene.h"
#include "lobby/title/TitleScene.h"
#include "lobby/title/TitleSceneManager.h"
#include "match/live/GamePlayScene.h"
#include "match/tutorial/TutorialManager.h"
#include "ui/DialogTemplates.h"
#include "ui/Indicator.h"
#include "ui/ObtainerTemplates.h"
#include "ui/PopupManager.h"
#include "ui/console/InGameLogTemplates.h"

using engine::GameObject;

namespace {

constexpr const char* kLogoTexture = "textures/title_logo";

// The scene's UI root and its screen fit; returns the root the scene's widgets go under.
GameObject* AddScreenManager() {
    auto* uiRoot = GameObject::Create("UI Root");
    auto* root = uiRoot->AddComponent<gui::Root>();
    GameObject::Create("ScreenManager")->AddComponent<ScreenManager>()->_uiRoot = root;
    return uiRoot;
}

// The screen fit, the popup stack and the busy indicator of a scene that opens popups.
GameObject* AddScreenAndPopups() {
    GameObject* uiRoot = AddScreenManager();
    PopupManager::Create(uiRoot);
    Indicator::Create(uiRoot);
    return uiRoot;
}

// The game's logo (a packaged texture of its own, not an atlas sprite) at its own size, centred in
// its parent.
gui::Texture* AddLogo(GameObject* parent) {
    auto* logo = GameObject::Create("Logo", parent)->AddComponent<gui::Texture>();
    if (!logo->SetTexture(kLogoTexture)) engine::Log::Warning(std::string("missing texture ") + kLogoTexture);
    logo->MakePixelPerfect();
    return logo;
}

// A line of the splash: an anchor at the bottom of the screen, off until the splash sets its
// offset, and the line's label `height` UI units above it.
gui::Label* AddSplashLine(GameObject* parent, const char* name, std::string text, float height, int fontSize,
                          gui::Anchor** anchor) {
    auto* holder = GameObject::Create(std::string(name) + "Anchor", parent);
    *anchor = holder->AddComponent<gui::Anchor>();
    (*anchor)->side = gui::Anchor::Side::Bottom;
    // It keeps following the screen's bottom edge while the splash shows.
    (*anchor)->runOnlyOnce = false;
    (*anchor)->SetEnabled(false);
    auto* go = GameObject::Create(name, holder);
    go->transform().SetLocalPosition({0, height, 0});
    auto* label = go->AddComponent<gui::Label>();
    label->SetOverflow(gui::Label::Overflow::ResizeFreely);
    label->SetAlignment(gui::Label::Alignment::Center);
    label->SetFontSize(fontSize);
    label->SetDepth(1);
    label->SetText(std::move(text));
    label->SetAlpha(0);
    return label;
}

}  // namespace

void RegisterCoreTemplates() {
    RegisterDialogTemplates();
    RegisterLeagueTemplates();
    RegisterTitleTemplates();
    RegisterCardShopTemplates();
    RegisterInGameLogTemplates();
    RegisterObtainerTemplates();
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
    auto* tibInit = GameObject::Create("TibInitManager")->AddComponent<TibInitManager>();
    auto* initScene = GameObject::Create("InitSceneManager")->AddComponent<InitSceneManager>();
    GameObject* uiRoot = AddScreenManager();

    auto* splashObject = GameObject::Create("SplashScreenSafeZone", uiRoot);
    splashObject->AddComponent<gui::Panel>();
    auto* splash = splashObject->AddComponent<SplashScreenSafeZone>();
    gui::Texture* logo = AddLogo(splashObject);
    logo->SetAlpha(0);
    gui::Anchor* yearAnchor = nullptr;
    gui::Anchor* versionAnchor = nullptr;
    splash->logo = logo;
    splash->capyrightText =
        AddSplashLine(splashObject, "CopyrightText", "\u00a9 {0} Diamond", 72, 26, &yearAnchor);
    splash->buildVersion = AddSplashLine(splashObject, "BuildVersion", "", 36, 22, &versionAnchor);
    splash->uIAnchors = {yearAnchor, versionAnchor};
    splash->initSceneManager = initScene;
    tibInit->splashScreenSafeZone = splash;
}

void BuildTitleScene() {
    BuildTitle(AddScreenAndPopups());
}

void BuildLobbyScene() {
    BuildLobby(AddScreenAndPopups());
}

void BuildGamePlayScene() {
    BuildLiveMatchScene();
}

void BuildReplayScene() {
    BuildReplayMatchScene();
}

void BuildLoadingScene() {
    BuildLoading(AddScreenManager());
}

void RegisterScenes(engine::SceneManager& scenes) {
    RegisterCoreTemplates();
    ConnectLobbyHooks();
    ConnectGameHooks();
    // A first run leaves the title for the tutorial match, whose opponent and decks are scripted.
    TitleSceneManager::FakeMatchSuccess() = TutorialManager::FakeMatchSucess;
    using S = LevelManager::SCENE;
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
