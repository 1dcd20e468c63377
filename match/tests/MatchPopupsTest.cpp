// The popups that wait for a match (matchmaking and friend match) and the small widgets they and
// the match screen use, on the client started headless with the lobby open.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/GameContext.h"
#include "core/GlobalData.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefManager.h"
#include "data/LocalInventory.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/Button.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Input.h"
#include "engine/gui/InputField.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "lobby/home/UIHome.h"
#include "lobby/shell/UILobby.h"
#include "match/live/FlagController.h"
#include "match/live/FlagShuffle.h"
#include "match/live/GaugeBar.h"
#include "match/net/SCMatchSucess.h"
#include "match/online/GameLiftManager.h"
#include "match/popups/PopupFriendMatch.h"
#include "match/popups/PopupMatch.h"
#include "match/tests/MatchTestFixture.h"
#include "ui/TibSpriteChanger.h"
#include "ui/TibSwitch.h"

namespace {

using matchtest::ScriptedMatchmaking;
using MatchType = GameLiftManager::MatchType;

// Starts each test in the lobby with a named player and a UID, since the popups show the name and
// are reached through the lobby's home screen. The scripted matchmaking service from the base
// fixture stands behind the popups' searches.
class MatchPopupsTest : public matchtest::MatchTest {
protected:
    void SetUp() override {
        StartInLobby();
        inventory = LocalInventory::Instance();
        inventory->EditLocalData("USER_NAME", std::string("Sluggers"), LOCALDATA_TYPE::TEXT);
        GameContext::Instance()->SetUID("AOS-g-42");
        gameLift = GameLiftManager::Instance();
    }
    // The amount is written once for each value of the last argument, the second time as 0, so
    // that the whole balance is exactly the given number and the sums after a match can be
    // compared.
    void SetCoins(int coins) {
        inventory->SetLocalData_GOOD("COIN", coins, true);
        inventory->SetLocalData_GOOD("COIN", 0, false);
    }
    // The search accepted by the service with ticket "T1".
    void Accept() {
        // Works only while a start is waiting for its answer, so the search has to be begun before
        // this call.
        ASSERT_TRUE(matchmaking->AnswerStart(ScriptedMatchmaking::Accepted("T1")));
        engine.Step(1, 0.125);
    }

