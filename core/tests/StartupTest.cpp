/*
 * Runs a cold start and checks which managers it creates, in what order, and what becomes of them
 * later. The managers are children of one persistent root that carries TibInitManager, so they
 * outlive scene changes. From there the tests follow the move from INIT to TITLE, a return to INIT
 * that must keep the first set, and a pause time-out that destroys the set and builds another.
 * Scene loads wait for the start of the next frame and destruction for the end of the current one,
 * so the number of engine.Step calls before a check matters.
 */
#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/AdjustMng.h"
#include "core/AppContext.h"
#include "core/BGMPlayer.h"
#include "core/DataParser.h"
#include "core/FacebookMng.h"
#include "core/FirebaseMng.h"
#include "core/FlurryMng.h"
#include "core/GameContext.h"
#include "core/GlobalData.h"
#include "core/InAppReviewManager.h"
#include "core/InitSceneManager.h"
#include "core/LanguageManager.h"
#include "core/LobbySceneManager.h"
#include "core/LocalTimeManager.h"
#include "core/NotifycationMng.h"
#include "core/PlayerPrefManager.h"
#include "core/ScreenManager.h"
#include "core/SoundPlayer.h"
#include "core/VersionChecker.h"
#include "core/VibrationPlayer.h"
#include "data/LocalDataTypes.h"
#include "data/LocalInventory.h"
#include "engine/Application.h"
#include "game/AppPauseManager.h"
#include "game/TibInitManager.h"
#include "league/FirebaseMessageMng.h"
#include "league/LeagueManager.h"
#include "league/Ranking.h"
#include "lobby/shell/NotiManager.h"
#include "match/online/CNetworkManager.h"
#include "match/online/DoOnMainThread.h"
#include "match/online/GameLiftManager.h"

using coretest::CoreTest;
using engine::GameObject;
using S = LevelManager::SCENE;

namespace {

// One expected child of the manager root: its name, and a test for the components it must carry.
// The position in the table is the expected child index.
struct ManagerRow {
    const char* child;
    std::function<bool(GameObject*)> holds;
};

// Builds a check that an object has every listed component. With no types the fold over && is
// true, so Holds<>() accepts any object and the InitPrefabs row checks only the name.
template <class... T>
std::function<bool(GameObject*)> Holds() {
    return [](GameObject* g) { return ((g->GetComponent<T>() != nullptr) && ...); };
}

// Searches the whole tree of the current engine, roots included: the TibInitManager object has no
// parent and is still counted.
int CountObjectsNamed(const std::string& name) {
    int n = 0;
    for (auto& root : engine::Engine::Current()->Roots())
        root->ForEachDescendant([&](GameObject* g) {
            // An object already marked for destruction stays in the tree until the frame ends, so
            // it is left out of the count.
            if (g->Name() == name && !g->IsDestroying()) ++n;
        });
    return n;
}

}  // namespace

