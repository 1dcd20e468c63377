// The league page, the leaderboard and the mailbox, played by a returning player who signed in on
// an earlier run. His rivals are other players of the local backend: each signed up there, reported
// its trophies and published its league record as its own client does.

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/PlayerPrefManager.h"
#include "engine/Prefs.h"
#include "engine/WallClock.h"
#include "league/LeagueDeck.h"
#include "league/LeagueManager.h"
#include "league/LeagueUserData.h"
#include "platform/Database.h"
#include "platform/GamesService.h"
#include "platform/Settings.h"
#include "tests/journeys/HeldLink.h"
#include "tests/journeys/JourneyTest.h"
#include "tests/journeys/PlayerFiles.h"

namespace {

using drive::Target;

const Target kPlayBall = Target::Path("PageHome/BottomUI/BtnPlayBall");
const Target kHomeTab = Target::Path("Bars/BottomUI/TabHome");
const Target kLeagueTab = Target::Path("Bars/BottomUI/TabLeague");
const Target kGems = Target::Path("TopRightUI/Gem");
const Target kDailyCheckClaim = Target::Path("PopupDailyCheck/Frame/BtnGet");
const Target kBusy = Target::Path("Indicator/Blocker");
const Target kTabs[] = {Target::Path("UILeague/CenterMenu/Tab0"), Target::Path("UILeague/CenterMenu/Tab1"),
                        Target::Path("UILeague/CenterMenu/Tab2")};
const Target kSingleRow = Target::Path("SingleTable/Slots/LeagueUserSlot");
const Target kCountryRow = Target::Path("CountryTable/Slots/LeagueUserSlot");
const Target kGlobalRow = Target::Path("GlobalTable/Slots/LeagueUserSlot");
const Target kMyRow = Target::Path("SingleMine/LeagueUserSlot");
const Target kRewardInfo = Target::Path("UILeague/TopMenu/BtnRewardInfo");
const Target kProfile = Target::Path("PopupLeagueProfile/Frame");
const Target kProfileTile = Target::Path("PopupLeagueProfile/Frame/Deck/CardSlot/CardImage");
const Target kCopyDeck = Target::Path("PopupLeagueProfile/Frame/BtnApply");
const Target kCardInfo = Target::Path("PopupTacticCardInfo");
const Target kResultOk = Target::Path("PopupLeagueResult/Frame/BtnOK");
const Target kGradeOk = Target::Path("PopupElo/Frame/BtnOK");
const Target kLeaderboardRow = Target::Path("PopupLeaderboard/Frame/Rows/LeaderboardRow");
const Target kLeaderboardOk = Target::Path("PopupLeaderboard/Frame/BtnOK");
const Target kMessageOk = Target::Path("PopupMessage/Frame/BtnOK");
// Nothing of the league page lies there: only a popup's dimmed background takes a tap.
const Target kBesideEverything = Target::Point(60, 1100);

const std::vector<std::string> kDeck{"CARD_BEANBALL",   "CARD_MAXPITCH", "CARD_CURVEBALL", "CARD_ADVENTURER",
                                     "CARD_DOUBLEPLAY", "CARD_HIT",      "CARD_STEALBASE", "CARD_DOUBLEHIT",
                                     "CARD_CHASER",     "CARD_HOMERUN"};

template <class T>
platform::AsyncResult<T> Await(
    const std::function<void(std::function<void(platform::AsyncResult<T>)>)>& call) {
    std::promise<platform::AsyncResult<T>> answer;
    call([&answer](platform::AsyncResult<T> r) { answer.set_value(std::move(r)); });
    return answer.get_future().get();
}

class LeagueTest : public journey::JourneyTest {
protected:
    struct Account {
        std::string id;
        std::string token;
    };
    struct RivalPlay {
        std::string name;
        int grade = 0;
        int homeplate = 0;
        int trophies = 0;
        std::string country = "kr";
    };

    // The player's phone is set to Korea: his country's table is that of "kr".
    void SetUp() override {
        JourneyTest::SetUp();
        setenv("LC_MESSAGES", "ko_KR.UTF-8", 1);
    }
    void TearDown() override {
        JourneyTest::TearDown();
        unsetenv("LC_MESSAGES");
    }

