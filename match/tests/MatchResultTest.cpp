// The end of a match: the settlement of trophies and coins, the game-over popup's rewards and its
// rematch negotiation, on the client started headless and the match scene loaded.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Advertisements.h"
#include "core/GameContext.h"
#include "core/GlobalData.h"
#include "core/PlayerPrefManager.h"
#include "core/TibUtil.h"
#include "data/GameConstant.h"
#include "data/LocalInventory.h"
#include "engine/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/Widget.h"
#include "lobby/rewards/PopupHobbyBoxes.h"
#include "lobby/shell/LobbyHooks.h"
#include "lobby/shell/RandomPopupManager.h"
#include "match/live/GameFinishResult.h"
#include "match/live/GamePlayManager.h"
#include "match/net/SCMatchSucess.h"
#include "match/online/GameLiftManager.h"
#include "match/popups/PopupGameOver.h"
#include "match/popups/PopupImpossibleRematch.h"
#include "match/replay/ReplayTotalData.h"
#include "match/tests/MatchTestFixture.h"
#include "platform/Ads.h"
#include "ui/PopupManager.h"
#include "ui/TibSwitch.h"

namespace {

using match::net::SCMatchSucess;
using match::net::SCPlayResult;
using match::net::TeamType;
using match::net::WinLoseDraw;
using MatchType = GameLiftManager::MatchType;
using Status = PopupGameOver::RematchStatus;

class MatchResultTest : public matchtest::MatchTest {
protected:
    void SetUp() override {
        ads = std::make_shared<platform::ScriptedAds>();
        ads->Initialize();
        Advertisements::SetService(ads);
        StartInLobby();
        // The way back on its own; the lobby's hobby box before it is the lobby's to test.
        PopupGameOver::SetHobbyBoxOffer(nullptr);
        ASSERT_TRUE(GoTo(LevelManager::SCENE::GAMEPLAY));
        match = GamePlayManager::Instance();
        ASSERT_NE(match, nullptr);
        inventory = LocalInventory::Instance();
        GameConstant::selectedStadium = 0;
        SetSide(TeamType::HOME);
    }
    void TearDown() override {
        RandomPopupManager::SetRandom(nullptr);
        Advertisements::SetService(nullptr);
        GameConstant::selectedStadium = 0;
        GameContext::Instance()->SetMatchType(MatchType::NORMAL);
    }

    void SetSide(TeamType side) {
        auto success = std::make_shared<SCMatchSucess>();
        success->HomeAway = side;
        success->MyTeamName = "Mine";
        success->OpponentTeamName = "Theirs";
        GlobalData::Instance()->SetMatchSuccess(success);
    }
    void SetGood(const char* key, int value) {
        inventory->SetLocalData_GOOD(key, value, true);
        inventory->SetLocalData_GOOD(key, 0, false);
    }
    // The final result as the match screen hands it to the popup.
    PopupGameOver* Finish(WinLoseDraw outcome, int home, int away, GameFinishResult result) {
        SCPlayResult last;
        last.IsGameEnd = true;
        last.GameResult = outcome;
        last.HomeScore = home;
        last.AwayScore = away;
        match->SetPlayResultMsg(last);
        return PopupGameOver::Create(std::move(result), false, false, true, false);
    }
    static bool Enabled(const engine::Ref<gui::Button>& b) { return b->IsEnabled(); }
    // Every saved-data file with its bytes.
    std::map<std::string, std::string> SavedFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "LocalData")) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            files[entry.path().filename().string()] = bytes.str();
        }
        return files;
    }

    std::shared_ptr<platform::ScriptedAds> ads;
    GamePlayManager* match = nullptr;
    LocalInventory* inventory = nullptr;
};

