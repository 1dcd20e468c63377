/*
 * Builds the tree of long-lived managers under one object. Awake claims the singleton, and Init
 * then puts the managers on named child objects made by getCloneObject and keeps references to
 * them. CreatePrefabs closes the sequence with the start-up template. Because everything hangs
 * under this one object, destroying it, as the pause time-out does, takes down the whole set.
 */
#include "game/TibInitManager.h"

#include "core/AdjustMng.h"
#include "core/CloudDataManager.h"
#include "core/DataParser.h"
#include "core/FacebookMng.h"
#include "core/FirebaseMng.h"
#include "core/FlurryMng.h"
#include "core/GameContext.h"
#include "core/GlobalData.h"
#include "core/InAppReviewManager.h"
#include "core/LanguageManager.h"
#include "core/LevelManager.h"
#include "core/LocalTimeManager.h"
#include "core/NotifycationMng.h"
#include "core/PlayerPrefManager.h"
#include "core/TibUtil.h"
#include "core/VersionChecker.h"
#include "core/VibrationPlayer.h"
#include "data/LocalDataTypes.h"
#include "data/LocalInventory.h"
#include "data/Persistence.h"
#include "engine/Resources.h"
#include "game/AppPauseManager.h"
#include "league/FirebaseMessageMng.h"
#include "league/Ranking.h"
#include "lobby/shell/NotiManager.h"
#include "match/online/CNetworkManager.h"
#include "match/online/DoOnMainThread.h"
#include "match/online/GameLiftManager.h"

void TibInitManager::Awake() {
    // A second copy stops here, before Init, so it never creates a second set of managers.
    if (!ClaimInstance()) return;
    Init();
    KeepAcrossSceneLoads(gameObject());
}

void TibInitManager::Init() {
    // The order matters: the preference defaults exist before the language is chosen, the JSON
    // getters before the string table is read, the key registry before the inventory loads.
    levelManager = getCloneObject("LevelManager")->AddComponent<LevelManager>();
    playerPrefManager = getCloneObject("PlayerPrefManager")->AddComponent<PlayerPrefManager>();
    cNetworkManager = getCloneObject("CNetworkManager")->AddComponent<CNetworkManager>();
    globalData = getCloneObject("GlobalData")->AddComponent<GlobalData>();
    appPauseManager = getCloneObject("AppPauseManager")->AddComponent<AppPauseManager>();
    tibUtil = getCloneObject("TibUtil")->AddComponent<TibUtil>();
    gameContext = getCloneObject("GameContext")->AddComponent<GameContext>();
    languageManager = getCloneObject("LanguageManager")->AddComponent<LanguageManager>();
    dataParser = getCloneObject("DataParser")->AddComponent<DataParser>();
    vibrationPlayer = getCloneObject("vibrationPlayer")->AddComponent<VibrationPlayer>();
    engine::GameObject* gameLift = getCloneObject("gameLiftManager");
    gameLiftManager = gameLift->AddComponent<GameLiftManager>();
    // Shares GameLiftManager's object, so the two live exactly as long as each other. No field
    // here refers to it.
    gameLift->AddComponent<DoOnMainThread>();
    localInventory = getCloneObject("localInventory")->AddComponent<LocalInventory>();
    // Added after LocalInventory and on the same object, so the inventory is already there when
    // this component is set up.
    localInventory->gameObject()->AddComponent<CloudDataManager>();
    localDataTypes = getCloneObject("localDataTypes")->AddComponent<LocalDataTypes>();
    ranking = getCloneObject("ranking")->AddComponent<Ranking>();
    inAppReviewManager = getCloneObject("inAppReviewManager")->AddComponent<InAppReviewManager>();
    facebookMng = getCloneObject("facebookMng")->AddComponent<FacebookMng>();
    localTimeManager = getCloneObject("localTimeManager")->AddComponent<LocalTimeManager>();
    notifycationMng = getCloneObject("notifycationMng")->AddComponent<NotifycationMng>();
    firebaseMng = getCloneObject("firebaseMng")->AddComponent<FirebaseMng>();
    flurryMng = getCloneObject("flurryMng")->AddComponent<FlurryMng>();
    versionChecker = getCloneObject("versionChecker")->AddComponent<VersionChecker>();
    firebaseMessageMng = getCloneObject("firebaseMessageMng")->AddComponent<FirebaseMessageMng>();
    adjustMng = getCloneObject("adjustMng")->AddComponent<AdjustMng>();
    notiManager = getCloneObject("notiManager")->AddComponent<NotiManager>();
    // Has to stay last: the template's SoundPlayer, BGMPlayer, AppContext and LeagueManager then
    // wake with every manager above in place. The reverse also holds: on a first start
    // LeagueManager does not exist yet while the managers above are waking, so their Awake must
    // not count on it.
    CreatePrefabs();
}

void TibInitManager::CreatePrefabs() {
    // The name must already be registered, which RegisterCoreTemplates does before any scene
    // loads. Passing this object as the parent is what makes the template persist and be destroyed
    // with the managers.
    InitPrefabs = engine::Resources::Instantiate(InitPrefabsName, gameObject());
}

engine::GameObject* TibInitManager::getCloneObject(const std::string& name) {
    // Nothing is copied, whatever the method's name suggests: a new object is created under this
    // one, and the caller adds the component.
    return engine::GameObject::Create(name, gameObject());
}
