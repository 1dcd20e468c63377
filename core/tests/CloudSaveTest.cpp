#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "SessionFixture.h"
#include "core/CloudDataManager.h"
#include "core/GameContext.h"
#include "data/CloudInventory.h"
#include "data/LocalDataDisk.h"
#include "data/LocalInventory.h"
#include "engine/GameObject.h"
#include "engine/gui/Root.h"
#include "ui/PopupCommonAlert.h"
#include "ui/PopupManager.h"

namespace {

using namespace std::chrono_literals;

// A signed-in player whose first sign-in found an empty saved game (and so pushed the local state).
class CloudSaveTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        ColdStart();
        inventory = LocalInventory::Instance();
        cloud = inventory->gameObject()->GetComponent<CloudDataManager>();
        ASSERT_TRUE(cloud);
        // The start scene has no popup stack; the alerts need one.
        auto* uiRoot = engine::GameObject::Create("UI Root");
        uiRoot->AddComponent<gui::Root>();
        PopupManager::Create(uiRoot);
        GameContext::Instance()->SignIn();
        ASSERT_TRUE(RunUntil([] { return GameContext::Instance()->Logined(); }));
        ASSERT_TRUE(Idle());
    }

    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            engine.Step(1, 0.125);
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    bool Idle() {
        // Posted completions drained and no request running.
        return RunUntil([this] {
            return !cloud->IsSaving() && !cloud->IsLoading() && engine::MainThread::Pending() == 0;
        });
    }
    std::string Name() const { return "SaveData_g-1234"; }
    platform::SavedGameData Stored() {
        std::promise<platform::SavedGameData> read;
        games->ReadSavedGameAsync(Name(), [&read](auto r) { read.set_value(r.value); });
        return read.get_future().get();
    }
    // Writes a document into the saved game as another device would.
    void PutCloud(const std::string& bytes) {
        std::promise<platform::SavedGameMetadata> opened;
        games->OpenSavedGameAsync(Name(), [&opened](auto r) { opened.set_value(r.value); });
        std::promise<void> committed;
        games->CommitSavedGameAsync(opened.get_future().get(), std::chrono::milliseconds(1), "other device",
                                    bytes, [&committed](auto) { committed.set_value(); });
        committed.get_future().get();
    }
    std::string Document() const { return CloudInventory::Write(inventory->LocalDatas()); }
    static bool AlertOpen() {
        auto* popups = PopupManager::Instance();
        return popups && dynamic_cast<PopupCommonAlert*>(popups->GetTopMost());
    }

    LocalInventory* inventory = nullptr;
    CloudDataManager* cloud = nullptr;
};

TEST_F(CloudSaveTest, FirstSignInPushesTheLocalRecordsAsOneDocument) {
    const platform::SavedGameData stored = Stored();
    EXPECT_EQ(stored.bytes, Document());
    EXPECT_EQ(stored.bytes.rfind("{\"Card\":{", 0), 0u);
    const auto members = {"\"DeckInfo\":{", "\"Good\":{", "\"Price\":{", "\"Text\":{", "\"Ticket\":{"};
    std::size_t at = 0;
    for (const char* member : members) {
        const std::size_t found = stored.bytes.find(member, at);
        ASSERT_NE(found, std::string::npos) << member;
        at = found;
    }
    EXPECT_EQ(stored.metadata.description.rfind("Saved at ", 0), 0u);
}

TEST_F(CloudSaveTest, ACloudCopyReplacesTheLocalRecordsAndTheReplacedOnesAreKept) {
    const std::string before = Document();
    inventory->SetLocalData_GOOD("COIN", 777, true);
    std::string cloudCopy = Document();
    inventory->SetLocalData_GOOD("COIN", 300, true);
    inventory->SaveInventory(false);
    // A key from a newer version, and one shaped like a path, are left out; the rest applies.
    cloudCopy.insert(cloudCopy.find("\"Good\":{") + 8, "\"../../escape\":{\"freeValue\":1,\"paidValue\":0},");
    PutCloud(cloudCopy);
    inventory->LoadInventoryFromCloud();
    ASSERT_TRUE(Idle());
    EXPECT_EQ(inventory->GetDataInt("COIN"), 777);
    EXPECT_FALSE(std::filesystem::exists(folder / "escape.ldt"));
    std::string kept;
    ASSERT_TRUE(LocalDataIOManager::Disk().ReadFile(
        LocalDataIOManager::Folder() + CloudDataManager::kBackupFile, kept));
    EXPECT_EQ(kept, before);
    // The load saved the records without pushing them back.
    EXPECT_EQ(Stored().bytes, cloudCopy);
    // A later load of a copy equal to the local records leaves that backup alone.
    PutCloud(Document());
    inventory->LoadInventoryFromCloud();
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(LocalDataIOManager::Disk().ReadFile(
        LocalDataIOManager::Folder() + CloudDataManager::kBackupFile, kept));
    EXPECT_EQ(kept, before);
}