    drive::Result Hidden(const Target& target) {
        return D().NotShown(target).empty() ? drive::Result::Fail(D().PathOf(D().Find(target)) + " is shown")
                                            : drive::Result{};
    }

    // A player of the backend: signs up, reports his trophies and publishes his league record, as
    // his client does. The token store is where that client keeps its sign-in.
    Account Play(const RivalPlay& play, std::shared_ptr<platform::TokenStore> tokens =
                                            std::make_shared<platform::MemoryTokenStore>()) {
        platform::GamesServiceClient games(*platform::Url::Parse(services.BaseUrl()), std::move(tokens));
        auto user = Await<platform::LocalUser>([&](auto done) { games.SignInAsync(play.name, done); });
        EXPECT_TRUE(user.IsCompleted()) << user.error;
        Account account{user.value.id, games.Token()};
        auto score = Await<platform::LeaderboardScore>([&](auto done) {
            games.ReportScoreAsync(platform::Settings().LeaderboardId(), play.trophies, done);
        });
        EXPECT_TRUE(score.IsCompleted()) << score.error;
        const std::string record = LeagueUserData(play.name, play.homeplate, "", play.grade, play.country,
                                                  LeagueDeck(kDeck).GetDeckString())
                                       .ToJson();
        platform::Database database(services.BaseUrl(), account.token);
        auto written = Await<void>([&](auto done) {
            database.RootReference()
                .Child("LeagueUserDatas")
                .Child(account.id)
                .SetRawJsonValueAsync(record, done);
        });
        EXPECT_TRUE(written.IsCompleted()) << written.error;
        return account;
    }

    // Twelve rivals in the two lowest grades, of two countries, with trophies 100 to 210.
    std::vector<Account> Rivals() {
        std::vector<Account> rivals;
        for (int i = 0; i < 12; ++i)
            rivals.push_back(
                Play({"Rival " + std::to_string(i), i % 2, 10 + i, 100 + 10 * i, i % 3 ? "kr" : "jp"}));
        return rivals;
    }

    // The journey's player: a finished tutorial and a sign-in of an earlier run (the games
    // service's token in the data folder, automatic sign-in on), his trophies on the board.
    void SignedInPlayer(const std::filesystem::path& data, journey::PlayerFiles files = {}) {
        ASSERT_EQ(files.Write(data), "");
        engine::PrefsStore prefs(data);
        prefs.SetInt(PlayerPrefManager::ON_AUTO_LOGIN, 1);
        ASSERT_TRUE(prefs.Save());
        me = Play({"Journey Nine", 0, 0, 120},
                  std::make_shared<platform::FileTokenStore>((data / "games_token").string()));
    }

    // The lobby's home page, the day's check claimed when it asks.
    void ToLobby() {
        DRIVE(D().Wait(kPlayBall, 30));
        D().Frames(30);
        if (D().NotShown(kDailyCheckClaim).empty()) {
            DRIVE(D().Tap(kDailyCheckClaim));
            DRIVE(D().WaitGone(kDailyCheckClaim, 5));
            D().Frames(120);  // the coins fly to the bar
        }
        DRIVE(D().Wait(kPlayBall, 5));
        DRIVE(Touchable(kPlayBall));
    }

    // The league page open with its tables drawn and nothing waiting.
    void LeaguePageReady() {
        DRIVE(D().Wait(kSingleRow, 20));
        DRIVE(D().WaitGone(kBusy, 20));
        DRIVE(D().Wait(kSingleRow, 5));
    }

    // The rivals a player reads in the shown table, dragging it up by a row until its end.
    std::set<std::string> RivalsSeenScrolling() {
        std::set<std::string> seen;
        for (int drag = 0; drag < 12; ++drag) {
            const std::size_t count = seen.size();
            for (const auto& text : D().VisibleTexts())
                if (text.starts_with("Rival ")) seen.insert(text);
            if (drag > 0 && seen.size() == count) break;
            EXPECT_TRUE(D().Drag(Target::Point(360, 800), Target::Point(360, 500)).ok());
            D().Frames(60);
        }
        return seen;
    }

