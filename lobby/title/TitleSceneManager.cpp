/*
 * Drives the title from the version check to the next scene. Start hands Init to the checker; Init
 * sets up the services and then either leads to the terms, whose popup later calls
 * StartInitialInfos, or calls it directly. GetInitialInfos prepares the card, reward and stadium
 * data, and a stored tutorial value decides between the lobby and the tutorial match.
 */
#include "lobby/title/TitleSceneManager.h"

#include "core/Advertisements.h"
#include "core/BGMPlayer.h"
#include "core/DataParser.h"
#include "core/FirebaseMng.h"
#include "core/GameContext.h"
#include "core/GlobalData.h"
#include "core/LevelManager.h"
#include "core/LogExtension.h"
#include "core/PlayerPrefManager.h"
#include "core/VersionChecker.h"
#include "data/LocalMetaDataManager.h"
#include "league/LeagueManager.h"
#include "lobby/title/PopupTerms.h"
#include "match/online/GameLiftManager.h"

// One shared slot, made on first use and handed out by reference so that its owner can assign it.
// It is empty until then, so test it before calling.
std::function<void()>& TitleSceneManager::FakeMatchSuccess() {
    static std::function<void()> build;
    return build;
}

void TitleSceneManager::Start() {
    // A scene's instance: a new title takes over from the one of an earlier visit.
    ClaimInstance();
    // The check may answer after this title is gone; the reference then gives null and the answer
    // is dropped.
    engine::Ref<TitleSceneManager> self(this);
    if (auto* checker = VersionChecker::Instance()) {
        checker->Check([self] {
            if (auto* title = self.get()) title->Init();
        });
    }
}

void TitleSceneManager::Init() {
    Advertisements::Initialize();
    if (auto* bgm = BGMPlayer::Instance()) bgm->SetBGM("BGM_001");
    if (auto* context = GameContext::Instance()) context->InitOnAutoLogin();
    LocalMetaDataManager::ProductInit();

    if (!PlayerPrefManager::GetBoolForKey(PlayerPrefManager::AGREE_TERMS)) {
        // The popup makes the InitSDK and StartInitialInfos calls itself once consent is given, so
        // this path must stop here.
        StartRoutine(WaitUntilDataParserLoad());
        return;
    }
    auto* firebase = FirebaseMng::Instance();
    LogExtension::Log(firebase && firebase->_Connected, "Firebase Database Connected");
    if (auto* league = LeagueManager::Instance()) league->SetRankDataToFirebase();
    if (auto* gameLift = GameLiftManager::Instance()) gameLift->InitSDK();
    StartInitialInfos();
}

engine::Routine TitleSceneManager::WaitUntilDataParserLoad() {
    co_await engine::WaitUntil([] {
        auto* parser = DataParser::Instance();
        // No parser yet counts as not loaded, so the wait goes on until one exists and has
        // finished.
        return parser && parser->IsLoaded();
    });
    PopupTerms::Create(false, true);
}

void TitleSceneManager::StartInitialInfos() {
    // Once per visit: the terms popup and the sequence never load the next scene twice.
    if (initialInfosStarted_) return;
    initialInfosStarted_ = true;
    StartRoutine(GetInitialInfos());
}

engine::Routine TitleSceneManager::GetInitialInfos() {
    co_await engine::NextFrame();
    if (auto* context = GameContext::Instance()) {
        context->SetUnusedNewCardOnLogin();
        context->SetLevelRewards();
    }
    if (auto* data = GlobalData::Instance()) data->LoadStadium();
    if (PlayerPrefManager::GetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED) != 0)
        LoadLobby();
    else
        LoadTutorial();
}

void TitleSceneManager::LoadLobby() {
    StartRoutine(LoadLobbyScene());
}

void TitleSceneManager::LoadTutorial() {
    StartRoutine(LoadTutorialScene());
}

engine::Routine TitleSceneManager::LoadLobbyScene() {
    co_await engine::Wait(kSceneDelay);
    LevelManager::LoadLevel(LevelManager::SCENE::LOBBY);
}

engine::Routine TitleSceneManager::LoadTutorialScene() {
    // The flag and the match record are set before the wait, so both are in place when GAMEPLAY
    // loads.
    if (auto* data = GlobalData::Instance()) data->IsTutorial = true;
    if (FakeMatchSuccess()) FakeMatchSuccess()();
    co_await engine::Wait(kSceneDelay);
    LevelManager::LoadLevel(LevelManager::SCENE::GAMEPLAY);
}

void TitleSceneManager::ProcessEquippedDeck(const nlohmann::json& node) {
    if (auto* context = GameContext::Instance()) context->SetEquippedDeck(node);
}
