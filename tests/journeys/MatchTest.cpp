// Matches played by hand: from the home page's Play through the matchmaking popup, the match and
// its game-over popup back to the lobby; a rematch; the friend-match popup; a replay.

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/journeys/DailyCheck.h"
#include "tests/journeys/JourneyTest.h"
#include "tests/journeys/PlayerFiles.h"

namespace {

using drive::Target;
namespace fs = std::filesystem;

constexpr int kTrophies = 100;
constexpr int kCoins = 300;  // a new player's

// A player who has finished the tutorial and holds kTrophies.
journey::PlayerFiles Player() {
    journey::PlayerFiles files;
    files.goods = {{"Trophy", kTrophies}, {"AcquiredTrophy", kTrophies}};
    return files;
}

int Number(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && digits.empty())) digits += c;
    return digits.empty() || digits == "-" ? 0 : std::stoi(digits);
}

const Target kPopupMatch = Target::Path("PopupMatch_v2");
const Target kGameOver = Target::Path("PopupGameOver_v3");
const Target kHandCard = Target::Path("DeckBoardHome/Hand/Card");
const Target kDisabledCard = Target::Path("DeckBoardHome/Hand/Card/Disable");
const Target kDropZone = Target::Path("DeckBoardHome/DropZone");

class MatchTest : public journey::JourneyTest {
protected:
    // Launched as a player who finished the tutorial, on the home page with nothing over it.
    void ToLobby(const std::string& lang = "EN") {
        Launch(lang, Player().Prepare());
        CloseDailyCheck();
    }

    // The home page opens the daily check each time it shows until the day's reward is taken.
    void CloseDailyCheck() {
        DRIVE(journey::CloseDailyCheck(D()));
        DRIVE(D().Wait(Target::Path("PageHome/BottomUI/BtnPlayBall")));
    }

    int Shown(const char* path) {
        const std::string text = D().TextOf(Target::Path(path));
        EXPECT_FALSE(text.empty()) << path << " is not shown";
        return Number(text);
    }

    // Play ball, the stadium's Play: the matchmaking popup, whose opponent's flags scroll until
    // the opponent is found and then stop on one flag in the window.
    void FindABotMatch() {
        DRIVE(D().Tap(Target::Path("PageHome/BottomUI/BtnPlayBall")));
        DRIVE(D().Tap(Target::Path("StadiumSlot/BuyStatus/Useable/BtnPlay")));
        DRIVE(D().Wait(kPopupMatch));
        const std::string elapsed = Text("PopupMatch_ElapsedTime");
        DRIVE(D().WaitUntil(
            [&] { return D().TextOf(Target::Path("PopupMatch_v2/Frame/Elapsed")).starts_with(elapsed); }, 2,
            "the elapsed time in the player's language"));
        EXPECT_TRUE(D().TextOf(Target::Path("PopupMatch_v2/Frame/Expected"))
                        .starts_with("( " + Text("PopupMatch_ExpectedTime") + " "));
        D().Frames(30);
        Shot("matchmaking");
        // Scrolling: what the window shows moves down from frame to frame.
        const char* const flags[] = {"FlagAway/Column/Flag1", "FlagAway/Column/Flag2",
                                     "FlagAway/Column/Flag3"};
        auto column = [&] {
            std::vector<std::optional<float>> ys;
            for (const char* flag : flags) {
                auto at = D().Where(Target::Path(flag));
                ys.push_back(at ? std::optional<float>(at->y) : std::nullopt);
            }
            return ys;
        };
        int moved = 0;
        for (int i = 0; i < 10 && D().TextOf(Target::Path("PopupMatch_v2/Frame/TeamAway")).empty(); ++i) {
            auto before = column();
            D().Frames(1);
            auto after = column();
            for (std::size_t f = 0; f < before.size(); ++f)
                if (before[f] && after[f] && *after[f] > *before[f]) ++moved;
        }
        EXPECT_GT(moved, 0) << "the flag column does not scroll";
        // The opponent is shown and the roulette stops with one flag in its window.
        DRIVE(D().WaitUntil([&] { return !D().TextOf(Target::Path("PopupMatch_v2/Frame/TeamAway")).empty(); },
                            20, "the opponent's name"));
        D().Frames(40);
        const auto stopped = column();
        D().Frames(10);
        EXPECT_EQ(column(), stopped) << "the flags still move once the opponent is found";
        EXPECT_EQ(std::count_if(stopped.begin(), stopped.end(), [](auto y) { return y.has_value(); }), 1)
            << "one flag in the window";
        Shot("opponent");
    }