    // The operators' tool, run as an operator runs it, against the backend's database.
    int MailTool(const std::vector<std::string>& args) {
        std::string command = std::string("DIAMOND_DATABASE_URL='") + services.BaseUrl() +
                              "' DIAMOND_OPERATOR_TOKEN='" + services.backend->OperatorToken() + "' '" +
                              DIAMOND_MAILTOOL + "' --store '" +
                              (DataFolder().parent_path() / "mailtool.db").string() + "'";
        for (const auto& a : args) command += " '" + a + "'";
        const int status = std::system((command + " > /dev/null").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    Account me;
};

// A first league: the page waits for the rivals behind the busy indicator (no tap and no back key
// gets through), then shows the three tables, their rows and profiles, and the rewards.
TEST_F(LeagueTest, ALeagueStartsAgainstThePlayersOfTheBackend) {
    journey::HeldLink database;
    Launch("EN", [&](const std::filesystem::path& data) {
        ASSERT_EQ(database.Start(services.backend->Port()), "");
        // The database is reached through a link the journey can hold, as a slow network would.
        setenv("DIAMOND_DATABASE_URL", database.Url().c_str(), 1);
        Rivals();
        SignedInPlayer(data);
    });
    ASSERT_NO_FATAL_FAILURE(ToLobby());

    database.Hold();
    DRIVE(D().Tap(kLeagueTab));
    DRIVE(D().Wait(kTabs[0], 5));
    D().Frames(30);  // the spinner shows after a moment
    Shot("waiting-for-rivals");
    EXPECT_NE(D().Blocker(kHomeTab).find("Indicator"), std::string::npos) << D().Blocker(kHomeTab);
    const auto home = D().Where(kHomeTab);
    ASSERT_TRUE(home);
    DRIVE(D().Tap(Target::Point(home->x, home->y)));
    DRIVE(D().Back());
    D().Frames(30);
    DRIVE(Hidden(kPlayBall));  // neither went home
    DRIVE(D().Wait(kBusy, 1));
    database.Release();

    ASSERT_NO_FATAL_FAILURE(LeaguePageReady());
    DRIVE(D().ExpectText(Text("LeagueGrade_001")));
    DRIVE(D().ExpectText(Text("League_Zone_Up")));
    DRIVE(D().ExpectText("Journey Nine"));
    Shot("league");

    // The table scrolls when a row is dragged: rows below come into view.
    const auto before = D().VisibleTexts();
    const auto from = D().Where(Target::Text(Text("League_Zone_Up")));
    ASSERT_TRUE(from);
    DRIVE(D().Drag(Target::Point(from->x, from->y + 180), Target::Point(from->x, from->y - 320)));
    D().Frames(60);
    std::set<std::string> revealed;
    for (const auto& text : D().VisibleTexts())
        if (text.starts_with("Rival") && std::find(before.begin(), before.end(), text) == before.end())
            revealed.insert(text);
    EXPECT_FALSE(revealed.empty()) << "no row came into view";
    Shot("league-scrolled");

    // A rival's profile: his deck in the card page's tiles, each opening the card's information.
    DRIVE(D().Tap(kSingleRow));
    DRIVE(D().Wait(kProfileTile, 5));
    D().Frames(20);
    EXPECT_EQ(D().SpriteOf(kProfileTile), "card_beanball");
    DRIVE(D().ExpectText(Text("CardName_BEANBALL")));
    DRIVE(D().ExpectText(Text("CardName_HOMERUN")));
    for (const auto& text : D().VisibleTexts()) EXPECT_FALSE(text.starts_with("CARD_")) << "a raw card code";
    DRIVE(Touchable(kCopyDeck));  // the player owns every card of it
    Shot("rival-profile");
    DRIVE(D().Tap(kProfileTile));
    DRIVE(D().Wait(kCardInfo, 5));
    Shot("rival-card-info");
    DRIVE(D().Back());
    DRIVE(D().WaitGone(kCardInfo, 5));
    DRIVE(D().Wait(kProfile, 5));
    DRIVE(D().Back());
    DRIVE(D().WaitGone(kProfile, 5));

    // The player's own row: his profile, which offers no copy of his own deck.
    DRIVE(D().Tap(kMyRow));
    DRIVE(D().Wait(kProfileTile, 5));
    D().Frames(20);
    DRIVE(Hidden(kCopyDeck));
    Shot("own-profile");
    DRIVE(D().Back());
    DRIVE(D().WaitGone(kProfile, 5));

    // The other two tables: the players of the player's country ("kr"), and everyone.
    DRIVE(D().Tap(kTabs[1]));
    DRIVE(D().Wait(kCountryRow, 5));
    DRIVE(Hidden(kSingleRow));
    Shot("country-ranking");
    std::set<std::string> everyone, countrymen;
    for (int i = 0; i < 12; ++i) {
        everyone.insert("Rival " + std::to_string(i));
        if (i % 3) countrymen.insert("Rival " + std::to_string(i));
    }
    EXPECT_EQ(RivalsSeenScrolling(), countrymen);
    DRIVE(D().Tap(kTabs[2]));
    DRIVE(D().Wait(kGlobalRow, 5));
    DRIVE(Hidden(kCountryRow));
    Shot("global-ranking");
    EXPECT_EQ(RivalsSeenScrolling(), everyone);
    DRIVE(D().Tap(kTabs[0]));
    DRIVE(D().Wait(kSingleRow, 5));

    // The rewards of the grade, closed by the back key.
    DRIVE(D().Tap(kRewardInfo));
    DRIVE(D().Wait(Target::Text("20 " + Text("UIShop_004")), 5));
    DRIVE(D().ExpectText("8 " + Text("UIShop_004")));
    Shot("rewards");
    DRIVE(D().Back());
    DRIVE(D().WaitGone(Target::Path("PopupLeagueRewardInfo"), 5));

    // The back key keeps the league page (the lobby sends it home from the other pages only);
    // the home tab leaves it.
    DRIVE(D().Back());
    D().Frames(30);
    DRIVE(Touchable(kTabs[0]));
    DRIVE(D().Tap(kHomeTab));
    DRIVE(D().Wait(kPlayBall, 5));
}

// A league whose time ran out while the player was away: the page shows its result, pays the
// gems, then the grade change; only the grade popup's OK lets the next league begin.
TEST_F(LeagueTest, AnEndedLeagueShowsItsResultAndGradeThenTheNextBegins) {
    Launch("EN", [&](const std::filesystem::path& data) {
        const auto rivals = Rivals();
        // Nine of them were drawn four days ago; a grade-0 league lasts three. Their gains since:
        // 40 for the first, 15 down to 8 for the others; the player gained 20 and stands second.
        journey::PlayerFiles files;
        files.goods = {{"GEM", 50},
                       {"League_Status", 1},
                       {"League_Grade", 0},
                       {"League_Homeplate", 30},
                       {"League_StartHomeplate", 10}};
        files.texts = {
            {"League_StartTime", LeagueManager::DateText(engine::WallClock::LocalNow().AddDays(-4))}};
        for (int i = 0; i < LeagueManager::kCompetitorCount; ++i) {
            const int gain = i == 0 ? 40 : 16 - i;
            files.texts["League_CompetitorId_" + std::to_string(i)] = rivals[static_cast<std::size_t>(i)].id;
            files.goods["League_CompetitorStartHomeplate_" + std::to_string(i)] = 10 + i - gain;
        }
        SignedInPlayer(data, files);
    });
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    const std::string gemsBefore = D().TextOf(kGems);
    DRIVE(D().Tap(kLeagueTab));

    DRIVE(D().Wait(kResultOk, 20));
    D().Frames(30);
    DRIVE(D().ExpectText(" +20"));
    DRIVE(D().ExpectText(" +16"));  // the gems of rank 2 in grade 0
    DRIVE(D().ExpectText("Journey Nine"));
    Shot("league-result");
    // The back key closes the result as its OK does: the grade popup follows.
    DRIVE(D().Back());
    DRIVE(D().Wait(kGradeOk, 5));
    D().Frames(30);
    DRIVE(D().ExpectText(Text("PopupRanking_v2_007")));
    DRIVE(D().ExpectText(Text("LeagueGrade_002")));
    Shot("league-promoted");
    // Only its OK leaves the grade popup: neither the back key nor a tap beside it does.
    DRIVE(D().Back());
    DRIVE(D().Tap(kBesideEverything));
    D().Frames(30);
    DRIVE(Touchable(kGradeOk));
    DRIVE(D().Tap(kGradeOk));
    DRIVE(D().WaitGone(kGradeOk, 5));

    // The next league, in the new grade, against rivals of the backend.
    ASSERT_NO_FATAL_FAILURE(LeaguePageReady());
    DRIVE(D().WaitUntil(
        [&] { return D().TextOf(Target::Path("TopMenu/GradeTitle")) == Text("LeagueGrade_002"); }, 10,
        "the title of the new grade"));
    DRIVE(D().WaitUntil([&] { return D().TextOf(Target::Path("TopMenu/LessTime")) == "4D 23H"; }, 10,
                        "the five days of a grade-1 league"));
    EXPECT_EQ(std::stoi(D().TextOf(kGems)), std::stoi(gemsBefore) + 16);
    Shot("next-league");
    DRIVE(Hidden(kResultOk));
}

// The home page's leaderboard button shows the board: rank, name and score of the best ten, and
// the player's own entry under them.
TEST_F(LeagueTest, TheLeaderboardListsTheBestPlayers) {
    Launch("EN", [&](const std::filesystem::path& data) {
        Rivals();
        SignedInPlayer(data);
    });
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    DRIVE(D().Tap(Target::Path("PageHome/TopMenuUI/BtnLeaderboard")));
    DRIVE(D().Wait(kLeaderboardRow, 10));
    DRIVE(D().WaitGone(kBusy, 10));
    for (const char* text :
         {"Leaderboard_Title", "Leaderboard_Rank", "Leaderboard_Name", "Leaderboard_Score"})
        DRIVE(D().ExpectText(Text(text)));
    DRIVE(D().ExpectText("Rival 11"));
    DRIVE(D().ExpectText("210"));
    DRIVE(D().ExpectText("Rival 2"));  // the tenth
    const auto shown = D().VisibleTexts();
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "Rival 1"), shown.end())
        << "only the best ten are listed";
    DRIVE(D().ExpectText("Journey Nine"));
    DRIVE(D().ExpectText("11"));  // his rank, under the ten
    Shot("leaderboard");
    DRIVE(D().Back());
    DRIVE(D().WaitGone(kLeaderboardOk, 5));
    DRIVE(Touchable(kPlayBall));
}

// A gift the operators send with their tool arrives in the mailbox once: its popup shows and the
// gems are added; after a relaunch it neither shows nor pays again.
TEST_F(LeagueTest, AGiftFromTheMailToolArrivesOnce) {
    Launch("EN", [&](const std::filesystem::path& data) {
        journey::PlayerFiles files;
        files.goods["GEM"] = 50;
        SignedInPlayer(data, files);
    });
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    const int gems = std::stoi(D().TextOf(kGems));
    ASSERT_EQ(MailTool({"send", me.id, "Gift", "A gift from the team", "0", "GEM", "100", "--popup"}), 0);

    // The mailbox is read each time the home page opens.
    DRIVE(D().Tap(Target::Path("Bars/BottomUI/TabPlay")));
    DRIVE(D().WaitGone(kPlayBall, 5));
    DRIVE(D().Tap(kHomeTab));
    DRIVE(D().Wait(kMessageOk, 20));
    D().Frames(30);
    DRIVE(D().ExpectText("Gift"));
    DRIVE(D().ExpectText("A gift from the team"));
    DRIVE(D().ExpectText(Text("UIShop_004")));
    DRIVE(D().ExpectText("+100"));
    Shot("gift");
    DRIVE(D().Back());
    DRIVE(D().WaitGone(kMessageOk, 5));
    DRIVE(D().WaitUntil([&] { return D().TextOf(kGems) == std::to_string(gems + 100); }, 5, "the gems"));
    DRIVE(D().WaitUntil(
        [&] {
            return services.backend->Database().Get({"Messages", me.id}).is_null();
        },
        10, "the mailbox emptied"));

    ASSERT_NO_FATAL_FAILURE(Relaunch());
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    D().Frames(240);
    DRIVE(Hidden(kMessageOk));
    EXPECT_EQ(D().TextOf(kGems), std::to_string(gems + 100));
    Shot("after-relaunch");
}

}  // namespace