TEST_F(MatchResultTest, TrophiesMoveByTheStadiumRowAndNeverBelowZero) {
    struct Case {
        const char* name;
        int stadium;
        MatchType type;
        WinLoseDraw outcome;
        int trophiesBefore;
        bool doubleAd;
        int trophiesAfter;
        int reward;  // -1: no rewards at all
    };
    // Rows: stadium 0 wins 10, loses 5, rewards 50; stadium 2 wins 20, loses 10, rewards 250;
    // stadium 4 wins 30, loses 15, rewards 800.
    const Case cases[] = {
        {"win", 0, MatchType::BOT, WinLoseDraw::WIN, 7, false, 17, 50},
        {"lose below zero", 2, MatchType::NORMAL, WinLoseDraw::LOSE, 3, false, 0, 250},
        {"lose", 2, MatchType::NORMAL, WinLoseDraw::LOSE, 30, false, 20, 250},
        {"draw", 0, MatchType::NORMAL, WinLoseDraw::DRAW, 7, false, 7, 50},
        {"doubled by the ad", 0, MatchType::NORMAL, WinLoseDraw::WIN, 0, true, 10, 100},
        {"personal stadium", 5, MatchType::NORMAL, WinLoseDraw::WIN, 0, false, 30, 800},
        {"friend match", 0, MatchType::FRIEND, WinLoseDraw::WIN, 7, true, 7, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameConstant::selectedStadium = c.stadium;
        GameContext::Instance()->SetMatchType(c.type);
        SetGood("Trophy", c.trophiesBefore);
        SetGood("AcquiredTrophy", c.trophiesBefore);
        PlayerPrefManager::SetBoolForKey(PlayerPrefManager::CHECK_REWARD_DOUBLE_ADS, c.doubleAd);
        GameFinishResult result(c.outcome);
        EXPECT_EQ(inventory->GetDataInt("Trophy"), c.trophiesAfter);
        EXPECT_EQ(inventory->GetDataInt("AcquiredTrophy"), c.trophiesAfter);
        EXPECT_EQ(result.currTotalTrophy, c.type == MatchType::FRIEND ? 0 : c.trophiesAfter);
        EXPECT_EQ(result.rewards.has_value(), c.reward >= 0);
        EXPECT_EQ(result.GetAPRewardCnt(), std::max(c.reward, 0));
        // The doubling is used up by a ranked match only.
        EXPECT_EQ(PlayerPrefManager::GetBoolForKey(PlayerPrefManager::CHECK_REWARD_DOUBLE_ADS),
                  c.doubleAd && c.type == MatchType::FRIEND);
    }
    EXPECT_EQ(GameFinishResult().GetAPRewardCnt(), 0);
}

TEST_F(MatchResultTest, ThePopupGrantsCoinsAndHomeplatesByTheResult) {
    struct Case {
        const char* name;
        WinLoseDraw outcome;
        TeamType side;
        MatchType type;
        int coinsGranted;
        const char* counter;
        int homeplates;  // pending after the match
        bool rematchOffered;
    };
    // Home 3 : away 5 runs, a coin reward of 75 in every case.
    const Case cases[] = {
        {"win", WinLoseDraw::WIN, TeamType::AWAY, MatchType::NORMAL, 75, "WIN_COUNT", 5, true},
        {"draw: half, rounded down", WinLoseDraw::DRAW, TeamType::HOME, MatchType::NORMAL, 37, "DRAW_COUNT",
         3, true},
        {"lose", WinLoseDraw::LOSE, TeamType::HOME, MatchType::BOT, 0, "LOSE_COUNT", 3, true},
        {"friend", WinLoseDraw::WIN, TeamType::HOME, MatchType::FRIEND, 0, "WIN_COUNT", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetSide(c.side);
        GameContext::Instance()->SetMatchType(c.type);
        GlobalData::Instance()->NewHomeplateCount = 0;
        SetGood("COIN", 100);
        const int counterBefore = inventory->GetDataInt(c.counter);
        GameFinishResult result;
        if (c.type != MatchType::FRIEND)
            result.rewards = std::vector<ExchangeResult>{ExchangeResult(GameConstant::coinAssetCode, 75)};
        auto* popup = Finish(c.outcome, 3, 5, result);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(inventory->GetDataInt("COIN"), 100 + c.coinsGranted);
        EXPECT_EQ(inventory->GetDataInt(c.counter), counterBefore + 1);
        EXPECT_EQ(popup->GetHomeplateCount(), c.homeplates);
        EXPECT_EQ(GlobalData::Instance()->NewHomeplateCount, c.homeplates);
        if (c.coinsGranted > 0) {
            EXPECT_EQ(popup->_switchReward->GetCase(), "COIN");
            EXPECT_EQ(popup->_lbRewardAp->Text(), "+" + std::to_string(c.coinsGranted));
        } else if (c.type != MatchType::FRIEND) {
            EXPECT_EQ(popup->_switchReward->GetCase(), "");
        }
        EXPECT_EQ(Enabled(popup->_btnRematch), c.rematchOffered);
        EXPECT_EQ(Enabled(popup->_btnHomeplateAd), c.rematchOffered);
        // What a player sees: a button that takes no tap is drawn in its disabled shade.
        engine.Step(10, 0.05);
        for (auto* b : {popup->_btnRematch.get(), popup->_btnHomeplateAd.get()})
            EXPECT_EQ(b->GetComponent<gui::Widget>()->GetColor(),
                      c.rematchOffered ? b->DefaultColor() : b->DefaultColor() * b->disabledColor)
                << b->gameObject()->Name();
        EXPECT_EQ(popup->_lbTeamHome->Text(), c.side == TeamType::HOME ? "Mine" : "Theirs");
        EXPECT_EQ(analytics.back().tag, "playball_end");
    }
}

// The rematch negotiation: each row a sequence of events from a fresh popup.
TEST_F(MatchResultTest, RematchStates) {
    struct Case {
        const char* name;
        std::vector<std::string> events;
        Status status;
        bool rematchEnabled;
        bool okEnabled;
        bool noticeShown;
    };
    const Case cases[] = {
        {"ask", {"click"}, Status::NONE, false, true, true},
        {"asked, accept", {"request", "click"}, Status::SEND, false, false, true},
        {"asked, ignored after the ad", {"ad", "request"}, Status::NONE, false, true, false},
        {"accepted", {"click", "accept"}, Status::SUCCESS, false, false, true},
        {"opponent left", {"request", "fail"}, Status::FAIL, false, true, true},
        {"no answer", {"click", "wait"}, Status::TIMEOUT, false, true, true},
        {"both ask at once", {"click", "request"}, Status::NONE, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalData::Instance()->rematchCount = 0;
        auto* popup = Finish(WinLoseDraw::WIN, 1, 0, GameFinishResult());
        ASSERT_NE(popup, nullptr);
        for (const auto& e : c.events) {
            if (e == "click") popup->OnClickRematch();
            if (e == "request") match->OnRematchRequest();
            if (e == "accept") match->OnRematchAccept();
            if (e == "fail") match->OnRematchFail();
            if (e == "ad") popup->OnClickHomeplateAd();
            if (e == "wait") Seconds(PopupGameOver::kRematchSeconds + 0.5);
        }
        EXPECT_EQ(popup->Status(), c.status);
        EXPECT_EQ(Enabled(popup->_btnRematch), c.rematchEnabled);
        EXPECT_EQ(Enabled(popup->_btnClose), c.okEnabled);
        EXPECT_EQ(popup->_goRematchNoti->ActiveSelf(), c.noticeShown);
    }
}

TEST_F(MatchResultTest, RematchLimitsAndCost) {
    GlobalData::Instance()->rematchCount = 2;
    auto* popup = Finish(WinLoseDraw::LOSE, 0, 1, GameFinishResult());
    EXPECT_FALSE(Enabled(popup->_btnRematch)) << "at most two rematches in a row";

    GlobalData::Instance()->rematchCount = 0;
    GlobalData::Instance()->SetCurrentCost(500);
    SetGood("COIN", 20);
    popup = Finish(WinLoseDraw::LOSE, 0, 1, GameFinishResult());
    popup->OnClickRematch();
    auto* top = dynamic_cast<PopupImpossibleRematch*>(PopupManager::Instance()->GetTopMost());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->_lbCost->Text(), "500");
    EXPECT_EQ(top->_lbAP->Text(), "20");
    EXPECT_EQ(popup->Status(), Status::NONE);
    GlobalData::Instance()->SetCurrentCost(0);
}

// A rematch message with another popup on top of the game-over popup changes nothing.
TEST_F(MatchResultTest, RematchMessagesReachOnlyATopMostGameOverPopup) {
    auto* popup = Finish(WinLoseDraw::WIN, 1, 0, GameFinishResult());
    PopupCommonAlert::Create("DISCONNECT_RESTART", nullptr, true, true);
    match->OnRematchRequest();
    EXPECT_EQ(popup->Status(), Status::NONE);
    EXPECT_FALSE(popup->_goRematchNoti->ActiveSelf());
}

// While a full-screen ad plays the back key does nothing: it would reach the popup under the ad,
// and the game-over popup would leave for the lobby mid-ad. The ad's close clears the playing mark
// (which switches the pause rule off) even when the popup that asked is gone by then.
TEST_F(MatchResultTest, AnAdTakesNoBackKeyAndItsCloseAlwaysClearsThePlayingMark) {
    struct Case {
        const char* name;
        bool homeplateVideo;  // else the interstitial after OK
    };
    for (const Case& c : {Case{"homeplate video", true}, Case{"interstitial", false}}) {
        SCOPED_TRACE(c.name);
        if (LevelManager::ActiveScene() != LevelManager::SCENE::GAMEPLAY) {
            ASSERT_TRUE(GoTo(LevelManager::SCENE::GAMEPLAY));
        }
        match = GamePlayManager::Instance();
        auto* popup = Finish(WinLoseDraw::WIN, 2, 0, GameFinishResult());
        popup->OnClickNext();  // the back key now means OK
        if (c.homeplateVideo)
            popup->OnClickHomeplateAd();
        else
            popup->OnClickOk();
        ASSERT_TRUE(GlobalData::Instance()->IsNowPlayingAd);
        const std::size_t shown = ads->Shown().size();
        TibUtil::Instance()->KeyBackClicked();
        Seconds(0.5);
        EXPECT_EQ(LevelManager::ActiveScene(), LevelManager::SCENE::GAMEPLAY);
        EXPECT_FALSE(popup->IsSync());
        EXPECT_EQ(ads->Shown().size(), shown);

        ASSERT_TRUE(GoTo(LevelManager::SCENE::LOBBY));  // the popup goes with its scene
        EXPECT_EQ(ads->Deliver(), 1);
        EXPECT_FALSE(GlobalData::Instance()->IsNowPlayingAd);
    }
}

// Watching a replay changes none of the player's saved data: its OK draws no hobby box (the draw
// itself counts and saves) and the way back saves nothing.
TEST_F(MatchResultTest, AReplaysGameOverLeavesTheSavedDataAsItWas) {
    ConnectLobbyHooks();                              // the lobby's own hobby-box offer
    RandomPopupManager::SetRandom([] { return 0; });  // any draw would open the box
    SetGood(RandomPopupManager::HobbyBoxAppearanceOverlayCount, 0);
    SetGood(RandomPopupManager::HobbyBoxFailCount, 0);
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::SHOW_HOMEPLATE_DOUBLE_ADS, 1);
    inventory->SaveInventory(false);
    GlobalData::Instance()->SetReplayTotalData(std::make_shared<ReplayTotalData>());
    ASSERT_TRUE(GoTo(LevelManager::SCENE::REPLAY));
    ASSERT_EQ(GamePlayManager::Instance()->PlayType(), GamePlayManager::PLAY_TYPE::REPLAY);
    const auto before = SavedFiles();

    auto* popup = PopupGameOver::Create(GameFinishResult(), false, false, true, false);
    ASSERT_NE(popup, nullptr);
    // No rematch and no ad for a replay, and they look it.
    engine.Step(10, 0.05);
    for (auto* b : {popup->_btnRematch.get(), popup->_btnHomeplateAd.get()}) {
        EXPECT_FALSE(b->IsEnabled()) << b->gameObject()->Name();
        EXPECT_EQ(b->GetComponent<gui::Widget>()->GetColor(), b->DefaultColor() * b->disabledColor)
            << b->gameObject()->Name();
    }
    popup->OnClickNext();  // a replay goes straight to OK
    EXPECT_EQ(dynamic_cast<PopupHobbyBoxes*>(PopupManager::Instance()->GetTopMost()), nullptr);
    EXPECT_EQ(ads->Deliver(), 1) << "the interstitial, then the way back";
    EXPECT_TRUE(popup->IsSync());
    EXPECT_EQ(inventory->GetDataInt(RandomPopupManager::HobbyBoxAppearanceOverlayCount), 0);
    EXPECT_EQ(inventory->GetDataInt(RandomPopupManager::HobbyBoxFailCount), 0);
    EXPECT_EQ(PlayerPrefManager::GetIntForKey(PlayerPrefManager::SHOW_HOMEPLATE_DOUBLE_ADS), 1)
        << "the live match's mark is not the replay's";
    EXPECT_EQ(SavedFiles(), before);
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::SHOW_HOMEPLATE_DOUBLE_ADS, 0);
}

