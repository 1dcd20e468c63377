/*
 * Drives the session object through its public calls: the player's id and name around sign-in and
 * sign-out, the run clock, the set of unused new cards and the post box. SetUp makes a cold start
 * for each test and takes the live GameContext from it. A sign-in finishes after the call returns,
 * so the tests wait with CompletionArrives before they look at its result. Setting games->fault
 * lets a test make a chosen service operation fail.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "SessionFixture.h"
#include "core/GameContext.h"
#include "core/GiftInfo.h"
#include "core/GlobalData.h"
#include "core/NoticeInfo.h"
#include "core/PlayerPrefManager.h"
#include "data/LocalData_TICKET.h"
#include "data/LocalInventory.h"
#include "engine/Time.h"
#include "match/net/SCMatchSucess.h"

namespace {

using sessiontest::SessionTest;
using namespace std::chrono_literals;

class GameContextTest : public SessionTest {
protected:
    void SetUp() override {
        ColdStart();
        context = GameContext::Instance();
        ASSERT_NE(context, nullptr);
    }
    static bool IsAnonymousId(const std::string& id) {
        // The form is "Anm-" and 8-4-4-4-12 hex digits in lower case; a capital digit or a
        // trailing character fails, since regex_match takes the whole string.
        static const std::regex form("^Anm-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
        return std::regex_match(id, form);
    }
    std::string SavedName() const { return LocalInventory::Instance()->GetDataText("USER_NAME"); }

    GameContext* context = nullptr;
};

TEST_F(GameContextTest, WithoutAutomaticSignInTheTitleKeepsAnAnonymousId) {
    PlayerPrefManager::SetBoolForKey(PlayerPrefManager::ON_AUTO_LOGIN, false);
    context->InitOnAutoLogin();
    EXPECT_TRUE(IsAnonymousId(context->UID())) << context->UID();
    // Absence can only be shown by a bounded wait: no completion within 200 ms is taken to mean
    // that no sign-in was started.
    EXPECT_FALSE(CompletionArrives(200ms));
    EXPECT_FALSE(games->IsAuthenticated());
    EXPECT_FALSE(context->Logined());
}

TEST_F(GameContextTest, WithAutomaticSignInTheTitleSignsIn) {
    PlayerPrefManager::SetBoolForKey(PlayerPrefManager::ON_AUTO_LOGIN, true);
    context->InitOnAutoLogin();
    // The anonymous id stands in until the completion replaces it with the account's id.
    EXPECT_TRUE(IsAnonymousId(context->UID()));
    ASSERT_TRUE(CompletionArrives());
    EXPECT_TRUE(context->Logined());
    EXPECT_EQ(context->UID(), "AOS-g-1234");
}

TEST_F(GameContextTest, SignInTurnsAutomaticSignInOnAndCallsBackAtOnceEvenWhenItFails) {
    // Only the operation "SignIn" gets an error; nullopt lets the others go through.
    games->fault = [](const std::string& operation) -> std::optional<std::string> {
        if (operation == "SignIn") return std::string("cancelled by the player");
        return std::nullopt;
    };
    PlayerPrefManager::SetBoolForKey(PlayerPrefManager::ON_AUTO_LOGIN, false);
    context->InitOnAutoLogin();
    // InitOnAutoLogin draws a new id at each call, so it is kept here to show that the failed
    // sign-in left it alone.
    const std::string anonymous = context->UID();
    bool redrawn = false;
    bool succeeded = false;
    context->SignIn([&] { redrawn = true; }, [&] { succeeded = true; });
    EXPECT_TRUE(redrawn) << "the callback does not wait for the outcome";
    EXPECT_TRUE(PlayerPrefManager::GetBoolForKey(PlayerPrefManager::ON_AUTO_LOGIN));
    ASSERT_TRUE(CompletionArrives());
    EXPECT_FALSE(context->Logined());
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(context->UID(), anonymous);
}

TEST_F(GameContextTest, ASuccessfulSignInNamesThePlayerAfterTheAccountOnce) {
    context->InitOnAutoLogin();
    bool sawSignedIn = false;
    // The state is sampled inside the callback, because a look after CompletionArrives could not
    // tell which of the two came first.
    context->SignIn({}, [&] { sawSignedIn = context->Logined() && context->UID() == "AOS-g-1234"; });
    ASSERT_TRUE(CompletionArrives());
    EXPECT_TRUE(sawSignedIn) << "the success callback runs once the session is set";
    EXPECT_EQ(SavedName(), "Ace Pitcher");
    auto* ticket = LocalInventory::Instance()->GetDataAs<LocalData_TICKET>("USER_NAME_FIRSTCHANGE");
    ASSERT_NE(ticket, nullptr);
    EXPECT_FALSE(ticket->UseableTicket());

    // The ticket is spent by now, so a name set afterwards must survive the next sign-in. If the
    // account's name were applied every time, "Ace Pitcher" would be back here.
    LocalInventory::Instance()->EditLocalData("USER_NAME", std::string("Home Team"), LOCALDATA_TYPE::TEXT);
    context->SignIn();
    ASSERT_TRUE(CompletionArrives());
    EXPECT_EQ(SavedName(), "Home Team");
}

TEST_F(GameContextTest, SignOutKeepsTheIdUntilTheNextTitleStart) {
    context->InitOnAutoLogin();
    context->SignIn();
    ASSERT_TRUE(CompletionArrives());
    // Set to 1 first, so that the zeros expected below show a reset by SignOut and not keys that
    // were never written.
    for (const char* key :
         {PlayerPrefManager::LEAGUE_USER_NAMES_LOCAL_SAVED, PlayerPrefManager::LEAGUE_COMPETITOR_LOCAL_SAVED,
          PlayerPrefManager::LEAGUE_GLOBALY_USER_DATA_LOCAL_SAVED})
        PlayerPrefManager::SetIntForKey(key, 1);

    context->SignOut();
    EXPECT_FALSE(context->Logined());
    EXPECT_FALSE(games->IsAuthenticated());
    EXPECT_FALSE(PlayerPrefManager::GetBoolForKey(PlayerPrefManager::ON_AUTO_LOGIN));
    for (const char* key :
         {PlayerPrefManager::LEAGUE_USER_NAMES_LOCAL_SAVED, PlayerPrefManager::LEAGUE_COMPETITOR_LOCAL_SAVED,
          PlayerPrefManager::LEAGUE_GLOBALY_USER_DATA_LOCAL_SAVED})
        EXPECT_EQ(PlayerPrefManager::GetIntForKey(key), 0) << key;
    EXPECT_EQ(context->UID(), "AOS-g-1234");

    context->InitOnAutoLogin();
    EXPECT_TRUE(IsAnonymousId(context->UID()));
    // Two title starts in a row, with no sign-in between them, must give two different ids.
    const std::string first = context->UID();
    context->InitOnAutoLogin();
    EXPECT_NE(context->UID(), first);
}

TEST_F(GameContextTest, TheRunClockKeepsTheFractionsAndFollowsScaledTime) {
    struct Row {
        const char* name;
        int frames;
        double step;
        float timeScale;
        std::int64_t expected;
    };
    // Two frames of 16.6 ms make 33.2, so 33 is expected, where cutting each frame to 16 would
    // give 32. At 60 fps a frame lasts about 16.67 ms; losing the fraction each time would leave
    // 60 * 16 = 960 and not 1000. The last row counts 4 * 125 ms twice over, which is 1000.
    const Row rows[] = {
        {"two frames of 16.6 ms", 2, 0.0166, 1.0f, 33},
        {"sixty frames at 60 fps make a second", 60, 1.0 / 60.0, 1.0f, 1000},
        {"a whole minute at 60 fps", 3600, 1.0 / 60.0, 1.0f, 60000},
        {"paused", 8, 0.125, 0.0f, 0},
        {"double speed", 4, 0.125, 2.0f, 1000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Time::SetTimeScale(row.timeScale);
        engine.Step(1, 0.0);
        // Each row counts from 0, so time added by earlier rows or by the empty frame above does
        // not enter the result.
        context->SetServerTime(0);
        engine.Step(row.frames, row.step);
        EXPECT_EQ(context->ServerTime(), row.expected);
    }
    // The scale is set by a static call and not on this test's engine, so it is put back to normal
    // speed.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(GameContextTest, TheMatchDeckLeavesTheUnusedNewCards) {
    context->AddUnusedNewCard("CARD_HIT");
    context->AddUnusedNewCard("CARD_CURVEBALL");
    auto success = std::make_shared<match::net::SCMatchSucess>();
    // One slot names a card in the set, one a card unknown to the tables and one nothing. The
    // first leaves the set; the other two must pass without harm to the remaining card.
    success->MyTacticCardDeck.resize(3);
    success->MyTacticCardDeck[0].Name = "CARD_HIT";
    success->MyTacticCardDeck[1].Name = "CARD_NOT_IN_ANY_TABLE";
    success->MyTacticCardDeck[2].Name = "";
    GlobalData::Instance()->SetMatchSuccess(success);
    context->UpdateUnusedNewCard();
    EXPECT_FALSE(context->IsUnusedNewCard("CARD_HIT"));
    EXPECT_TRUE(context->IsUnusedNewCard("CARD_CURVEBALL"));
    context->RemoveUnusedNewCard("CARD_CURVEBALL");
    // Removing a card that is already gone is allowed and changes nothing.
    context->RemoveUnusedNewCard("CARD_CURVEBALL");
    EXPECT_TRUE(context->UnusedNewCardSet().empty());
}

// The session keeps the web-API post box as records, newest first, read from an answer.
TEST_F(GameContextTest, ThePostBoxHoldsTheMailsAndGiftsOfTheLastAnswer) {
    EXPECT_TRUE(context->PostBoxInfo().listMessage.empty());
    // Of the four entries the null one is skipped. Mails and gifts are merged into one list and
    // sorted by recvDate downwards: 30, 20, 1.
    context->SetPostBoxInfo(nlohmann::json::parse(
        R"({"mails":[{"title":"old","recvDate":1},null,{"title":"new","recvDate":30,"mailId":4}],
        "gifts":[{"title":"mid","recvDate":20,"teamGiftId":9,"assetCnts":[{"assetCode":"GEM","cnt":5},{"assetCode":"GEM","cnt":7}]}]})"));
    const auto& list = context->PostBoxInfo().listMessage;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->title, "new");
    // The cast to a reference throws on a wrong type, so this also checks that a mail became a
    // NoticeInfo; the gift below is checked the same way.
    EXPECT_EQ(dynamic_cast<const NoticeInfo&>(*list[0]).mailId, 4);
    EXPECT_EQ(list[1]->title, "mid");
    EXPECT_EQ(dynamic_cast<const GiftInfo&>(*list[1]).teamGiftId, 9);
    EXPECT_EQ(list[2]->title, "old");
    EXPECT_EQ(list[1]->GetGiftAssetCnt("GEM"), 5);  // the first entry of a code counts
    EXPECT_EQ(list[1]->GetGiftAssetCnt("COIN"), 0);
    // A mail that came without assets answers 0, as does a code the gift does not hold.
    EXPECT_EQ(list[0]->GetGiftAssetCnt("GEM"), 0);

    // An answer with neither mails nor gifts empties the box; the former list is not kept.
    context->SetPostBoxInfo(nlohmann::json::parse(R"({"other":[]})"));
    EXPECT_TRUE(context->PostBoxInfo().listMessage.empty());
}

}  // namespace
