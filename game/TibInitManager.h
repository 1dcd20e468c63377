#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Singleton.h"

class LevelManager;
class PlayerPrefManager;
class CNetworkManager;
class GlobalData;
class AppPauseManager;
class TibUtil;
class GameContext;
class LanguageManager;
class DataParser;
class VibrationPlayer;
class GameLiftManager;
class LocalInventory;
class LocalDataTypes;
class Ranking;
class InAppReviewManager;
class FacebookMng;
class LocalTimeManager;
class NotifycationMng;
class FirebaseMng;
class FlurryMng;
class VersionChecker;
class FirebaseMessageMng;
class AdjustMng;
class NotiManager;

// The root of every persistent manager. When it wakes as the first instance it creates one child
// object per manager, in a fixed order (each manager's creation set-up sees every manager above it;
// their first-frame set-ups follow in the same order), then builds the start-up template under
// itself, and keeps its object across scene loads, so the whole set lives and dies together. A
// later copy (INIT loaded again while the managers live) destroys its own object.
class TibInitManager : public engine::Singleton<TibInitManager> {
public:
    // Name of the start-up template: SoundPlayer, BGMPlayer, AppContext and LeagueManager.
    static constexpr const char* InitPrefabsName = "InitPrefabs";

    void Awake() override;

    void Init();
    void CreatePrefabs();
    // An empty object with that name under this manager's object.
    engine::GameObject* getCloneObject(const std::string& name);

    // Set by the scene builder; not read here.
    engine::Ref<engine::Component> splashScreenSafeZone;
    // The start-up template's instance under this object.
    engine::Ref<engine::GameObject> InitPrefabs;

    engine::Ref<LevelManager> levelManager;
    engine::Ref<PlayerPrefManager> playerPrefManager;
    engine::Ref<CNetworkManager> cNetworkManager;
    engine::Ref<GlobalData> globalData;
    engine::Ref<AppPauseManager> appPauseManager;
    engine::Ref<TibUtil> tibUtil;
    engine::Ref<GameContext> gameContext;
    engine::Ref<LanguageManager> languageManager;
    engine::Ref<DataParser> dataParser;
    engine::Ref<VibrationPlayer> vibrationPlayer;
    engine::Ref<GameLiftManager> gameLiftManager;
    engine::Ref<LocalInventory> localInventory;
    engine::Ref<LocalDataTypes> localDataTypes;
    engine::Ref<Ranking> ranking;
    engine::Ref<InAppReviewManager> inAppReviewManager;
    engine::Ref<FacebookMng> facebookMng;
    engine::Ref<LocalTimeManager> localTimeManager;
    engine::Ref<NotifycationMng> notifycationMng;
    engine::Ref<FirebaseMng> firebaseMng;
    engine::Ref<FlurryMng> flurryMng;
    engine::Ref<VersionChecker> versionChecker;
    engine::Ref<FirebaseMessageMng> firebaseMessageMng;
    engine::Ref<AdjustMng> adjustMng;
    engine::Ref<NotiManager> notiManager;
};
