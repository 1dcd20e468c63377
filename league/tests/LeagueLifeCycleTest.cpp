#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "core/FirebaseMng.h"
#include "core/GameContext.h"
#include "core/NotifycationMng.h"
#include "core/PlatformServices.h"
#include "core/PlayerPrefManager.h"
#include "core/TibUtil.h"
#include "core/tests/SessionFixture.h"
#include "data/GameConstant.h"
#include "data/LocalInventory.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/WallClock.h"
#include "engine/gui/Label.h"
#include "league/LeagueManager.h"
#include "league/LeagueUserData_SingleLeagueCompetitor.h"
#include "league/PopupElo.h"
#include "league/PopupLeagueResult.h"
#include "league/SQLManager.h"
#include "league/SQLManagerExtenstion.h"
#include "league/UserName.h"
#include "platform/Database.h"
#include "ui/Indicator.h"
#include "ui/PopupCommonAlert.h"
#include "ui/PopupManager.h"
#include "ui/TibLabelParser.h"
#include "ui/TibSwitch.h"

namespace {

using namespace std::chrono_literals;
using sessiontest::SessionTest;
using Single = LeagueUserData_SingleLeagueCompetitor;

nlohmann::json Record(int homeplate, int grade, const std::string& country = "kr") {
    return nlohmann::json::parse(LeagueUserData("Team", homeplate, "", grade, country, "").ToJson());
}

class LeagueLifeCycleTest : public SessionTest {
public:
    void SetUp() override {
        TibUtil::SetCountrySource([] { return std::string("KR"); });
        ColdStart();
        PopupManager::Create();
        indicator = engine::GameObject::Create("Indicator")->AddComponent<Indicator>();
        transport = std::make_shared<platform::MemoryDatabaseTransport>();
        Connect();
        FirebaseMng::Instance()->_Connected = true;
        GameContext::Instance()->SignIn();
        ASSERT_TRUE(StepsUntil([] { return GameContext::Instance()->Logined(); }));
        league()->_SetSingleLeagueRankingTable = [this](const std::vector<Single>& list) {
            ++singleTables;
            lastSingle = list;
        };
    }
    void TearDown() override { TibUtil::SetCountrySource(nullptr); }

    // The database set-up handing over the node, as at a (re)start: nothing read is held.
    void Connect() {
        platform::Database database(transport);
        league()->Init(database.Reference("LeagueUserDatas"));
    }
    // `count` users u00.. of grade `grade` with 10 homeplates, the player's own record and the
    // editor's account.
    void SetUsers(int count, int grade = 0) {
        nlohmann::json users = nlohmann::json::object();
        char id[16];
        for (int i = 0; i < count; ++i) {
            std::snprintf(id, sizeof id, "u%02d", i);
            users[id] = Record(10, grade);
        }
        users["g-1234"] = Record(0, grade);
        users[LeagueManager::_EditorId] = Record(0, grade);
        transport->SetTree({{"LeagueUserDatas", users}});
    }
    LeagueManager* league() { return LeagueManager::Instance(); }
    LocalInventory* inventory() { return LocalInventory::Instance(); }

    bool Running() { return inventory()->GetDataInt("League_Status") == 1; }
    template <class P>
    P* Top() {
        auto* top = PopupManager::Instance()->GetTopMost();
        return top ? dynamic_cast<P*>(top) : nullptr;
    }
    void StartLeague() {
        league()->LeagueStart();
        ASSERT_TRUE(StepsUntil([&] { return Running(); }));
    }

