/*
 * Checks the leaderboard popup from the outside: what its rows, own-entry row and message label
 * show. Each test puts scores into the fixture's games service, opens the screen through the
 * Ranking button or directly, and steps the engine until the loading indicator is gone before it
 * reads the labels. The service's fault hook delays or fails single calls, to reach the waiting
 * and error states.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "core/DataParser.h"
#include "core/GameContext.h"
#include "core/PlatformServices.h"
#include "core/tests/SessionFixture.h"
#include "engine/GameObject.h"
#include "engine/gui/Label.h"
#include "league/LeaderboardRow.h"
#include "league/PopupLeaderboard.h"
#include "league/Ranking.h"
#include "ui/Indicator.h"
#include "ui/PopupManager.h"

namespace {

using sessiontest::SessionTest;

// The home page's leaderboard button opens our own screen, as the local games service has none.
class LeaderboardScreenTest : public SessionTest {
public:
    void SetUp() override {
        ColdStart();
        PopupManager::Create();
        indicator = Indicator::Create(nullptr);
        ASSERT_TRUE(indicator);
        engine.Step(1, 0.0);
        // Scores are added to the board named in the settings, the one the Ranking button is
        // expected to open.
        board = PlatformServices::Settings().LeaderboardId();
    }

    // Kept out of SetUp because one test must open the screen while signed out. The sign-in ends
    // some steps after the call, hence the wait.
    void SignIn() {
        GameContext::Instance()->SignIn();
        ASSERT_TRUE(StepsUntil([] { return GameContext::Instance()->Logined(); }));
    }
    static std::string Text(const char* id) { return DataParser::Instance()->GetStringById(id); }
    // A hidden label may still hold text, so visibility is checked first and a hidden one gives a
    // fixed marker to compare with.
    static std::string Shown(const engine::Ref<gui::Label>& label) {
        return label->gameObject()->ActiveInHierarchy() ? label->Text() : "(hidden)";
    }
    // The index counts from 0, so row 0 holds rank 1.
    static LeaderboardRow* Row(PopupLeaderboard* screen, int i) {
        return screen->_RowParent->GetChild(i)->GetComponent<LeaderboardRow>();
    }
    void AddScore(const std::string& id, const std::string& name, int value) {
        games->AddScore(board, {0, id, name, value, "", 0});
    }

    Indicator* indicator = nullptr;
    std::string board;
};

TEST_F(LeaderboardScreenTest, ListsTheBestTenWithRankNameAndScoreAndThePlayersOwnEntry) {
    // u0 to u11 get 100 to 111, so the best ten run from Team 11 with 111 down to Team 2 with 102.
    // The two entries added next, with 99 and 50, fall outside the list.
    for (int i = 0; i < 12; ++i) AddScore("u" + std::to_string(i), "Team " + std::to_string(i), 100 + i);
    AddScore("u-anon", "", 99);
    AddScore("g-1234", "Ace Pitcher", 50);
    SignIn();
    Ranking::Instance()->OnClickLeaderboar();
    auto* screen = dynamic_cast<PopupLeaderboard*>(PopupManager::Instance()->GetTopMost());
    ASSERT_TRUE(screen);
    // Checked before the engine steps again, while the load is still under way.
    EXPECT_TRUE(indicator->IsVisible()) << "the indicator shows while the scores load";
    ASSERT_TRUE(StepsUntil([&] { return !indicator->IsVisible(); }));

    ASSERT_EQ(screen->_RowParent->ChildCount(), PopupLeaderboard::kTopCount);
    struct Case {
        int row;
        const char *rank, *name, *score;
    };
    // The first two rows and the last one show both the order and the cut after ten.
    for (const Case& c :
         {Case{0, "1", "Team 11", "111"}, Case{1, "2", "Team 10", "110"}, Case{9, "10", "Team 2", "102"}}) {
        SCOPED_TRACE(c.row);
        auto* row = Row(screen, c.row);
        EXPECT_EQ(row->_RankLabel->Text(), c.rank);
        EXPECT_EQ(row->_NameLabel->Text(), c.name);
        EXPECT_EQ(row->_ScoreLabel->Text(), c.score);
        EXPECT_TRUE(row->_Looks[0]->ActiveSelf());
        // The first three rows have a background each and the others share the fourth: row 1 uses
        // index 1, row 9 uses index 3.
        EXPECT_TRUE(row->_RankIconBgs[c.row < 3 ? static_cast<std::size_t>(c.row) : 3]->ActiveSelf());
    }
    auto* mine = screen->_MyRow.get();
    ASSERT_TRUE(mine->gameObject()->ActiveSelf());
    // Twelve teams and the nameless 99 stand above the score of 50, which makes 14. The player's
    // own row appears although he is not among the ten.
    EXPECT_EQ(mine->_RankLabel->Text(), "14");
    EXPECT_EQ(mine->_NameLabel->Text(), "Ace Pitcher");
    EXPECT_EQ(mine->_ScoreLabel->Text(), "50");
    EXPECT_TRUE(mine->_Looks[1]->ActiveSelf());
    EXPECT_EQ(Shown(screen->_lbMessage), "(hidden)");
}

TEST_F(LeaderboardScreenTest, SaysWhatItWaitsForAndWhatWentWrong) {
    // Signed out: the button's sign-in is still on its way when the screen opens (the service
    // holds it until the screen has been looked at).
    GameContext::Instance()->SignOut();
    AddScore("u0", "", 100);
    std::atomic<bool> signInMayEnd{false};
    // Holds the sign-in until this test sets the flag. The flag is atomic because the waiting
    // happens on another thread than the test's; an empty result means the call goes on without a
    // fault.
    games->fault = [&signInMayEnd](const std::string& operation) -> std::optional<std::string> {
        while (operation == "SignIn" && !signInMayEnd)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::nullopt;
    };
    // A failed ASSERT leaves the test early. The destructor then still raises the flag, so the
    // held sign-in does not wait forever.
    struct Release {
        std::atomic<bool>& flag;
        ~Release() { flag = true; }
    } release{signInMayEnd};
    Ranking::Instance()->OnClickLeaderboar();
    auto* screen = dynamic_cast<PopupLeaderboard*>(PopupManager::Instance()->GetTopMost());
    ASSERT_TRUE(screen);
    EXPECT_EQ(Shown(screen->_lbMessage), Text("Leaderboard_SignIn"));
    EXPECT_FALSE(indicator->IsVisible()) << "the back key still closes a screen waiting for a sign-in";
    signInMayEnd = true;
    // The indicator was already hidden during the wait for the sign-in, so its state alone would
    // end this at once; the row count shows that the scores have come.
    ASSERT_TRUE(StepsUntil([&] { return screen->_RowParent->ChildCount() == 1 && !indicator->IsVisible(); }));
    EXPECT_EQ(Row(screen, 0)->_NameLabel->Text(), "u0") << "a player without a name shows by his id";
    EXPECT_FALSE(screen->_MyRow->gameObject()->ActiveSelf()) << "the player has no score yet";
    PopupManager::Instance()->RemoveAll();

    // A case without a failing call opens an empty board instead; one without a message expects
    // the label to be hidden.
    const struct {
        const char* name;
        const char* failing;  // the games-service call that faults
        int rows;
        const char* message;
    } cases[] = {
        {"no scores yet", nullptr, 0, "Leaderboard_Empty"},
        {"the board does not answer", "LoadTopScores", 0, "Popup_Network_Error"},
        {"the player's entry does not answer", "LoadPlayerScore", 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the hook that held the sign-in, so only the named call fails now.
        games->fault = [&c](const std::string& operation) -> std::optional<std::string> {
            if (c.failing && operation == c.failing) return "down";
            return std::nullopt;
        };
        // The player is signed in by now, so the screen goes straight to loading. The normal board
        // holds the single score of u0, which is why the last case expects one row: losing the
        // player's own entry neither empties the list nor shows a message.
        screen = PopupLeaderboard::Create(c.failing ? board : "empty_board");
        ASSERT_TRUE(screen);
        ASSERT_TRUE(StepsUntil([&] { return !indicator->IsVisible(); }));
        EXPECT_EQ(screen->_RowParent->ChildCount(), c.rows);
        EXPECT_EQ(Shown(screen->_lbMessage), c.message ? Text(c.message) : "(hidden)");
        // Closes the screen and steps once, so the next case starts without it.
        PopupManager::Instance()->RemoveAll();
        engine.Step(1, 0.0);
    }
}

}  // namespace