TEST_F(CoreTest, ManagersAreCreatedInOrderEachOnAChildNamedAsTheManager) {
    ColdStart();
    auto* init = TibInitManager::Instance();
    ASSERT_NE(init, nullptr);
    const std::vector<ManagerRow> rows = {
        {"LevelManager", Holds<LevelManager>()},
        {"PlayerPrefManager", Holds<PlayerPrefManager>()},
        {"CNetworkManager", Holds<CNetworkManager>()},
        {"GlobalData", Holds<GlobalData>()},
        {"AppPauseManager", Holds<AppPauseManager>()},
        {"TibUtil", Holds<TibUtil>()},
        {"GameContext", Holds<GameContext>()},
        {"LanguageManager", Holds<LanguageManager>()},
        {"DataParser", Holds<DataParser>()},
        {"vibrationPlayer", Holds<VibrationPlayer>()},
        {"gameLiftManager", Holds<GameLiftManager, DoOnMainThread>()},
        {"localInventory", Holds<LocalInventory>()},
        {"localDataTypes", Holds<LocalDataTypes>()},
        {"ranking", Holds<Ranking>()},
        {"inAppReviewManager", Holds<InAppReviewManager>()},
        {"facebookMng", Holds<FacebookMng>()},
        {"localTimeManager", Holds<LocalTimeManager>()},
        {"notifycationMng", Holds<NotifycationMng>()},
        {"firebaseMng", Holds<FirebaseMng>()},
        {"flurryMng", Holds<FlurryMng>()},
        {"versionChecker", Holds<VersionChecker>()},
        {"firebaseMessageMng", Holds<FirebaseMessageMng>()},
        {"adjustMng", Holds<AdjustMng>()},
        {"notiManager", Holds<NotiManager>()},
        {"InitPrefabs", Holds<>()},
    };
    GameObject* root = init->gameObject();
    // The count is asserted first because the loop below asks for a child at every row's index.
    ASSERT_EQ(root->ChildCount(), static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        GameObject* child = root->GetChild(static_cast<int>(i));
        EXPECT_EQ(child->Name(), rows[i].child) << "child " << i;
        EXPECT_TRUE(rows[i].holds(child)) << rows[i].child;
    }
    // The managers' creation order is the engine's component order too (their first frames follow it).
    std::vector<std::string> order;
    // Takes the components on the root's direct children. Those on the template's objects are one
    // level deeper, under InitPrefabs, and are not collected.
    engine.ForEachComponent([&](engine::Component* c) {
        if (c->gameObject()->Parent() == root) order.push_back(c->Name());
    });
    std::vector<std::string> expected;
    // InitPrefabs is left out because it adds no component of its own to the order.
    for (auto& r : rows)
        if (std::string(r.child) != "InitPrefabs") expected.push_back(r.child);
    // An object with two components appears twice in a row. gameLiftManager is at index 10, so its
    // second entry goes in at 11. That moves localInventory from 11 to 12, which is why its second
    // entry goes in at 13; the two inserts cannot be swapped as they stand.
    expected.insert(expected.begin() + 11, "gameLiftManager");  // the dispatcher beside the client
    expected.insert(expected.begin() + 13, "localInventory");   // the cloud copy beside the inventory
    EXPECT_EQ(order, expected);

    // The template's four persistent objects live under the manager root and are single instances.
    GameObject* prefabs = root->FindChild("InitPrefabs");
    ASSERT_NE(prefabs, nullptr);
    EXPECT_EQ(SoundPlayer::Instance()->gameObject()->Parent(), prefabs);
    EXPECT_EQ(BGMPlayer::Instance()->gameObject()->Parent(), prefabs);
    EXPECT_EQ(AppContext::Instance()->gameObject()->Parent(), prefabs);
    EXPECT_EQ(LeagueManager::Instance()->gameObject()->Parent(), prefabs);
    EXPECT_EQ(init->InitPrefabs.get(), prefabs);
    EXPECT_TRUE(root->Persistent());
    EXPECT_EQ(root->Parent(), nullptr);

    // The two managers that take their instance at their first frame have it after that frame.
    EXPECT_NE(LocalTimeManager::Instance(), nullptr);
    EXPECT_NE(FirebaseMng::Instance(), nullptr);
    // The INIT scene keeps the screen awake at 60 frames per second.
    EXPECT_EQ(engine::Application::SleepTimeout(), -1);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
}

TEST_F(CoreTest, PreferenceDefaultsExistBeforeTheLanguageManagerIsCreated) {
    // The defaults are written while PlayerPrefManager is attached, before the next line runs...
    auto* probe = GameObject::Create("probe")->AddComponent<PlayerPrefManager>();
    EXPECT_EQ(engine::Prefs::GetInt("decision_time_01"), 10);
    EXPECT_TRUE(PlayerPrefManager::GetBoolForKey("music_on"));
    // Destroy takes effect at the end of a frame, so the Step below is needed to clear the probe
    // away before the cold start creates its own PlayerPrefManager.
    engine::Destroy(probe->gameObject());
    engine.Step();
    engine::Prefs::UseMemory();
    // ...and the start-up attaches it before LanguageManager, which therefore reads them.
    ColdStart();
    auto* root = TibInitManager::Instance()->gameObject();
    // Sibling indexes stand for creation order here, since children are kept in the order they
    // were attached.
    EXPECT_LT(PlayerPrefManager::Instance()->gameObject()->SiblingIndex(),
              LanguageManager::Instance()->gameObject()->SiblingIndex());
    EXPECT_EQ(LanguageManager::Instance()->gameObject()->Parent(), root);
    EXPECT_EQ(engine::Prefs::GetInt("decision_time_03"), 3);
}