    std::shared_ptr<platform::MemoryDatabaseTransport> transport;
    Indicator* indicator = nullptr;
    int singleTables = 0;
    std::vector<Single> lastSingle;
};

TEST_F(LeagueLifeCycleTest, AFirstRunStartsALeagueOfNineDistinctCompetitors) {
    SetUsers(12);
    league()->LeagueStart();
    EXPECT_TRUE(indicator->IsVisible());
    EXPECT_FALSE(inventory()->GetDataText("League_StartTime").empty());
    ASSERT_TRUE(StepsUntil([&] { return Running(); }));

    std::set<std::string> ids;
    for (int i = 0; i < 9; ++i) {
        const std::string id = inventory()->GetDataText("League_CompetitorId_" + std::to_string(i));
        EXPECT_EQ(id.rfind("u", 0), 0u) << id;  // never the player or the editor's account
        ids.insert(id);
        // Grade 0's head start is 0, 1 or 2 below the cloud count of 10.
        const int baseline = inventory()->GetDataInt("League_CompetitorStartHomeplate_" + std::to_string(i));
        EXPECT_GE(baseline, 8);
        EXPECT_LE(baseline, 10);
    }
    EXPECT_EQ(ids.size(), 9u);
    EXPECT_EQ(singleTables, 1);
    EXPECT_EQ(lastSingle.size(), 9u);
    auto* cache = league()->Cache();
    EXPECT_EQ(SQLManagerExtenstion::Selects<Single>(*cache).size(), 9u);
    EXPECT_EQ(SQLManagerExtenstion::Selects<UserName>(*cache).size(),
              14u);  // every key, own and editor's too
    EXPECT_EQ(PlayerPrefManager::GetIntForKey(LeagueManager::_LeagueUserNameLocalSaved), 1);
    EXPECT_EQ(PlayerPrefManager::GetIntForKey(LeagueManager::_League_GlobalyUesrDataLocalSaved), 1);
    EXPECT_FALSE(PlayerPrefManager::GetStringForKey(PlayerPrefManager::LEAGUE_GET_COMPETITOR_TIME).empty());
    EXPECT_FALSE(indicator->IsVisible());
}

TEST_F(LeagueLifeCycleTest, NoLeagueStartsWhileTheNodeHoldsTooFewOrCannotBeRead) {
    struct Case {
        const char* name;
        std::function<void(LeagueLifeCycleTest&)> arrange;
        const char* alertId;
    };
    const Case cases[] = {
        {"eight keys, own and editor's included", [](LeagueLifeCycleTest& t) { t.SetUsers(6); },
         "League_Wait_001"},
        {"the read fails",
         [](LeagueLifeCycleTest& t) {
             t.SetUsers(12);
             t.transport->FailNext("offline");
         },
         "Popup_Network_Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(*this);
        league()->LeagueStart();
        ASSERT_TRUE(StepsUntil([&] { return Top<PopupCommonAlert>() != nullptr; }));
        ASSERT_TRUE(Top<PopupCommonAlert>()->_lpContent.get());
        EXPECT_EQ(Top<PopupCommonAlert>()->_lpContent->Id(), c.alertId);
        EXPECT_FALSE(indicator->IsVisible());  // the page is never left frozen
        EXPECT_FALSE(Running());
        PopupManager::Instance()->RemoveAll();
        engine.Step(1, 0.0);
    }
}

// A new league leaves its end reminder with the notifications (due when the grade's league ends)
// and reports reaching the grade to the social network once.
TEST_F(LeagueLifeCycleTest, ANewLeagueSchedulesItsEndReminderAndReportsItsGradeOnce) {
    PlatformServices::Configure(PlatformServices::Settings(), folder.string());  // the analytics file
    auto socialEvents = [&](const std::string& name) {
        std::ifstream in(folder / "analytics.jsonl");
        int n = 0;
        for (std::string line; std::getline(in, line);)
            n += line.find("\"facebook\"") != std::string::npos && line.find(name) != std::string::npos;
        return n;
    };
    struct Case {
        int grade;
        double days;
        const char* event;
    };
    for (const Case c : {Case{0, 3, "content_unlocked_league01"}, Case{4, 7, "content_unlocked_league05"}}) {
        SCOPED_TRACE(c.grade);
        SetUsers(12, c.grade);
        for (int start = 0; start < 2; ++start) {
            inventory()->SetLocalData_GOOD("League_Status", 0, true);
            inventory()->SetLocalData_GOOD("League_Grade", c.grade, true);
            StartLeague();
            const auto& list = NotifycationMng::Instance()->NotiInfoList();
            ASSERT_EQ(list.size(), 3u) << "the two daily reminders and the league's end, never more";
            EXPECT_FALSE(list.back()._IsFixedTime);
            EXPECT_EQ(list.back()._TimeSpan, engine::TimeSpan::FromHours(24 * c.days));
            EXPECT_EQ(socialEvents(c.event), 1);
        }
    }
}

// Between cloud reads the lists, baselines and competitors come from the cache; a read older than
// a day goes to the cloud again.
TEST_F(LeagueLifeCycleTest, ARefreshUsesTheCacheWithinADay) {
    SetUsers(12);
    StartLeague();
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::LEAGUE_RELOAD_DATA_COUNT, 9);
    struct Case {
        double hoursAgo;
        int reads;
    };
    for (const Case c : {Case{23, 0}, Case{25, 1}}) {
        SCOPED_TRACE(c.hoursAgo);
        Connect();  // as after a restart: no node read in memory
        PlayerPrefManager::SetStringForKey(
            PlayerPrefManager::LEAGUE_GET_COMPETITOR_TIME,
            LeagueManager::DateText(engine::WallClock::LocalNow().AddDays(-c.hoursAgo / 24)));
        const int calls = transport->CallCount();
        const int tables = singleTables;
        league()->LeagueStart();
        ASSERT_TRUE(StepsUntil([&] { return singleTables > tables; }));
        EXPECT_EQ(transport->CallCount() - calls, c.reads);
        EXPECT_EQ(lastSingle.size(), 9u);
        EXPECT_FALSE(indicator->IsVisible());
    }
}

TEST_F(LeagueLifeCycleTest, AnEndedLeaguePaysOnceMovesTheGradeAtOkAndStartsTheNext) {
    SetUsers(12, 2);
    inventory()->SetLocalData_GOOD("League_Grade", 2, true);
    StartLeague();
    // Every competitor gains 30; the player gains 100 and finishes first.
    auto tree = transport->Tree();
    for (auto& [id, record] : tree["LeagueUserDatas"].items())
        if (id.rfind("u", 0) == 0) record["_Homeplate"] = 40;
    transport->SetTree(tree);
    inventory()->AddLocalData_GOOD("League_Homeplate", 100);
    inventory()->EditLocalData("League_StartTime",
                               LeagueManager::DateText(engine::WallClock::LocalNow().AddDays(-5)),
                               LOCALDATA_TYPE::TEXT);
    const int gems = inventory()->GetDataInt(GameConstant::gemAssetCode);

    league()->LeagueStart();
    ASSERT_TRUE(StepsUntil([&] { return Top<PopupLeagueResult>() != nullptr; }));
    EXPECT_EQ(inventory()->GetDataInt(GameConstant::gemAssetCode), gems + 40);
    auto* result = Top<PopupLeagueResult>();
    EXPECT_EQ(result->_RankLabel->Text(), "1");
    EXPECT_EQ(result->_RankDecoSwitch->GetCase(), "1");
    EXPECT_EQ(result->_HomeplateLabel->Text(), " +100");
    EXPECT_EQ(result->_GetGemCountLabel->Text(), " +40");
    // The page opened again while the result shows: no second end, no second payment.
    league()->LeagueStart();
    StepsUntil([&] { return !indicator->IsVisible(); });
    EXPECT_EQ(inventory()->GetDataInt(GameConstant::gemAssetCode), gems + 40);

    Top<PopupLeagueResult>()->OnClickClose();
    engine.Step(1, 0.0);
    auto* elo = Top<PopupElo>();
    ASSERT_TRUE(elo);
    EXPECT_EQ(elo->GetChangeType(), PopupElo::ChangeType::PROMOTE);
    elo->OnBackBtnClick();  // only OK leaves it
    engine.Step(1, 0.0);
    ASSERT_EQ(Top<PopupElo>(), elo);
    EXPECT_EQ(inventory()->GetDataInt("League_Grade"), 2);  // still the ended league's grade

    elo->OnClickOk();
    EXPECT_EQ(inventory()->GetDataInt("League_Grade"), 3);
    EXPECT_EQ(inventory()->GetDataInt("League_StartHomeplate"), inventory()->GetDataInt("League_Homeplate"));
    ASSERT_TRUE(StepsUntil([&] { return Running(); }));  // the next league, in the new grade
    EXPECT_FALSE(LeagueManager::LeagueElapsedTimeCheck());
}

// The end stays on screen only while its popups do: when the result or the grade popup goes
// without the grade popup's OK (destroyed with its scene, say by an error popup's return to INIT),
// or never opens for want of a popup manager, the next opening of the page shows the result again.
TEST_F(LeagueLifeCycleTest, AnEndWhosePopupsGoWithoutTheirOkShowsAgainAtTheNextOpening) {
    SetUsers(12);
    StartLeague();
    inventory()->EditLocalData("League_StartTime",
                               LeagueManager::DateText(engine::WallClock::LocalNow().AddDays(-5)),
                               LOCALDATA_TYPE::TEXT);
    auto showResult = [&] {
        league()->LeagueStart();
        return StepsUntil([&] { return Top<PopupLeagueResult>() != nullptr; });
    };
    auto destroy = [&](engine::Component* popup) {
        engine::Destroy(popup->gameObject());
        engine.Step(1, 0.0);
    };
    struct Case {
        const char* name;
        std::function<void()> loseTheEnd;
    };
    const Case cases[] = {
        {"the result popup destroyed",
         [&] {
             ASSERT_TRUE(showResult());
             destroy(Top<PopupLeagueResult>());
         }},
        {"the grade popup destroyed",
         [&] {
             ASSERT_TRUE(showResult());
             Top<PopupLeagueResult>()->OnClickClose();
             engine.Step(1, 0.0);
             ASSERT_TRUE(Top<PopupElo>());
             destroy(Top<PopupElo>());
         }},
        {"no popup manager",
         [&] {
             destroy(PopupManager::Instance());
             league()->LeagueStart();
             ASSERT_TRUE(StepsUntil([&] { return !indicator->IsVisible(); }));
             PopupManager::Create();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.loseTheEnd();
        ASSERT_TRUE(showResult()) << "the league's end is locked";
        destroy(Top<PopupLeagueResult>());
    }
    EXPECT_TRUE(Running());  // still the ended league, waiting for the grade popup's OK
    EXPECT_TRUE(LeagueManager::LeagueElapsedTimeCheck());
}

// The paid mark is written in the same save as the gems. As a preference it reached disk only at a
// pause, so a stop in between paid again; and an empty start time, the preference's default, made
// the reward unpayable.
TEST_F(LeagueLifeCycleTest, AnEndRewardIsPaidOnceAcrossAStopEvenWithoutAStartTime) {
    const std::string start = LeagueManager::DateText(engine::WallClock::LocalNow().AddDays(-5));
    struct Row {
        const char* name;
        std::string start, earlierPreference;
        bool pays;
    };
    const Row rows[] = {{"a league", start, "", true},
                        {"no start time", "", "", true},
                        {"paid by an earlier version", start, start, false}};
    const int reward = LeagueManager::RewardGems(0, 1);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        inventory()->EditLocalData("League_StartTime", row.start, LOCALDATA_TYPE::TEXT);
        inventory()->EditLocalData(LeagueManager::kRewardPaidStart, std::string(), LOCALDATA_TYPE::TEXT);
        // A stop loses the preferences not yet on disk; an earlier version's reached it long ago.
        auto stop = [&] {
            engine::Prefs::UseMemory();
            if (!row.earlierPreference.empty())
                PlayerPrefManager::SetStringForKey(LeagueManager::kRewardPaidStart, row.earlierPreference);
        };
        stop();
        const int gems = inventory()->GetDataInt(GameConstant::gemAssetCode);
        for (int shown = 0; shown < 2; ++shown) {
            ASSERT_TRUE(PopupLeagueResult::Create(100, 1, {}));
            PopupManager::Instance()->RemoveAll();
            engine.Step(1, 0.0);
            stop();
        }
        const int paid = row.pays ? reward : 0;
        EXPECT_EQ(inventory()->GetDataInt(GameConstant::gemAssetCode), gems + paid);
        auto saved = LocalDataIOManager::Load(GameConstant::gemAssetCode);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->ToJson()["freeValue"], gems + paid) << "the gems are on disk with the mark";
    }
}

// A damaged cache file is set aside at the next start; the league then takes everything from the
// cloud again instead of trusting marks that describe the lost file.
TEST_F(LeagueLifeCycleTest, ADamagedCacheFileIsReplacedAndRefilledFromTheCloud) {
    SetUsers(12);
    StartLeague();
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::LEAGUE_RELOAD_DATA_COUNT, 9);
    const std::string path = (folder / "damaged.db").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(2048, 'z');
    }
    league()->SetCache(std::make_unique<SQLManager>(path));
    Connect();  // the restart's set-up finds the file damaged
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));

    const int calls = transport->CallCount();
    const int tables = singleTables;
    league()->LeagueStart();
    ASSERT_TRUE(StepsUntil([&] { return singleTables > tables; }));
    EXPECT_GE(transport->CallCount() - calls, 1);  // from the cloud, although the last read is recent
    EXPECT_EQ(lastSingle.size(), 9u);
    EXPECT_EQ(SQLManagerExtenstion::Selects<Single>(*league()->Cache()).size(), 9u);
    EXPECT_EQ(SQLManagerExtenstion::Selects<UserName>(*league()->Cache()).size(), 14u);
}

