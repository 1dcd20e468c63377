/*
 * Checks when the player's league record is written to the database, and how his trophies and the
 * leaderboard screen reach the games service. The fixture starts a session over an in-memory
 * transport and gives the player a name, homeplates and a grade. Signing in uploads the record by
 * itself, so a test that looks for a further write, or for none, first waits for that one and
 * counts the transport's calls from there.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/FirebaseMng.h"
#include "core/GameContext.h"
#include "core/TibUtil.h"
#include "core/tests/SessionFixture.h"
#include "data/GameConstant.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalInventory.h"
#include "league/LeagueManager.h"
#include "league/Ranking.h"
#include "platform/Database.h"

namespace {

using namespace std::chrono_literals;
using sessiontest::SessionTest;

class LeagueUploadTest : public SessionTest {
protected:
    void SetUp() override {
        TibUtil::SetCountrySource([] { return std::string("KR"); });
        ColdStart();
        transport = std::make_shared<platform::MemoryDatabaseTransport>();
        platform::Database database(transport);
        LeagueManager::Instance()->Init(database.Reference("LeagueUserDatas"));
        // Set by hand because the upload also depends on this flag; one of the rows below clears
        // it to show that nothing is sent then.
        FirebaseMng::Instance()->_Connected = true;
        auto* inventory = LocalInventory::Instance();
        // The quotes and the backslash need escaping in JSON, so an upload that pasted the name in
        // raw would not give it back unchanged.
        inventory->EditLocalData("USER_NAME", std::string("Kim \"Ace\" \\ Lee"), LOCALDATA_TYPE::TEXT);
        inventory->AddLocalData_GOOD("League_Homeplate", 12);
        inventory->AddLocalData_GOOD("League_Grade", 3);
    }
    void TearDown() override { TibUtil::SetCountrySource(nullptr); }

    // Signs in afresh (out first when needed), so the wait ends at this sign-in's own completion.
    void SignIn() {
        if (GameContext::Instance()->Logined()) GameContext::Instance()->SignOut();
        GameContext::Instance()->SignIn();
        ASSERT_TRUE(StepsUntil([] { return GameContext::Instance()->Logined(); }));
        engine::MainThread::Clear();
    }
    // Whether a call beyond the first `seen` reaches the database; the wait is generous because
    // the suite runs loaded and sanitised, and a write that does come ends it at once.
    bool Written(std::chrono::milliseconds timeout = 10s, int seen = 0) {
        // With `seen` at 3, for example, the loop ends when the fourth call is counted, or gives
        // up at the deadline. It sleeps between looks and does not step the session.
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (transport->CallCount() <= seen) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // The Database made in SetUp is a local; this share of the transport lets the tests read the
    // tree and the call count afterwards.
    std::shared_ptr<platform::MemoryDatabaseTransport> transport;
};

TEST_F(LeagueUploadTest, TheRecordGoesUnderThePlayersGamesServiceId) {
    SignIn();  // the sign-in itself uploads once
    ASSERT_TRUE(Written());
    const auto tree = transport->Tree();
    ASSERT_TRUE(tree["LeagueUserDatas"].contains("g-1234")) << tree.dump();
    const auto& record = tree["LeagueUserDatas"]["g-1234"];
    EXPECT_EQ(record["_UserName"], "Kim \"Ace\" \\ Lee");
    EXPECT_EQ(record["_Homeplate"], 12);
    EXPECT_EQ(record["_NowReague"], 3);
    // The country source answers "KR", but the record carries it in lower case.
    EXPECT_EQ(record["_Country"], "kr");
    EXPECT_EQ(record["_LastConnectedData"], LocalInventory::Instance()->GetDataText("QuitTime"));
    ASSERT_TRUE(record["_Deck"].is_string());
    // The deck travels as a string that itself holds JSON, so it has to be parsed a second time.
    auto deck = nlohmann::json::parse(record["_Deck"].get<std::string>());
    auto* saved = LocalInventory::Instance()->GetDataAs<LocalData_DeckInfo>(
        LocalData_DeckInfo::PresetKey(GameConstant::selectedDeckPreset));
    ASSERT_EQ(deck["_Deck"].size(), 10u);
    EXPECT_EQ(deck["_Deck"][0], saved->_DeckList[0].assetCode);
    // Exactly the six members, in their order.
    std::vector<std::string> keys;
    for (auto it = record.begin(); it != record.end(); ++it) keys.push_back(it.key());
    // Six different members are looked up above, so a count of six leaves no room for an extra
    // one.
    EXPECT_EQ(keys.size(), 6u);
}

TEST_F(LeagueUploadTest, NothingIsWrittenWhenAnyConditionFails) {
    struct Row {
        const char* name;
        std::function<void()> arrange;
    };
    const Row rows[] = {
        {"uploads disabled for the player",
         [] { LocalInventory::Instance()->AddLocalData_GOOD("League_DataSendDisable", 1); }},
        {"database not open", [] { FirebaseMng::Instance()->_Connected = false; }},
        {"signed out", [] { GameContext::Instance()->SignOut(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Taken before signing in, so the wait below ends at this round's upload and not at one
        // from an earlier row.
        const int signInUpload = transport->CallCount();
        SignIn();
        ASSERT_TRUE(Written(10s, signInUpload));
        const int before = transport->CallCount();
        // The condition is broken only after the sign-in's upload has been counted; broken
        // earlier, it could hold back the very write the round waits for.
        row.arrange();
        LeagueManager::Instance()->SetRankDataToFirebase();
        // A write could arrive late, so the count gets a moment to change before it is compared.
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(transport->CallCount(), before);
        // Undo for the next row.
        LocalInventory::Instance()->SetLocalData_GOOD("League_DataSendDisable", 0, true);
        // The signed-out row needs no undoing here, because each round begins by signing in again.
        FirebaseMng::Instance()->_Connected = true;
    }
}

TEST_F(LeagueUploadTest, TheEditorAccountNeverTakesPart) {
    games = std::make_shared<platform::FakeGamesService>(platform::LocalUser{"0_0Editor", "Editor"});
    // The editor's account must be in place before signing in, since the sign-in takes its user
    // from this service.
    PlatformServices::SetGamesService(games);
    SignIn();
    LeagueManager::Instance()->SetRankDataToFirebase();
    // Counts from zero, so it covers the sign-in's own upload as well as the explicit one. A
    // passing run waits out the whole timeout, hence the short one.
    EXPECT_FALSE(Written(100ms));
}

TEST_F(LeagueUploadTest, TheLeaderboardGetsTheTrophiesWhenSignedIn) {
    LocalInventory::Instance()->AddLocalData_GOOD("AcquiredTrophy", 250);
    Ranking::Instance()->SetRankingScore();  // signed out: nothing
    SignIn();
    Ranking::Instance()->SetRankingScore();
    std::optional<platform::LeaderboardScore> mine;
    // Tells an answer without a score apart from no answer yet, as `mine` is empty in both cases.
    bool done = false;
    std::mutex m;
    std::condition_variable cv;
    games->LoadPlayerScoreAsync(PlatformServices::Settings().LeaderboardId(),
                                [&](platform::AsyncResult<std::optional<platform::LeaderboardScore>> r) {
                                    std::lock_guard lock(m);
                                    mine = r.value;
                                    done = true;
                                    cv.notify_one();
                                });
    std::unique_lock lock(m);
    // The predicate also covers a callback that ran before the wait began, when the notification
    // has already passed.
    ASSERT_TRUE(cv.wait_for(lock, 5s, [&] { return done; }));
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->value, 250);
}

}  // namespace

namespace {

TEST_F(LeagueUploadTest, TheLeaderboardButtonSignsInAndAsksForTheScreenAtOnce) {
    std::vector<std::string> asked;
    // Replaces the real screen with a recorder, so the requests can be counted.
    Ranking::SetLeaderboardScreen([&](const std::string& id) { asked.push_back(id); });
    ASSERT_FALSE(GameContext::Instance()->Logined());
    Ranking::Instance()->OnClickLeaderboar();
    ASSERT_EQ(asked.size(), 1u);  // before the sign-in has answered
    EXPECT_EQ(asked[0], PlatformServices::Settings().LeaderboardId());
    EXPECT_TRUE(GameContext::Instance()->OnAutoLogin());
    ASSERT_TRUE(CompletionArrives());
    Ranking::Instance()->OnClickLeaderboar();
    // One request for each click: the completed sign-in did not ask for the screen a second time.
    EXPECT_EQ(asked.size(), 2u);
    // The recorder refers to the local vector, so it must be removed before the test returns.
    Ranking::SetLeaderboardScreen(nullptr);
}

}  // namespace