    // Next, OK, the day's first hobby box closed: the lobby, and its daily check closed.
    void BackToTheLobby() {
        DRIVE(D().Tap(Target::Path("PopupGameOver_v3/Frame/BtnNext")));
        DRIVE(D().WaitGone(Target::Path("PopupGameOver_v3/Frame/BtnNext")));
        Shot("game-over-next");
        DRIVE(D().Tap(Target::Path("PopupGameOver_v3/Frame/BtnOK")));
        DRIVE(D().Wait(Target::Path("PopupHobbyBoxes"), 5));
        Shot("hobby-box");
        DRIVE(D().Tap(Target::Path("PopupHobbyBoxes/Frame/BtnClose")));
        DRIVE(D().Wait(Target::Path("PopupDailyCheck/Frame/BtnClose"), 20));
        CloseDailyCheck();
        D().Frames(60);
    }

    // A new hand is dealt and nothing covers it: no card wears the decided-or-waiting overlay.
    bool HandDealt() { return !D().NotShown(kDisabledCard).empty() && D().Blocker(kHandCard).empty(); }

    // The hand's first card (the basic one, always playable) by its shown name.
    Target FirstCard() {
        for (const char* id : {"CardName_WAITING", "CardName_FASTBALL"})
            if (D().Blocker(Target::Text(Text(id))).empty()) return Target::Text(Text(id));
        return kHandCard;
    }

    // Every turn's hand played until the game-over popup, by two taps or a drag onto the field in
    // turn; `onTurn` runs at each dealt hand before it is played.
    void PlayToGameOver(const std::function<void(int turn)>& onTurn = {},
                        const std::function<void()>& eachFrame = {}) {
        int turns = 0;
        DRIVE(D().WaitUntil(
            [&] {
                if (eachFrame) eachFrame();
                if (D().Find(kGameOver)) return true;
                if (!HandDealt()) return false;
                if (onTurn) onTurn(turns);
                // The first hand waits for the inning's banner, as a player reads it.
                if (turns == 0) D().Frames(90);
                const Target card = FirstCard();
                drive::Result played;
                if (turns == 0) {
                    // A look at the second card first: lifted, and read in the batting bar.
                    const auto looked = D().Tap(Target::Point(232, 1080));
                    EXPECT_TRUE(looked) << looked.error;
                    D().Frames(20);
                    Shot("card-selected");
                }
                if (turns % 2 == 0) {
                    // A first tap selects the card, a second plays it.
                    played = D().Tap(card);
                    if (played) played = D().Tap(card);
                } else {
                    played = D().Drag(card, kDropZone);
                }
                EXPECT_TRUE(played) << played.error;
                if (turns == 0) {
                    D().Frames(60);
                    Shot("card-played");
                }
                ++turns;
                return false;
            },
            150, "the game-over popup"));
        EXPECT_GT(turns, 2);
        DRIVE(D().Wait(Target::Path("PopupGameOver_v3/Frame/BtnNext")));
    }
};