// The search: the player's grade, each lower one down to 0, then each higher one up to 6; within a
// grade in list order; never the player or the editor's account.
TEST_F(LeagueLifeCycleTest, TheCompetitorSearchWalksTheGradesInItsOrder) {
    struct Case {
        const char* name;
        int grade;
        std::array<int, 7> perGrade;
        std::vector<std::pair<int, int>> expect;  // (grade, how many) in the order taken
    };
    const Case cases[] = {
        {"plenty in the own grade", 0, {20, 5, 0, 0, 0, 0, 0}, {{0, 9}}},
        {"down first, then up", 3, {0, 10, 2, 4, 6, 0, 0}, {{3, 4}, {2, 2}, {1, 3}}},
        {"from the bottom up", 0, {5, 10, 0, 0, 0, 0, 0}, {{0, 5}, {1, 4}}},
        {"too few anywhere",
         6,
         {1, 1, 1, 1, 1, 1, 1},
         {{6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::vector<LeagueUserData_Competitor>, 7> lists;
        for (int g = 0; g < 7; ++g) {
            // The player and the editor's account are never taken (a drawn place holding one is
            // made up from the next grade, so they sit only where a whole grade is taken).
            if (g == 6) lists[g].emplace_back("g-1234", "Me", 0, "", g, "kr", "");
            for (int i = 0; i < c.perGrade[g]; ++i)
                lists[g].emplace_back("g" + std::to_string(g) + "_" + std::to_string(100 + i), "T", 0, "", g,
                                      "kr", "");
            if (g == 6) lists[g].emplace_back(LeagueManager::_EditorId, "Ed", 0, "", g, "kr", "");
        }
        auto found = league()->FindCompetitor(lists, c.grade, c.grade, 9);
        std::vector<std::pair<int, int>> taken;
        std::set<std::string> ids;
        std::string previous;
        for (const auto& user : found) {
            const int g = user._UserId[1] - '0';
            ASSERT_EQ(user._UserId[0], 'g') << user._UserId;
            if (taken.empty() || taken.back().first != g) {
                taken.push_back({g, 0});
                previous.clear();
            }
            ++taken.back().second;
            EXPECT_GT(user._UserId, previous);  // list order within a grade
            previous = user._UserId;
            ids.insert(user._UserId);
        }
        EXPECT_EQ(taken, c.expect);
        EXPECT_EQ(ids.size(), found.size());
    }
}

TEST_F(LeagueLifeCycleTest, BrokenOrOutOfRangeRecordsAreLeftOutOfTheLists) {
    SetUsers(9);
    auto tree = transport->Tree();
    tree["LeagueUserDatas"]["bad-grade"] = Record(10, 99);
    tree["LeagueUserDatas"]["bad-type"] = {{"_Homeplate", "lots"}};
    tree["LeagueUserDatas"]["not-a-record"] = 7;
    transport->SetTree(tree);
    StartLeague();
    for (const auto& user : league()->_GlobalUserDataList)
        EXPECT_EQ(user._UserId.rfind("u", 0), 0u) << user._UserId;
    EXPECT_EQ(league()->_GlobalUserDataList.size(), 9u);
}

}  // namespace
