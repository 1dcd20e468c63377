#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Object.h"
#include "engine/Singleton.h"
#include "league/LeagueRanking.h"
#include "league/LeagueUserData_Competitor.h"
#include "league/LeagueUserData_SingleLeagueCompetitor.h"
#include "platform/Database.h"

class SQLManager;
class UILeague;

// The asynchronous league: each player is placed in a grade from 0 to 6, and a league of a fixed
// length runs for him alone against nine other players chosen from the cloud node
// "LeagueUserDatas", ranked by homeplates gained since its start. The node's reads complete on the
// database's worker thread, which only stores what it read and raises a flag; everything else
// happens in Update on the main thread. Comes with the start-up template.
class LeagueManager : public engine::Singleton<LeagueManager> {
public:
    using SingleTableCallback =
        std::function<void(const std::vector<LeagueUserData_SingleLeagueCompetitor>&)>;
    using RankingTableCallback =
        std::function<void(const LeagueBaselines&, const std::vector<LeagueUserData_Competitor>&)>;

    static constexpr int kGradeCount = 7;
    static constexpr int kCompetitorCount = 9;
    // The games-service id of the editor's test account; it never takes part.
    static constexpr const char* _EditorId = "0_0Editor";
    static constexpr const char* kEditorUserId = _EditorId;
    static constexpr const char* _LeagueUserNameLocalSaved = "LeagueUserNamesLocalSaved";
    static constexpr const char* _League_GlobalyUesrDataLocalSaved = "League_GlobalyUesrDataLocalSaved";
    // The saved TEXT key naming the league whose end reward was paid: its `League_StartTime`, or
    // kRewardPaidNoStart for a league without one. A result shown again after a restart pays
    // nothing twice. Earlier versions kept the start text in a preference of the same name.
    static constexpr const char* kRewardPaidStart = "League_RewardPaidStart";
    static constexpr const char* kRewardPaidNoStart = "no start time";
    // The league's length in days and the head start [lower, upper) of each grade.
    static const std::array<double, kGradeCount> _LeagueTotalDay;
    static const std::array<std::array<int, 2>, kGradeCount> _StartHomeplateMinusMaxValue;

    LeagueManager();
    ~LeagueManager() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Takes the handle of "LeagueUserDatas", makes sure the five cache tables exist and forgets
    // any node read held. Runs on the database set-up's worker thread.
    void Init(platform::DatabaseReference reference);
    platform::DatabaseReference Reference() const;

    // Starts a league when none runs, else refreshes the running one. The league page calls it
    // each time it opens; a league's end calls it to begin the next.
    void LeagueStart();

    // Writes the player's league record under LeagueUserDatas/<games-service user id>, one
    // asynchronous write whose outcome is only logged. Nothing happens while uploads are disabled
    // for this player, the database is not open, the player is not signed in, or the id is empty
    // or the editor's.
    void SetRankDataToFirebase();
    // The record as it is written: compact JSON of the saved name, homeplates, quit time, grade,
    // country and the selected deck's codes (as a JSON text of its own).
    static std::string BuildRankData();

    static int GetRankInList(const std::string& userId,
                             const std::vector<LeagueUserData_SingleLeagueCompetitor>& list,
                             const LeagueBaselines& baselines);

    // Sign-out: the league's cached lists count as not saved.
    static void Logout_DeleteLocalDatas();

    // ---- rules
    // A grade read from saved data or a record, kept within 0..6.
    static int ClampGrade(std::int64_t grade);
    // New grade after rank `rank` (1 best) in grade `grade`: up for 1-3, same for 4-7, down below.
    static int NextGrade(int grade, int rank);
    // Gems paid for rank `rank` in grade `grade`.
    static int RewardGems(int grade, int rank);
    // A draw from [lower, upper) of the grade's head start.
    static int DrawHeadStart(int grade);
    // Date text: the decimal text of a local moment in the saved quit time's 64-bit form.
    static std::string DateText(engine::DateTime local);
    static std::optional<engine::DateTime> ReadDateText(const std::string& text);
    // The running league's end (local), from League_StartTime and League_Grade; nullopt without
    // a readable start time.
    static std::optional<engine::DateTime> LeagueEndTime();
    // The end moment is at or before now.
    static bool LeagueElapsedTimeCheck();
    // The player's own entry: games-service id, team name, homeplates, quit time, grade, country
    // and deck text.
    static LeagueUserData_SingleLeagueCompetitor MyEntry();
    static LeagueUserData MyRecord();
    static std::string PlayerId();