TEST_F(MatchTest, ABotMatchFromTheHomePageToTheLobby) {
    serviceOptions.botEmoticonPercent = 100;
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    Shot("lobby");
    EXPECT_EQ(Shown("TopLeftUI/Trophy"), kTrophies);
    EXPECT_EQ(Shown("TopRightUI/Coin"), kCoins);
    ASSERT_NO_FATAL_FAILURE(FindABotMatch());
    DRIVE(D().Wait(kHandCard, 20));
    D().Frames(60);
    Shot("match");
    EXPECT_NE(D().SpriteOf(Target::Path("DeckBoardHome/Hand/Card/Picture")), "")
        << "hand cards have pictures";

    bool sent = false, answered = false;
    auto opponentEmoticon = [&] {
        for (int i = 0; i < 24; ++i)
            if (D().NotShown(Target::Path("OpponentEmoticon/Emoticon" + std::to_string(i))).empty())
                return true;
        return false;
    };
    int frames = 0;
    // An emoticon shows for two seconds: a look every tenth of a second sees each one.
    auto watchOpponent = [&] {
        if (answered || ++frames % 6 != 0 || !opponentEmoticon()) return;
        answered = true;
        Shot("opponent-emoticon");
    };
    ASSERT_NO_FATAL_FAILURE(PlayToGameOver(
        [&](int turn) {
            if (turn != 1) return;
            // An emoticon from the board's button, seen at once beside the player's team.
            DRIVE(D().Tap(Target::Path("DeckBoardHome/BtnEmoticon")));
            DRIVE(D().Wait(Target::Path("EmoticonManager/EmoticonPanel")));
            Shot("emoticons");
            DRIVE(D().Tap(Target::Path("EmoticonPanel/Sets/Set0/EMO_03")));
            DRIVE(D().Wait(Target::Path("MyEmoticon/Emoticon2")));
            DRIVE(D().WaitGone(Target::Path("EmoticonManager/EmoticonPanel")));
            D().Frames(15);
            Shot("emoticon-sent");
            sent = true;
        },
        watchOpponent));
    EXPECT_TRUE(sent);
    EXPECT_TRUE(answered) << "the bot's emoticons show on the opponent's side";

    // The result, then Next, then OK.
    Shot("game-over");
    const std::string result =
        D().TextOf(Target::Path("PopupGameOver_v3/Frame/Ribbon/ResultLabel/LIVE/Label"));
    struct Expect {
        const char* id;
        int trophies, coins;
    };
    // The training ground's row: a win +10 trophies and 50 coins, a loss -5 and nothing, a draw
    // half the coins.
    const Expect table[] = {{"PopupGameOver_Result_001", 10, 50},
                            {"PopupGameOver_Result_002", 0, 25},
                            {"PopupGameOver_Result_003", -5, 0}};
    const Expect* expect = nullptr;
    for (const auto& row : table)
        if (Text(row.id) == result) expect = &row;
    ASSERT_NE(expect, nullptr) << "result \"" << result << "\"";
    const std::string change =
        D().TextOf(Target::Path("Elo/Change/eloUp/Up")) + D().TextOf(Target::Path("Elo/Change/eloDown/Down"));
    EXPECT_EQ(Number(change), expect->trophies) << change;
    EXPECT_EQ(Number(D().TextOf(Target::Path("Reward/COIN/Count"))), expect->coins);
    ASSERT_NO_FATAL_FAILURE(BackToTheLobby());
    Shot("lobby-after");
    EXPECT_EQ(Shown("TopLeftUI/Trophy"), kTrophies + expect->trophies);
    EXPECT_EQ(Shown("TopRightUI/Coin"), kCoins + expect->coins);
}

// A friend-match code made and the popup closed before the search has started: nothing keeps
// searching, so the next search (a bot match from the home page) starts and is played.
TEST_F(MatchTest, AFriendSearchClosedWhileStartingLeavesNoSearchBehind) {
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    DRIVE(D().Tap(Target::Path("BottomUI/TabPlay")));
    DRIVE(D().Tap(Target::Path("BtnFriendMatch")));
    DRIVE(D().Wait(Target::Path("PopupFriendMatch/Frame/Status/Ready/BtnCreate")));
    Shot("friend-match");
    DRIVE(D().Tap(Target::Path("PopupFriendMatch/Frame/Status/Ready/BtnCreate")));
    // The code is shown; the search is still being asked for (its cancel button comes with the
    // service's answer), and the back key closes the popup in the very next frame.
    EXPECT_EQ(D().TextOf(Target::Path("Status/Created/Code")).size(), 4u);
    ASSERT_FALSE(D().NotShown(Target::Path("PopupFriendMatch/Frame/BtnMatchCancel")).empty())
        << "the search had already started";
    Shot("friend-code");
    DRIVE(D().Back());
    DRIVE(D().WaitGone(Target::Path("PopupFriendMatch")));
    D().Frames(60);
    DRIVE(D().Tap(Target::Path("BottomUI/TabHome")));
    ASSERT_NO_FATAL_FAILURE(CloseDailyCheck());
    ASSERT_NO_FATAL_FAILURE(FindABotMatch());
    DRIVE(D().Wait(kHandCard, 20));
}

