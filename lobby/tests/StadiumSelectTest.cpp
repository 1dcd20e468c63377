/*
 * Drives the stadium carousel of the home screen inside a started lobby and checks unlocking,
 * scrolling, the reward doubled by an ad, the choice of personal ground and the way into a match.
 * The fixture starts the lobby, then replaces the ad service and the match popup opener with
 * recorders. Tests write tickets, trophies, coins or saved flags straight into the stores, call
 * SetInfo where the slots have to pick them up, press a handler and read back switches, labels and
 * stores. The hooks and selections are static, so TearDown resets them for the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Advertisements.h"
#include "core/GlobalData.h"
#include "core/PlayerPrefManager.h"
#include "data/GameConstant.h"
#include "data/LocalData_TICKET.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/Texture.h"
#include "lobby/home/UIHome.h"
#include "lobby/rewards/RewardFlyIn.h"
#include "lobby/shell/UILobby.h"
#include "lobby/stadium/PersonalStadiumSlot.h"
#include "lobby/stadium/StadiumSelect.h"
#include "lobby/stadium/StadiumSlot.h"
#include "match/popups/LobbyMatchPopups.h"
#include "match/tests/MatchTestFixture.h"
#include "platform/Ads.h"
#include "ui/TibSwitch.h"

namespace {

// Rewarded ads that the test finishes by hand.
class FakeAds : public platform::AdsService {
public:
    // Answers all three readiness queries. The listener passed to SetRewardedReadyListener is
    // dropped, so a test that changes this must call SetInfo before the slots show it.
    bool ready = true;
    // Holds the callback of the latest ShowRewarded. Calling it with true plays an ad watched to
    // the end, with false one closed early; it is empty until an ad has been requested.
    std::function<void(bool)> pending;
    void Initialize() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsBannerShown() const override { return false; }
    bool CanShowAds() const override { return ready; }
    bool IsInterstitialReady() const override { return ready; }
    bool IsRewardedReady() const override { return ready; }
    void SetRewardedReadyListener(std::function<void(bool)>) override {}
    void ShowInterstitial(std::function<void()> closed) override { closed(); }
    void ShowRewarded(std::function<void(bool)> closed) override { pending = std::move(closed); }
};

struct MatchOpen {
    // Same order as the arguments of LobbyMatchPopups::openMatch, which the brace initialisers
    // below rely on.
    int cost, reward, image, stat;
};

class StadiumSelectTest : public matchtest::MatchTest {
protected:
    void SetUp() override {
        // Has to come first: UILobby::Instance() is read on the next line to find the home screen.
        StartInLobby();
        home = UILobby::Instance()->UIHome.get();
        ads = std::make_shared<FakeAds>();
        Advertisements::SetService(ads);
        // The lambda captures this fixture, so it must not outlive it; TearDown clears it.
        LobbyMatchPopups::openMatch = [this](int cost, int reward, int image, int stat) {
            opened.push_back({cost, reward, image, stat});
        };
    }
    void TearDown() override {
        LobbyMatchPopups::openMatch = nullptr;
        // A test may install a lambda here that refers to its own local variables, so it is
        // dropped before another test can call it.
        RewardFlyIn::fly = nullptr;
        Advertisements::SetService(nullptr);
        GameConstant::selectedStadium = 0;
        GameConstant::selectedStadium_Personal = 0;
    }
    StadiumSelect* Open() {
        home->SetStadiumSelectPopup();
        // The popup stays owned by the home screen; callers get a plain pointer to it.
        return home->_stadiumSelect.get();
    }
    // A stadium counts as open when its ticket count is 1 and as locked at 0. This changes the
    // stored ticket directly, so slots already on screen keep their old state until SetInfo runs.
    static void SetOpen(int index, bool open) {
        auto* t = LocalInventory::Instance()->GetDataAs<LocalData_TICKET>(StadiumSlotBase::TicketKey(index));
        t->nowTicketCount = open ? 1 : 0;
    }
    // Gives the buy state of the carousel slots in order, then that of the personal stadium. With
    // five slots the personal one lands at index 5, the same number its ticket uses.
    static std::vector<std::string> Statuses(StadiumSelect* s) {
        std::vector<std::string> out;
        for (const auto& slot : s->_stadiumSlots) out.push_back(slot->_BuyStatusSwitch->GetCase());
        out.push_back(s->_PersonalStadiumSlot->_BuyStatusSwitch->GetCase());
        return out;
    }
    // The good is written under both values of the last argument, n for true and zero for false,
    // so no amount from an earlier row stays in either.
    static void Coins(int n) {
        LocalInventory::Instance()->SetLocalData_GOOD("COIN", n, true);
        LocalInventory::Instance()->SetLocalData_GOOD("COIN", 0, false);
    }
    static void Trophies(int n) {
        LocalInventory::Instance()->SetLocalData_GOOD("Trophy", n, true);
        LocalInventory::Instance()->SetLocalData_GOOD("Trophy", 0, false);
    }

    UIHome* home = nullptr;
    std::shared_ptr<FakeAds> ads;
    std::vector<MatchOpen> opened;
};

TEST_F(StadiumSelectTest, UnlockOrderFollowsTheTickets) {
    auto* select = Open();
    ASSERT_EQ(select->_stadiumSlots.size(), 5u);
    ASSERT_NE(select->_PersonalStadiumSlot.get(), nullptr);
    // In the starting state stadium 0 is usable and just the next one, 1, can be bought; those
    // behind it wait their turn.
    EXPECT_EQ(Statuses(select), (std::vector<std::string>{"Useable", "Buyable", "Buydisable", "Buydisable",
                                                          "Buydisable", "Buydisable"}));
    // With 1 to 4 open, the turn passes to the personal stadium at index 5.
    for (int i = 1; i <= 4; ++i) SetOpen(i, true);
    select->SetInfo();
    EXPECT_EQ(Statuses(select)[5], "Buyable");
    // The slots show their table row.
    auto row = LocalMetaDataManager::GetStadium(2);
    auto* slot = select->_stadiumSlots[2].get();
    EXPECT_EQ(slot->_lbCost->Text(), std::to_string(row->Cost));
    EXPECT_EQ(slot->_lbWinTrophy->Text(), "+" + std::to_string(row->Win_Trophy));
    EXPECT_EQ(slot->_lbLoseTrophy->Text(), "-" + std::to_string(row->Lose_Trophy));
    // Ground textures are numbered from one and slots from zero, so slot 2 shows ground_03.
    EXPECT_EQ(slot->_textureStadium->MainTexture(), "textures/ground_03.png");
    EXPECT_EQ(slot->_TrophyPriceLabels[0]->Text(), "300");
}

TEST_F(StadiumSelectTest, UnlockingSpendsTrophiesOnlyForALockedStadium) {
    struct Row {
        const char* name;
        int slot;
        bool openBefore;
        int trophies;
        bool openAfter;
        int trophiesAfter;
        bool alert;
    };
    // The balances give the prices: 100 for stadium 1, and 3500 - 500 = 3000 for the personal one.
    // The last row has enough trophies for stadium 2, which costs 300, so an unchanged 500 shows
    // that the open state stopped the purchase.
    const Row rows[] = {
        {"exactly the price", 1, false, 100, true, 0, false},
        {"one short", 1, false, 99, false, 99, true},
        {"the personal stadium", 5, false, 3500, true, 500, false},
        {"an open stadium costs nothing", 2, true, 500, true, 500, false},
    };
    auto* select = Open();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows share one lobby. The old alert is removed and a frame is run, so TopAlertText
        // cannot report the alert of the row before.
        PopupManager::Instance()->RemoveAll();
        engine.Step(1, 0.125);
        // Puts the ticket back as well: the first row opens stadium 1 and the second needs it
        // locked again.
        SetOpen(row.slot, row.openBefore);
        Trophies(row.trophies);
        select->SetInfo();
        // The two branches have different slot types, so one is cast to the common base to give
        // the conditional expression a single type.
        StadiumSlotBase* slot = row.slot == 5
                                    ? static_cast<StadiumSlotBase*>(select->_PersonalStadiumSlot.get())
                                    : select->_stadiumSlots[static_cast<std::size_t>(row.slot)].get();
        slot->OnClickBuyStadium();
        EXPECT_EQ(StadiumSelect::IsOpen(row.slot), row.openAfter);
        EXPECT_EQ(LocalInventory::Instance()->GetDataInt("Trophy"), row.trophiesAfter);
        // Comparing two booleans checks both directions: the alert must appear when trophies are
        // short and must be absent otherwise.
        EXPECT_EQ(TopAlertText() == "Collection_Popup_001", row.alert);
        if (row.openAfter && !row.openBefore) {
            // No SetInfo is called after the click, so the purchase itself must have refreshed the
            // switch.
            EXPECT_EQ(slot->_BuyStatusSwitch->GetCase(), "Useable");
        }
    }
}

TEST_F(StadiumSelectTest, OpensScrolledToTheChosenStadiumAndAnUnlockStaysWhereItIs) {
    // Set before opening, because the popup takes its starting position from it.
    GameConstant::selectedStadium = 3;
    auto* select = Open();
    auto* scroll = select->_scrollView.get();
    const float width = select->_grid->cellWidth;
    EXPECT_FLOAT_EQ(scroll->gameObject()->transform().LocalPosition().x, -3 * width);
    // The clip offset is the opposite of the panel position. Moving the content left by three
    // cells while the clip window moves right by three keeps the visible window in place on the
    // screen.
    EXPECT_FLOAT_EQ(scroll->GetPanel()->ClipOffset().x, 3 * width);
    // Turned to the second stadium and unlocked there: the carousel stays on it.
    scroll->MoveRelative({2 * width, 0, 0});
    Trophies(100);
    select->_stadiumSlots[1]->OnClickBuyStadium();
    ASSERT_TRUE(StadiumSelect::IsOpen(1));
    EXPECT_FLOAT_EQ(scroll->gameObject()->transform().LocalPosition().x, -width);
    EXPECT_FLOAT_EQ(scroll->GetPanel()->ClipOffset().x, width);
}

TEST_F(StadiumSelectTest, AWatchedAdDoublesEveryRewardAndCountsTheLabelUp) {
    PlayerPrefManager::SetBoolForKey(PlayerPrefManager::CHECK_REWARD_DOUBLE_ADS, false);
    auto* select = Open();
    auto* slot = select->_stadiumSlots[0].get();
    EXPECT_EQ(slot->_RewardDoubleBtnSwitch->GetCase(), "collect");
    // Twelve does not divide evenly by the five flights, so the test also covers the remainder.
    slot->_reward = 12;
    std::vector<std::string> shown;
    // Stands in for the animation and runs its callbacks at once, reading the label after each
    // arrival and before onFinish.
    RewardFlyIn::fly = [&](RewardFlyIn::Flight f) {
        EXPECT_EQ(f.count, 5);
        for (int i = 0; i < f.count; ++i) {
            f.onFinishEach();
            shown.push_back(slot->_lbReward->Text());
        }
        f.onFinish();
    };
    // Closed early: nothing changes.
    slot->OnClickCollectRewardDouble();
    ads->pending(false);
    EXPECT_FALSE(PlayerPrefManager::GetBoolForKey(PlayerPrefManager::CHECK_REWARD_DOUBLE_ADS));
    // An empty list means that the fly-in was never started.
    EXPECT_TRUE(shown.empty());

    slot->OnClickCollectRewardDouble();
    ads->pending(true);
    EXPECT_TRUE(PlayerPrefManager::GetBoolForKey(PlayerPrefManager::CHECK_REWARD_DOUBLE_ADS));
    // Each arrival adds 12 / 5 = 2 in whole numbers: 14, 16, 18, 20, 22. The last 2 are missing
    // until onFinish sets the label to the full 24.
    EXPECT_EQ(shown, (std::vector<std::string>{"14", "16", "18", "20", "22"}));
    EXPECT_EQ(slot->_lbReward->Text(), "24");
    // The ad was started from slot 0, but the saved flag is common to the slots, so the others
    // turn to collected too.
    for (const auto& s : select->_stadiumSlots) EXPECT_EQ(s->_RewardDoubleBtnSwitch->GetCase(), "collected");
    auto* other = select->_stadiumSlots[1].get();
    // Doubling affects the label, while _reward keeps the base amount. That is why the later
    // SetInfo shows twice the base again and not four times.
    EXPECT_EQ(other->_lbReward->Text(), std::to_string(other->_reward * 2));
    // It holds across openings until a match result clears it.
    select->SetInfo();
    EXPECT_EQ(other->_lbReward->Text(), std::to_string(other->_reward * 2));

    // Clears the flag by hand in place of a match result, so that the lack of an ad decides the
    // switch.
    PlayerPrefManager::SetBoolForKey(PlayerPrefManager::CHECK_REWARD_DOUBLE_ADS, false);
    ads->ready = false;
    select->SetInfo();
    EXPECT_EQ(slot->_RewardDoubleBtnSwitch->GetCase(), "lock");
    slot->OnClickLockRewardDoubleBtn();
    EXPECT_EQ(TopAlertText(), "UIShop_Ad_001");
}

TEST_F(StadiumSelectTest, TheGroundChoiceIsOfferedOnlyOnAnOpenPersonalSlotAndIsKept) {
    auto* select = Open();
    auto* personal = select->_PersonalStadiumSlot.get();
    // The personal stadium is still locked here, so the request is ignored and the switch stays on
    // Selected.
    personal->OnClickStartSelectMode();
    EXPECT_EQ(personal->_MapModeSwitch->GetCase(), "Selected");
    SetOpen(5, true);
    select->SetInfo();
    personal->OnClickStartSelectMode();
    EXPECT_EQ(personal->_MapModeSwitch->GetCase(), "Choice");
    personal->OnClickChoiceThisPersonalStadium(2);
    EXPECT_EQ(personal->_MapModeSwitch->GetCase(), "Selected");
    // The choice goes to the saved preferences and to the static used for starting a match, and
    // both must agree.
    EXPECT_EQ(PlayerPrefManager::GetIntForKey(PlayerPrefManager::SELECTED_PERSONAL_STADIUM_INDEX), 2);
    EXPECT_EQ(GameConstant::selectedStadium_Personal, 2);
    EXPECT_EQ(personal->_textureStadium->MainTexture(), "textures/ground_03.png");
    // A refresh must read the stored choice back and not return to a default ground.
    select->SetInfo();
    EXPECT_EQ(personal->_textureStadium->MainTexture(), "textures/ground_03.png");
}

TEST_F(StadiumSelectTest, PlayButtonsCheckTheCoinsThenOpenTheMatchPopupAndSearch) {
    // Two is the value with which the lobby starts ordinary matches; other values tried in the
    // lobby tests lead to the tutorial.
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED, 2);
    auto row1 = LocalMetaDataManager::GetStadium(1);
    auto row4 = LocalMetaDataManager::GetStadium(4);
    struct Row {
        const char* name;
        bool personal;
        int stadium;
        int coins;
        bool opens;
        MatchOpen args;
        const char* ground;
    };
    // The personal rows play on this ground. They therefore expect image 2 and ground_03, while
    // cost, reward and the stat number 4 come from the table row of stadium 4.
    GameConstant::selectedStadium_Personal = 2;
    const Row rows[] = {
        {"coins equal to the cost",
         false,
         1,
         row1->Cost,
         true,
         {row1->Cost, row1->Reward, 1, 1},
         "textures/ground_02.png"},
        {"one coin short", false, 1, row1->Cost - 1, false, {}, "textures/ground_02.png"},
        {"personal enters as the top stadium",
         true,
         5,
         row4->Cost,
         true,
         {row4->Cost, row4->Reward, 2, 4},
         "textures/ground_03.png"},
        {"personal one coin short", true, 5, row4->Cost - 1, false, {}, "textures/ground_03.png"},
    };
    auto* select = Open();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        opened.clear();
        analytics.clear();
        matchmaking->starts.clear();
        PopupManager::Instance()->RemoveAll();
        engine.Step(1, 0.125);
        Coins(row.coins);
        // Reset so that the check on the played ground cannot pass with a value left by an earlier
        // row.
        GlobalData::Instance()->SetStadium(0);
        if (row.personal) {
            // The slot's button and then the home button are pressed. Together they must give one
            // popup and one search, not two.
            select->_PersonalStadiumSlot->OnClickPlay();
            home->OnClickPlay_PersonalStadium();
        } else {
            select->_stadiumSlots[static_cast<std::size_t>(row.stadium)]->OnClickPlay();
            home->OnClickPlay();
        }
        // Checked in the failing rows as well: the selection and the background change even when
        // the coins are too few.
        EXPECT_EQ(GameConstant::selectedStadium, row.stadium);
        EXPECT_EQ(PlayerPrefManager::GetIntForKey(PlayerPrefManager::SELECTED_STADIUM_INDEX), row.stadium);
        EXPECT_EQ(home->_sprBG->MainTexture(), row.ground);
        ASSERT_EQ(opened.size(), row.opens ? 1u : 0u);
        EXPECT_EQ(matchmaking->starts.size(), row.opens ? 1u : 0u);
        EXPECT_EQ(TopAlertText() == "NOT_ENOUGH_ASSET_CNT_COIN", !row.opens);
        int clicks = 0;
        for (const auto& e : analytics) clicks += e.tag == "playball_click";
        // The click is reported for an ordinary stadium whose match opens, not for the personal
        // one and not when coins are short.
        EXPECT_EQ(clicks, row.opens && !row.personal ? 1 : 0);
        if (row.opens) {
            EXPECT_EQ(opened[0].cost, row.args.cost);
            EXPECT_EQ(opened[0].reward, row.args.reward);
            EXPECT_EQ(opened[0].image, row.args.image);
            EXPECT_EQ(opened[0].stat, row.args.stat);
            // The ground played is the stadium the match start names to the game server.
            EXPECT_EQ(GlobalData::Instance()->Stadium(), row.args.image);
            EXPECT_EQ(PlayerPrefManager::GetIntForKey(PlayerPrefManager::SELECTED_STADIUM), row.args.image);
            // Back to idle for the next row.
            ASSERT_TRUE(
                matchmaking->AnswerStart(matchtest::ScriptedMatchmaking::StartAnswer::Fault("refused")));
            engine.Step(1, 0.125);
        }
    }
}

}  // namespace