TEST_F(CloudSaveTest, ADocumentThatCannotBeReadWholeChangesNothing) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"not JSON", "{\"Card\":{"},
        {"not an object", "[1,2]"},
        {"none of the maps", "{\"Other\":{}}"},
        {"a map that is no object", "{\"Good\":5}"},
        {"a record of the wrong kind", "{\"Text\":{\"COIN\":{\"value\":\"x\"}}}"},
        {"a record with a bad value",
         "{\"Good\":{\"GEM\":{\"freeValue\":99},\"COIN\":{\"freeValue\":\"many\"}}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Document();
        PutCloud(c.bytes);
        inventory->LoadInventoryFromCloud();
        ASSERT_TRUE(Idle());
        EXPECT_EQ(Document(), before);
        EXPECT_TRUE(AlertOpen());
        PopupManager::Instance()->RemoveAll();
        engine.Step(1, 0.125);
    }
}

TEST_F(CloudSaveTest, RequestsWhileBusyAreDroppedAndFailuresFreeTheNextOne) {
    PutCloud(Document());
    inventory->LoadInventoryFromCloud();
    ASSERT_TRUE(cloud->IsLoading());
    inventory->SetLocalData_GOOD("COIN", 555, true);
    inventory->SaveInventory(true);  // dropped: the load runs
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Stored().metadata.description, "other device");

    games->fault = [](const std::string& op) -> std::optional<std::string> {
        if (op == "CommitSavedGame") return std::string("offline");
        return std::nullopt;
    };
    inventory->SavedInventoryToCloud();
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(AlertOpen());
    games->fault = nullptr;
    inventory->SavedInventoryToCloud();
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Stored().bytes, Document());
}

TEST_F(CloudSaveTest, ASaveOutranksOneMadeLateOnAnEarlierDay) {
    // The service keeps the longest played time: a save made now must outrank any made before it,
    // even one made at 23:59 of an earlier day.
    inventory->SetLocalData_GOOD("COIN", 1234, true);
    inventory->SaveInventory(true);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Stored().bytes, Document());
    EXPECT_GT(Stored().metadata.playedTime, std::chrono::milliseconds(std::chrono::hours(24)));
}

// The previous account's records must not land on the fresh defaults of a sign-out.
TEST_F(CloudSaveTest, ALoadStillUnderWayAtSignOutChangesNothing) {
    inventory->SetLocalData_GOOD("COIN", 777, true);
    PutCloud(Document());
    inventory->SetLocalData_GOOD("COIN", 500, true);
    inventory->SaveInventory(false);
    // The read is held on the service's worker until the player has signed out.
    std::promise<void> readAsked, release;
    auto asked = readAsked.get_future();
    auto released = release.get_future().share();
    games->fault = [&readAsked, released](const std::string& operation) -> std::optional<std::string> {
        if (operation == "ReadSavedGame") {
            readAsked.set_value();
            released.wait();
        }
        return std::nullopt;
    };
    inventory->LoadInventoryFromCloud();
    ASSERT_TRUE(StepsUntil([&] { return asked.wait_for(0s) == std::future_status::ready; }));
    ASSERT_TRUE(cloud->IsLoading());
    // The options page's sign-out, while the read is still under way.
    GameContext::Instance()->SignOut();
    inventory->ResetData();
    release.set_value();
    ASSERT_TRUE(CompletionArrives());
    games->fault = nullptr;
    ASSERT_TRUE(Idle());
    EXPECT_EQ(inventory->GetDataInt("COIN"), 300);
    auto saved = LocalDataIOManager::Load("COIN");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ToJson()["freeValue"], 300);
    EXPECT_FALSE(std::filesystem::exists(LocalDataIOManager::Folder() + CloudDataManager::kBackupFile));

    // Signing in again brings the account's copy back.
    GameContext::Instance()->SignIn();
    ASSERT_TRUE(RunUntil([] { return GameContext::Instance()->Logined(); }));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(inventory->GetDataInt("COIN"), 777);
}

TEST_F(CloudSaveTest, SignedOutRequestsAreDroppedSilently) {
    GameContext::Instance()->SignOut();
    inventory->SetLocalData_GOOD("COIN", 42, true);
    inventory->SaveInventory(true);
    inventory->LoadInventoryFromCloud();
    EXPECT_FALSE(cloud->IsSaving());
    EXPECT_FALSE(cloud->IsLoading());
}

}  // namespace