TEST_F(CoreTest, InitGoesToTitleAfterTheSplash) {
    ColdStart();
    EXPECT_EQ(Active(), S::INIT);
    // The scene is reached by stepping until it is active, so this test does not depend on the
    // exact length of the splash.
    EXPECT_TRUE(StepUntilScene(S::TITLE));
    // The managers survived the scene change; the INIT scene's own manager did not.
    EXPECT_NE(TibInitManager::Instance(), nullptr);
    EXPECT_NE(PlayerPrefManager::Instance(), nullptr);
    EXPECT_EQ(InitSceneManager::Instance(), nullptr);
}

TEST_F(CoreTest, WarmReturnToInitKeepsTheManagersAndTheirState) {
    ColdStart();
    ASSERT_TRUE(StepUntilScene(S::TITLE));
    // A Ref becomes empty once its object is destroyed. Comparing it with the current instance
    // therefore shows that the same object survived, which a raw pointer could not if a new object
    // reused the address.
    engine::Ref<TibInitManager> init = TibInitManager::Instance();
    engine::Ref<PlayerPrefManager> prefs = PlayerPrefManager::Instance();
    engine::Ref<LocalInventory> inventory = LocalInventory::Instance();
    // Each value differs from what a cold start gives: 20 instead of 10, false instead of true,
    // true instead of false. If the return to INIT wrote the defaults or rebuilt the managers, the
    // checks below would see it.
    PlayerPrefManager::SetIntForKey("decision_time_01", 20);
    PlayerPrefManager::SetBoolForKey("music_on", false);
    GlobalData::Instance()->IsTutorial = true;

    LevelManager::LoadLevel(S::INIT);  // as the error popup's OK does
    engine.Step();
    EXPECT_EQ(Active(), S::INIT);
    engine.Step();  // the second TibInitManager's object has gone at the end of its frame
    EXPECT_EQ(CountObjectsNamed("TibInitManager"), 1);
    EXPECT_EQ(CountObjectsNamed("PlayerPrefManager"), 1);
    // The first instance has to stay registered: neither the arrival nor the removal of the second
    // TibInitManager may replace or clear it.
    EXPECT_EQ(TibInitManager::Instance(), init.get());
    EXPECT_EQ(PlayerPrefManager::Instance(), prefs.get());
    EXPECT_EQ(LocalInventory::Instance(), inventory.get());
    EXPECT_EQ(PlayerPrefManager::GetIntForKey("decision_time_01"), 20);
    EXPECT_FALSE(PlayerPrefManager::GetBoolForKey("music_on"));
    EXPECT_TRUE(GlobalData::Instance()->IsTutorial);
    // The splash runs again and the title loads again.
    EXPECT_TRUE(StepUntilScene(S::TITLE));
    EXPECT_EQ(TibInitManager::Instance(), init.get());
}