    // The competitor search over the seven grade lists: `competitorCount` users drawn in the
    // grade `nowRank`, then each lower grade down to 0, then each higher one up to 6. The player
    // and the editor's account are never taken.
    static std::vector<LeagueUserData_SingleLeagueCompetitor> FindCompetitor(
        const std::array<std::vector<LeagueUserData_Competitor>, kGradeCount>& UserList, int nowRank,
        int originRank, int competitorCount);

    // The league page's table builders (bound by the lobby); each called only when bound.
    SingleTableCallback _SetSingleLeagueRankingTable;
    RankingTableCallback _SetCountryLeagueRankingTable;
    RankingTableCallback _SetGlobalLeagueRankingTable;
    // The lobby's league page, refreshed once a new league's competitors are stored.
    engine::Ref<UILeague> _UILeague;

    // ---- state, main thread
    std::array<std::vector<LeagueUserData_Competitor>, kGradeCount> _UserDatasList;
    std::vector<LeagueUserData_Competitor> _CountryUserDataList;
    std::vector<LeagueUserData_Competitor> _GlobalUserDataList;
    LeagueBaselines _StartedGlobalUserData;
    LeagueBaselines _StartedCountryUserData;
    std::vector<LeagueUserData_SingleLeagueCompetitor> _ReloadedUserDatas;
    std::vector<std::string> _UserNames;

    SQLManager* Cache() const { return _SqlManager.get(); }
    // Replaces the cache (tests; the default lies in the data folder).
    void SetCache(std::unique_ptr<SQLManager> cache);

private:
    enum class ReadKind { AllUserData, LeagueStart };
    void GetCompetitor(bool atLeagueStarted);
    void LeagueDataReload();
    void ReloadCallback();
    // The competitors of the saved slots (id, baseline) as the node holds them now.
    static std::vector<LeagueUserData_SingleLeagueCompetitor> BuildReload(
        const platform::DataSnapshot& node, const std::vector<std::pair<std::string, std::int32_t>>& slots);
    void GetAllUserDatas(bool atleagueStart);
    void ListsFromSnapshot(const platform::DataSnapshot& node);
    void BaselinesFromCache();
    void LeagueEnd(std::vector<LeagueUserData_SingleLeagueCompetitor> list);
    void EndCallback();
    void StoreUserNames();
    void CheckCacheRebuilt();
    void OnReadFailed();
    std::shared_ptr<const platform::DataSnapshot> HeldSnapshot() const;
    static std::vector<std::pair<std::string, std::int32_t>> SavedCompetitors();

    std::unique_ptr<SQLManager> _SqlManager;

    // ---- hand-off from the database's worker thread: written under the lock, then the flag
    // raised (release); the main thread reads a flag (acquire), clears it, then takes the data.
    // Shared with the completions, which may outlive the manager.
    struct Handoff {
        std::mutex mutex;
        platform::DatabaseReference reference;
        std::shared_ptr<const platform::DataSnapshot> snapshot;
        std::vector<std::string> userNames;
        std::vector<LeagueUserData_SingleLeagueCompetitor> reload;
        std::atomic<bool> userDataReload{false};
        std::atomic<bool> getAllUserData{false};
        std::atomic<bool> notEnough{false};
        std::atomic<bool> leagueStart{false};
        std::atomic<bool> readFailed{false};
        // A completion still counts only when it belongs to the latest request.
        std::atomic<int> generation{0};
    };
    std::shared_ptr<Handoff> h_ = std::make_shared<Handoff>();

    // The league whose end is on screen (its start text), so a second opening of the page while
    // the result is shown runs no second end.
    std::string _EndingStart;
    // Clears `_EndingStart` when the last popup holding the end's callback lets it go.
    struct EndingOnScreen {
        EndingOnScreen(engine::Ref<LeagueManager> owner, std::string text)
            : self(std::move(owner)), start(std::move(text)) {}
        engine::Ref<LeagueManager> self;
        std::string start;
        ~EndingOnScreen();
    };
};
