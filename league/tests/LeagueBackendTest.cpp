/*
 * Seeds competitors on a local backend server, sends the player's record up through the league
 * manager, and starts a league from what is there. Uploads and reads finish later than the calls
 * that begin them, so the test steps the session until the server's tree or the local inventory
 * shows the result, and only then goes on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "core/FirebaseMng.h"
#include "core/GameContext.h"
#include "core/PlatformServices.h"
#include "core/TibUtil.h"
#include "core/tests/SessionFixture.h"
#include "data/LocalInventory.h"
#include "league/LeagueManager.h"
#include "league/tests/BackendSessionTest.h"
#include "platform/Database.h"
#include "server/backend/BackendServer.h"
#include "ui/PopupManager.h"

namespace {

using namespace std::chrono_literals;

// The league against the local backend: the player uploads only his own record and reads
// everyone's, as its access rules allow.
class LeagueBackendTest : public leaguetest::BackendSessionTest {
public:
    void SetUp() override {
        TibUtil::SetCountrySource([] { return std::string("KR"); });
        BackendSessionTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lines below would use a session that was never set up.
        if (HasFatalFailure()) return;
        auto games = PlatformServices::GamesService();
        id = games->User()->id;
        database = std::make_unique<platform::Database>(services->BaseUrl(), games->Token());
        LeagueManager::Instance()->Init(database->Reference("LeagueUserDatas"));
        FirebaseMng::Instance()->_Connected = true;
    }
    void TearDown() override {
        TibUtil::SetCountrySource(nullptr);
        BackendSessionTest::TearDown();
    }
    std::unique_ptr<platform::Database> database;
    std::string id;
};

TEST_F(LeagueBackendTest, TheRecordGoesUpAndANewLeagueFindsItsCompetitors) {
    auto& tree = services->Database();
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(tree.Set({"LeagueUserDatas", "u" + std::to_string(i)},
                             nlohmann::json::parse(LeagueUserData("T", 5, "", 0, "kr", "").ToJson())));
    LocalInventory::Instance()->AddLocalData_GOOD("League_Homeplate", 7);
    LeagueManager::Instance()->SetRankDataToFirebase();
    // Waiting on the server's own tree proves the upload arrived before the league starts.
    ASSERT_TRUE(StepsUntil([&] { return tree.Get({"LeagueUserDatas", id, "_Homeplate"}) == 7; }));

    LeagueManager::Instance()->LeagueStart();
    ASSERT_TRUE(StepsUntil([&] { return LocalInventory::Instance()->GetDataInt("League_Status") == 1; }));
    for (int i = 0; i < 9; ++i) {
        const std::string slot =
            LocalInventory::Instance()->GetDataText("League_CompetitorId_" + std::to_string(i));
        // An empty slot fails here too, because index 0 of an empty string reads as the
        // terminating null.
        EXPECT_EQ(slot[0], 'u') << slot;
    }

    // Another player's record is not his to write.
    std::promise<bool> refused;
    database->Reference("LeagueUserDatas/u1")
        .SetRawJsonValueAsync(R"({"_Homeplate":999999})",
                              [&](platform::AsyncResult<void> r) { refused.set_value(r.IsFaulted()); });
    // Waits without stepping the session; the promise, captured by reference, stays alive until
    // the callback has answered.
    EXPECT_TRUE(refused.get_future().get());
    EXPECT_EQ(tree.Get({"LeagueUserDatas", "u1", "_Homeplate"}), 5);
}

}  // namespace