    LocalInventory* inventory = nullptr;
    GameLiftManager* gameLift = nullptr;
};

// Takes the popup through a whole search for three stadiums, checking the labels, the cancel
// button and the coins paid.
TEST_F(MatchPopupsTest, TheMatchmakingPopupShowsTheStadiumAndPaysByItsTableRow) {
    struct Case {
        const char* name;
        bool doubled;
        // picture picks the stadium's sprite name and row the table row with its cost; the
        // personal stadium shows that the two can differ.
        int picture, row;
        const char* reward;
        int coinsAfter;  // from 1000
    };
    // Row 2 costs 100; row 4 (also the personal stadium's) costs 400.
    const Case cases[] = {
        {"plain", false, 2, 2, "120", 900},
        {"reward doubled by the ad", true, 1, 2, "240", 900},
        {"personal stadium: its own picture, row 4's cost", false, 3, 4, "120", 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetCoins(1000);
        // Set before Create, as the reward label is checked straight after it: with the flag on,
        // 120 reads "240".
        PlayerPrefManager::SetBoolForKey(PlayerPrefManager::CHECK_REWARD_DOUBLE_ADS, c.doubled);
        // The first argument is 100 in all three cases, yet the third one pays 400: the cost comes
        // from the table row.
        auto* popup = PopupMatch::Create(100, 120, c.picture, c.row, true, true);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(UILobby::Instance()->UIHome->PopupMatch.get(), popup);
        EXPECT_EQ(popup->_lbReward->Text(), c.reward);
        // The estimate is not a fixed number, so only its range is checked, both ends included.
        EXPECT_GE(popup->ExpectedTime(), 15);
        EXPECT_LE(popup->ExpectedTime(), 20);
        EXPECT_EQ(popup->_spcMap->oldSpriteName,
                  PopupMatch::kStadiumNames[static_cast<std::size_t>(c.picture)]);
        EXPECT_EQ(popup->_lbTeamNameHome->Text(), "Sluggers");
        // The cancel button is hidden while the start is being asked for and can be used once the
        // search runs; a match found hides it again.
        popup->OnBeginMatchStart();
        EXPECT_FALSE(popup->_btnMatchCancel->gameObject()->ActiveSelf());
        popup->OnMatchStart();
        EXPECT_TRUE(popup->_btnMatchCancel->IsEnabled());
        Seconds(2.0);
        // Time moves only through Seconds here, so the label can be compared exactly.
        EXPECT_EQ(popup->_lbElapsedTime->Text(), "Elapsed 2s");
        popup->OnMatchSuccess();
        EXPECT_EQ(inventory->GetDataInt("COIN"), c.coinsAfter);
        // What a rematch of this match asks the player to hold.
        EXPECT_EQ(GlobalData::Instance()->CurrentCost(), 1000 - c.coinsAfter);
        EXPECT_FALSE(popup->IsCounting());
        EXPECT_FALSE(popup->_btnMatchCancel->gameObject()->ActiveSelf());
        // The popup is taken away and a step run, so the next case begins without it.
        PopupManager::Instance()->RemovePopup(popup);
        engine.Step(1, 0.125);
    }
    // The preference outlives the popup, so it is put back for the tests that follow.
    PlayerPrefManager::SetBoolForKey(PlayerPrefManager::CHECK_REWARD_DOUBLE_ADS, false);
}

// From the moment the opponent is known to the loading scene: names and rating appear, the flag
// roulette settles, then the popup closes and the scene changes.
TEST_F(MatchPopupsTest, TheOpponentShowsAndTheMatchLoadsAfterTheClosingAnimation) {
    auto* popup = PopupMatch::Create(0, 50, 0, 0, true, true);
    auto success = std::make_shared<match::net::SCMatchSucess>();
    success->OpponentTeamName = "Aces";
    success->OpponentELO = 1234;
    success->OpponentCountry = "JP";
    // Stored before OnGameStart, which takes the opponent's name, rating and country from there.
    GlobalData::Instance()->SetMatchSuccess(success);
    popup->OnGameStart();
    EXPECT_EQ(popup->_lbTeamNameAway->Text(), "Aces");
    EXPECT_EQ(popup->_lbEloAway->Text(), "1,234");
    EXPECT_FALSE(popup->_lbExpectedTime->gameObject()->ActiveSelf());
    // The roulette lands on the opponent's country at its next wrap.
    Seconds(1.0);
    EXPECT_TRUE(popup->_flagAwayController->IsStopped());
    bool shown = false;
    // The country "JP" becomes the sprite name "jp". Which of the flags carries it depends on
    // where the column stood, so all are looked at.
    for (auto& flag : popup->_flagAwayController->flags) shown = shown || flag->SpriteName() == "jp";
    EXPECT_TRUE(shown);
    // 2 s, the closing clip, the lobby's short wait: then the loading scene.
    for (int i = 0; i < 40 && LevelManager::ActiveScene() != LevelManager::SCENE::LOADING; ++i)
        Seconds(0.125);
    // The loop above gives this at most 40 * 0.125 = 5 seconds, so a popup that never closes fails
    // here instead of looping for ever.
    EXPECT_EQ(LevelManager::ActiveScene(), LevelManager::SCENE::LOADING);
    EXPECT_TRUE(GlobalData::Instance()->IsLive());
}

TEST_F(MatchPopupsTest, CancelTimeOutAndTheBackKey) {
    auto* popup = PopupMatch::Create(0, 50, 0, 0, true, true);
    // Turns false once the popup is destroyed, whereas the raw pointer would dangle and could not
    // be tested.
    engine::Ref<PopupMatch> ref(popup);
    popup->OnBackBtnClick();  // the cancel button is not enabled yet
    EXPECT_TRUE(matchmaking->stops.empty());
    gameLift->StartMatchmaking(MatchType::BOT, 0, true);
    Accept();
    popup->OnMatchStart();
    // With the cancel button now enabled, the back key does what the button does and stops the
    // held ticket.
    popup->OnBackBtnClick();
    EXPECT_EQ(matchmaking->stops, std::vector<std::string>{"T1"});

    popup = PopupMatch::Create(0, 50, 0, 0, true, true);
    ref = engine::Ref<PopupMatch>(popup);
    popup->OnMatchTimeOut();
    // The popup goes away in the step after the time-out call, so the reference is tested only
    // afterwards.
    engine.Step(1, 0.125);
    EXPECT_FALSE(ref);
    EXPECT_EQ(TopAlertText(), "PopupError_Match_001");
}

// The column scrolls down whole, one flag height between flags; a flag past the foot goes to the
// top with a picture other than the one of the flag it lands behind; the stop lands in the window.
TEST_F(MatchPopupsTest, TheOpponentsFlagsScrollTogetherAndStopInTheWindow) {
    auto* popup = PopupMatch::Create(0, 50, 0, 0, true, true);
    auto* column = popup->_flagAwayController.get();
    ASSERT_NE(column, nullptr);
    constexpr double kFrame = 1.0 / 60;
    // One frame goes by before the height is read from the column, and the comparison starts from
    // there.
    engine.Step(1, kFrame);
    const float h = column->_height;
    auto y = [](FlagShuffle* f) { return f->gameObject()->transform().LocalPosition().y; };
    int wraps = 0;
    // 120 frames of 1/60 s are two seconds of scrolling.
    for (int frame = 0; frame < 120; ++frame) {
        std::vector<float> before;
        for (auto& f : column->flags) before.push_back(y(f.get()));
        engine.Step(1, kFrame);
        std::vector<float> after;
        for (auto& f : column->flags) after.push_back(y(f.get()));
        // A wrap changes which flag is topmost, so the heights are sorted before the gaps between
        // neighbours are measured.
        auto sorted = after;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_NEAR(sorted[1] - sorted[0], h, 0.01f) << "frame " << frame;
        EXPECT_NEAR(sorted[2] - sorted[1], h, 0.01f) << "frame " << frame;
        for (std::size_t i = 0; i < after.size(); ++i) {
            FlagShuffle* flag = column->flags[i].get();
            // Flags otherwise only move down, so one that is higher than a frame ago must have
            // wrapped.
            if (after[i] > before[i]) {
                ++wraps;
                EXPECT_FLOAT_EQ(after[i], sorted[2]) << "a wrapped flag goes to the top";
                EXPECT_NE(flag->SpriteName(), flag->frontFlag->SpriteName());
            } else {
                EXPECT_LT(after[i], before[i]) << "frame " << frame;
            }
        }
    }
    // Four wraps in a column of three mean that at least one flag went round twice, so the rule
    // holds for recycled flags too.
    EXPECT_GE(wraps, 4);

    column->StopAndSetFlag("JP");
    // The column does not stop at once but at a wrap, where it can bring in the asked-for flag; a
    // second leaves time for that.
    Seconds(1.0);
    ASSERT_TRUE(column->IsStopped());
    FlagShuffle* shown = nullptr;
    for (auto& f : column->flags)
        if (f->SpriteName() == "jp") shown = f.get();
    ASSERT_NE(shown, nullptr);
    // The resting height is exactly one flag height, not just somewhere near the window.
    EXPECT_FLOAT_EQ(y(shown), h) << "in the window, over the column's middle place";
    const float stoppedAt = y(shown);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(y(shown), stoppedAt);
}

// The words before the two times come from the string table in the player's language.
TEST_F(MatchPopupsTest, TheTimesReadInThePlayersLanguage) {
    auto* language = LanguageManager::Instance();
    ASSERT_NE(language, nullptr);
    // The language belongs to a shared singleton, so it is kept here and put back at the end for
    // the other tests.
    const SystemLanguage before = language->CurrentLangType();
    // Chosen before the popup is created, so its labels are made in Korean from the start.
    language->SetCurrentLangType(SystemLanguage::Korean);
    auto* popup = PopupMatch::Create(0, 50, 0, 0, true, true);
    Seconds(2.0);
    EXPECT_EQ(popup->_lbElapsedTime->Text(), "경과 2s");
    EXPECT_EQ(popup->_lbExpectedTime->Text(), "( 예상 " + std::to_string(popup->ExpectedTime()) + "s )");
    language->SetCurrentLangType(before);
}

// The space key stops the roulette on "kr": a debugging aid, in debug builds only.
TEST_F(MatchPopupsTest, TheSpaceKeyStopsTheRouletteInDebugBuildsOnly) {
    auto* popup = PopupMatch::Create(0, 50, 0, 0, true, true);
    gui::Input::Key(gui::KeyCode::Space);
    // Another test sees a stopped column settle within a second, so the same wait is enough to
    // tell both builds apart.
    Seconds(1.0);
#ifdef NDEBUG
    EXPECT_FALSE(popup->_flagAwayController->IsStopped());
#else
    EXPECT_TRUE(popup->_flagAwayController->IsStopped());
#endif
}

// A code is accepted when it has two or three letters and nothing else, and it comes back in lower
// case. "k" is too short, "abcd" too long, "k1" has a digit, and "../etc" shows that path
// characters never reach a sprite name.
TEST_F(MatchPopupsTest, OnlyPlainCountryCodesNameAFlag) {
    const std::pair<const char*, const char*> cases[] = {
        {"KR", "kr"},        {"usa", "usa"},  {"", nullptr},    {"k", nullptr},
        {"../etc", nullptr}, {"k1", nullptr}, {"abcd", nullptr}};
    for (auto [code, flag] : cases) {
        auto got = FlagController::CountryFlag(code);
        EXPECT_EQ(got.has_value(), flag != nullptr) << code;
        // The value is read only when one was expected and given; a mismatch has already been
        // reported above.
        if (flag && got) {
            EXPECT_EQ(*got, flag);
        }
    }
}

TEST_F(MatchPopupsTest, FriendRoomCodesAndCountdownTexts) {
    // The code differs from call to call, so many draws are checked against the four-digit range
    // instead of one value.
    for (int i = 0; i < 500; ++i) {
        const int code = PopupFriendMatch::GetCode();
        ASSERT_GE(code, 1000);
        ASSERT_LE(code, 9999);
    }
    // Seconds are cut off, not rounded: 59.99 reads "00:59" and 5.5 reads "00:05".
    const std::pair<float, const char*> texts[] = {
        {59.99f, "00:59"}, {9.5f, "00:09"}, {5.5f, "00:05"}, {0.0f, "00:00"}};
    for (auto [left, text] : texts) EXPECT_EQ(PopupFriendMatch::CountdownText(left), text);
}

// Follows the player who opens a room: the code shown is the one sent as the search's room and the
// one copied, and the search lasts no longer than the countdown.
TEST_F(MatchPopupsTest, TheCreatorSearchesItsRoomUntilTheCountdownEnds) {
    auto* popup = PopupFriendMatch::Create(true, true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(UILobby::Instance()->UIHome->_PopupFriendMatch.get(), popup);
    EXPECT_EQ(popup->_StatusSwitch->GetCase(), "Ready");
    popup->OnClickCreateRoom();
    EXPECT_EQ(popup->_StatusSwitch->GetCase(), "Created");
    ASSERT_EQ(matchmaking->starts.size(), 1u);
    EXPECT_EQ(GameContext::Instance()->MatchType(), MatchType::FRIEND);
    EXPECT_EQ(matchmaking->starts[0].Players[0].PlayerAttributes.at("room").N, popup->Code());
    EXPECT_EQ(popup->_CodeLabel->Text(), std::to_string(popup->Code()));
    // The ticket must be held by the time the countdown ends; a stop before the answer would not
    // show up in stops with this id.
    Accept();
    popup->OnClickCopyCode();
    EXPECT_EQ(PopupFriendMatch::Clipboard(), std::to_string(popup->Code()));
    EXPECT_EQ(TopAlertText(), "Friend_Match_008");
    // The countdown runs out: the search is stopped.
    Seconds(PopupFriendMatch::kCountdownSeconds + 1);
    EXPECT_FALSE(popup->IsCountingDown());
    EXPECT_EQ(popup->_TimerLabel->Text(), "00:00");
    // Running out stops the ticket through the same service call as a cancel by the player.
    EXPECT_EQ(matchmaking->stops, std::vector<std::string>{"T1"});
}

// Joining starts a search only for text that is a whole number of at least 1000; anything else
// brings an alert and sends no request.
TEST_F(MatchPopupsTest, TheJoinerNeedsAWholeNumberAbove999) {
    struct Case {
        const char* typed;
        bool searches;
    };
    // 1000 and 999 sit on either side of the limit. 12345 passes although created codes have four
    // digits, so there is no upper limit at 9999. "12a" fails as a whole instead of being read as
    // 12.
    const Case cases[] = {{"12345", true}, {"1000", true}, {"999", false},
                          {"abc", false},  {"", false},    {"12a", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        matchmaking->starts.clear();
        auto* popup = PopupFriendMatch::Create(false, true);
        popup->OnClickJoinRoom();
        EXPECT_EQ(popup->_StatusSwitch->GetCase(), "WillJoin");
        popup->_CodeInputField->SetValue(c.typed);
        ASSERT_NE(popup->_CodeInputField->label.get(), nullptr);
        EXPECT_EQ(popup->_CodeInputField->label->Text(), c.typed) << "the code shows as it is typed";
        popup->OnClickTryJoinRoom();
        EXPECT_EQ(matchmaking->starts.size(), c.searches ? 1u : 0u);
        if (c.searches) {
            EXPECT_EQ(popup->_ButtonSwitch->GetCase(), "Cancel");
            // Accepted first, so that the cancel has a held ticket to release and the check for an
            // empty id says something.
            Accept();
            popup->OnClickCancelTryJoinRoom();
            EXPECT_EQ(popup->_ButtonSwitch->GetCase(), "Join");
            EXPECT_TRUE(gameLift->MatchmakingTicketId.empty());
        } else {
            EXPECT_EQ(TopAlertText(), "Friend_Match_009");
        }
        // Clears the popup and any alert, so that the next case's alert check cannot be met by
        // this one's.
        PopupManager::Instance()->RemoveAll();
        engine.Step(1, 0.125);
    }
}

TEST_F(MatchPopupsTest, AGaugeShowsAtMostItsMaximum) {
    // The gauge finds its slot by template name, so a bare object is registered under a name of
    // the test's own.
    engine::Templates::Register("GaugeSlotForTest", [](engine::GameObject* parent) {
        return engine::GameObject::Create("Slot", parent);
    });
    auto* holder = engine::GameObject::Create("Gauge");
    holder->AddComponent<gui::Grid>();
    auto* gauge = holder->AddComponent<GaugeBar>();
    gauge->_goGaugeSlot = "GaugeSlotForTest";
    gauge->_maxGauge = 5;
    // All counts go to the same gauge, so falling from 5 slots to 3 and then 0 shows that surplus
    // slots are removed. 7 is cut to the maximum of 5 and -2 is raised to 0.
    const std::pair<int, int> cases[] = {{7, 5}, {3, 3}, {0, 0}, {-2, 0}};
    for (auto [count, shown] : cases) {
        gauge->SetInfo(count);
        EXPECT_EQ(gauge->SlotCount(), shown) << count;
    }
}

}  // namespace