TEST_F(MatchResultTest, TheHomeplateBonusIsAtLeastOneAndLeadsBackToTheLobbyOnce) {
    GlobalData::Instance()->NewHomeplateCount = 0;
    auto* popup = Finish(WinLoseDraw::LOSE, 0, 2, GameFinishResult());
    EXPECT_EQ(popup->GetHomeplateCount(), 0);
    popup->AfterViewHomeplateRewardAd(false);
    EXPECT_TRUE(Enabled(popup->_btnHomeplateAd));
    EXPECT_EQ(GlobalData::Instance()->NewHomeplateCount, 0);
    popup->AfterViewHomeplateRewardAd(true);
    EXPECT_EQ(GlobalData::Instance()->NewHomeplateCount, 1);
    EXPECT_EQ(popup->_lbAdHomeplate->Text(), "+1");
    // A bonus from the server as well adds nothing more.
    match::net::HomeplateAdReward reward;
    reward.cnt = 4;
    match->OnExtraHomeplateReward(reward);
    EXPECT_EQ(GlobalData::Instance()->NewHomeplateCount, 1);
    // A second later the way back runs by itself, skipping the interstitial.
    engine::Ref<PopupGameOver> ref(popup);
    Seconds(1.25);
    EXPECT_FALSE(ref) << "the match scene is left";
    EXPECT_EQ(LevelManager::ActiveScene(), LevelManager::SCENE::LOBBY);
    EXPECT_EQ(PlayerPrefManager::GetIntForKey(PlayerPrefManager::SHOW_HOMEPLATE_DOUBLE_ADS), 0);
    EXPECT_TRUE(ads->Shown().empty()) << "no interstitial";
}

// The hobby box replaces the popup rather than stacking on it: closing it a few frames later,
// with the game-over popup gone, still leads back to the lobby.
TEST_F(MatchResultTest, OkThroughTheHobbyBoxLeadsBackAfterThePopupIsGone) {
    std::function<void()> close;
    PopupGameOver::SetHobbyBoxOffer([&](std::function<void()> back) {
        close = std::move(back);
        PopupManager::Instance()->RemoveAll();
        return true;
    });
    auto* popup = Finish(WinLoseDraw::WIN, 1, 0, GameFinishResult());
    engine::Ref<PopupGameOver> ref(popup);
    popup->OnClickOk();
    ASSERT_TRUE(close);
    engine.Step(2, 0.125);
    ASSERT_FALSE(ref);
    close();
    for (int i = 0; i < 20 && LevelManager::ActiveScene() != LevelManager::SCENE::LOBBY; ++i)
        engine.Step(1, 0.125);
    EXPECT_EQ(LevelManager::ActiveScene(), LevelManager::SCENE::LOBBY);
    EXPECT_TRUE(ads->Shown().empty()) << "no interstitial after the box";
}

}  // namespace