TEST_F(CoreTest, PauseTimeOutDestroysTheManagersAtTheEndOfTheFrameAndBuildsAFreshSet) {
    ColdStart();
    ASSERT_TRUE(StepUntilScene(S::TITLE));
    // These three are expected to turn empty when the managers go. They are taken before the
    // time-out because Instance() gives null or a new object afterwards.
    engine::Ref<TibInitManager> oldInit = TibInitManager::Instance();
    engine::Ref<GlobalData> oldData = GlobalData::Instance();
    engine::Ref<engine::GameObject> oldLeague = LeagueManager::Instance()->gameObject();
    // Marks the old set with values that a new GlobalData does not have, so the later checks can
    // tell the two apart.
    oldData->IsTutorial = true;
    oldData->rematchCount = 2;
    PlayerPrefManager::SetIntForKey("decision_time_01", 20);
    PlayerPrefManager::SetBoolForKey("music_on", false);

    // Makes the time-out call from inside a frame, as a component's Update, so the test can look
    // at the managers between the call and the end of that frame.
    struct Caller : engine::Component {
        // The result is written through a pointer because the component destroys itself in the
        // same Update; the bool belongs to the test body and outlives it.
        bool* aliveAfterCall = nullptr;
        void Update() override {
            AppPauseManager::Instance()->AppPauseTimeOut();
            // Destruction waits for the end of the frame: the managers still answer here.
            *aliveAfterCall = TibInitManager::Instance() != nullptr && GlobalData::Instance() != nullptr;
            engine::Destroy(gameObject());
        }
    };
    bool aliveAfterCall = false;
    GameObject::Create("caller")->AddComponent<Caller>()->aliveAfterCall = &aliveAfterCall;
    // One frame covers the call, the check inside Update and the destruction at the end, so the
    // three Refs are already empty below.
    engine.Step();  // Start and Update: the time-out
    EXPECT_TRUE(aliveAfterCall);
    EXPECT_FALSE(oldInit);
    EXPECT_FALSE(oldData);
    EXPECT_FALSE(oldLeague);  // the template's objects went with the managers
    EXPECT_EQ(TibInitManager::Instance(), nullptr);

    engine.Step();  // INIT is built at the start of the next frame
    EXPECT_EQ(Active(), S::INIT);
    ASSERT_NE(TibInitManager::Instance(), nullptr);
    // Counts of one show that the old set is gone from the tree and that the new start-up made no
    // second copy, for both the root and an object from the template.
    EXPECT_EQ(CountObjectsNamed("TibInitManager"), 1);
    EXPECT_EQ(CountObjectsNamed("LeagueManager"), 1);
    GlobalData* fresh = GlobalData::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsTutorial);
    // The old object held 2 here, so 0 can only come from a new one.
    EXPECT_EQ(fresh->rematchCount, 0);
    // A cold start writes the defaults again: decision times back, the player's switch kept.
    EXPECT_EQ(PlayerPrefManager::GetIntForKey("decision_time_01"), 10);
    EXPECT_FALSE(PlayerPrefManager::GetBoolForKey("music_on"));
    EXPECT_TRUE(StepUntilScene(S::TITLE));
}

TEST_F(CoreTest, EverySceneLoadsByItsIndexAndTheLobbyHasItsOwnManager) {
    ColdStart();
    // LOBBY comes twice, so its manager has to appear, go away with the scene and appear again. It
    // must also come last, because the camera checks after the loop use the lobby's manager.
    for (S scene : {S::TITLE, S::LOBBY, S::GAMEPLAY, S::REPLAY, S::LOADING, S::LOBBY}) {
        SCOPED_TRACE(std::string(LevelManager::SceneName(scene)));
        LevelManager::LoadLevel(scene);
        // One frame is enough for each scene, as the load is carried out at the start of the frame
        // after the request.
        engine.Step();
        EXPECT_EQ(Active(), scene);
        EXPECT_EQ(LobbySceneManager::Instance() != nullptr, scene == S::LOBBY);
        EXPECT_NE(ScreenManager::Instance(), nullptr);
        EXPECT_NE(TibInitManager::Instance(), nullptr);
    }
    auto* lobby = LobbySceneManager::Instance();
    engine::GameObject* camera = lobby->_camera30.get();
    ASSERT_NE(camera, nullptr);
    lobby->ResetCamera(LobbySceneManager::CameraNo::CAMERA_NO_30);
    EXPECT_TRUE(camera->ActiveSelf());
    // With the reference cleared, ResetCamera has to cope with a missing camera. Nothing is
    // compared afterwards; the check is that the call returns.
    lobby->_camera50 = nullptr;
    lobby->ResetCamera(LobbySceneManager::CameraNo::CAMERA_NO_50);  // absent: nothing
}