// After a bot match the player asks for a rematch; the bot takes it and the next match starts.
// On the way, an emoticon from the game-over popup: the panel lies over the popup. In Korean.
TEST_F(MatchTest, ARematchWithTheBot) {
    ASSERT_NO_FATAL_FAILURE(ToLobby("KO"));
    ASSERT_NO_FATAL_FAILURE(FindABotMatch());
    DRIVE(D().Wait(kHandCard, 20));
    ASSERT_NO_FATAL_FAILURE(PlayToGameOver());
    Shot("game-over");
    DRIVE(D().Tap(Target::Path("PopupGameOver_v3/Frame/BtnEmoticon")));
    DRIVE(D().Wait(Target::Path("EmoticonManager/EmoticonPanel")));
    EXPECT_EQ(D().Blocker(Target::Path("EmoticonPanel/Sets/Set0/EMO_05")), "")
        << "the panel lies over the popup";
    Shot("game-over-emoticons");
    DRIVE(D().Tap(Target::Path("EmoticonPanel/Sets/Set0/EMO_05")));
    DRIVE(D().Wait(Target::Path("MyEmoticon/Emoticon4")));
    DRIVE(D().Tap(Target::Path("PopupGameOver_v3/Frame/BtnRematch")));
    DRIVE(D().Wait(Target::Text(Text("PopupGameOver_Rematch_001")), 2));
    Shot("rematch-asked");
    // The bot agrees; the loading scene, then the next match's first hand.
    DRIVE(D().WaitGone(kGameOver, 20));
    DRIVE(D().Wait(kHandCard, 30));
    D().Frames(60);
    Shot("rematch");
    EXPECT_EQ(D().TextOf(Target::Path("Scoreboard/ScoreHome")), "0");
    EXPECT_EQ(D().TextOf(Target::Path("Scoreboard/ScoreAway")), "0");
}

// The match just played, stored by the game server, chosen from the lobby's replay list and
// watched at double speed to its game-over popup.
TEST_F(MatchTest, TheReplayOfAFinishedMatch) {
    serviceOptions.writeReplays = true;
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    ASSERT_NO_FATAL_FAILURE(FindABotMatch());
    DRIVE(D().Wait(kHandCard, 20));
    ASSERT_NO_FATAL_FAILURE(PlayToGameOver());
    ASSERT_NO_FATAL_FAILURE(BackToTheLobby());
    DRIVE(D().Tap(Target::Path("PageHome/CenterMenuUI/BtnLive")));
    DRIVE(D().Wait(Target::Path("UILive/Scroll/Table/ReplaySlot"), 5));
    DRIVE(D().ExpectText(Text("UILive_Title")));
    Shot("replay-list");
    DRIVE(D().Tap(Target::Path("UILive/Scroll/Table/ReplaySlot")));
    DRIVE(D().Wait(Target::Path("TopLeft/Speed"), 20));
    DRIVE(D().Tap(Target::Path("TopLeft/Speed")));
    D().Frames(120);
    Shot("replay");
    DRIVE(D().Wait(kGameOver, 120));
    DRIVE(D().Wait(Target::Path("PopupGameOver_v3/Frame/BtnNext")));
    Shot("replay-game-over");
    EXPECT_EQ(D().TextOf(Target::Path("PopupGameOver_v3/Frame/Ribbon/ResultLabel/REPLAY/Label")),
              Text("PopupGameOver_Replay_001"));
    // Watching changes nothing: no rematch, no homeplate ad, no emoticons.
    for (const char* button : {"PopupGameOver_v3/Frame/BtnRematch", "PopupGameOver_v3/Frame/BtnHomeplateAd"})
        EXPECT_EQ(D().Blocker(Target::Path(button)),
                  std::string("UI Root/PopupManager/") + button + " is disabled");
    EXPECT_FALSE(D().NotShown(Target::Path("PopupGameOver_v3/Frame/BtnEmoticon")).empty());
}

}  // namespace
