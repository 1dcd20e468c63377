/*
 * Runs the player's league from start to end: it reads the players' records from a database node
 * or the local SQL cache, picks competitors, refreshes their scores and closes the league with a
 * result popup. LeagueStart begins or resumes a league through GetCompetitor. Completions of reads
 * touch only the shared state h_: they store data under its mutex, then raise an atomic flag, and
 * Update takes the flags and carries on from there. A generation number makes a superseded read
 * drop its result. The saved League_Status decides between a new league (0) and a running one.
 */
#include "league/LeagueManager.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

#include "core/FacebookLog.h"
#include "core/FacebookMng.h"
#include "core/FirebaseMng.h"
#include "core/GameContext.h"
#include "core/NotifycationMng.h"
#include "core/PlatformServices.h"
#include "core/PlayerPrefManager.h"
#include "core/RandomLinearArray.h"
#include "core/TibUtil.h"
#include "data/GameConstant.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalData_TEXT.h"
#include "data/LocalInventory.h"
#include "data/Persistence.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "league/CountryUserData.h"
#include "league/GlobalUserData.h"
#include "league/LeagueDeck.h"
#include "league/PopupLeagueResult.h"
#include "league/SQLManager.h"
#include "league/SQLManagerExtenstion.h"
#include "league/UILeague.h"
#include "league/UserName.h"
#include "platform/GamesService.h"
#include "ui/Indicator.h"
#include "ui/PopupCommonAlert.h"

namespace {

using Competitor = LeagueUserData_Competitor;
using Single = LeagueUserData_SingleLeagueCompetitor;

// Shown while a new league cannot find enough players yet.
constexpr const char* kNotEnoughUsersText = "League_Wait_001";
constexpr const char* kReadFailedText = "Popup_Network_Error";

// Saved-data keys of one competitor slot: slot 0 uses League_CompetitorId_0 and
// League_CompetitorStartHomeplate_0. The two values belong together, and a changed key format
// would lose the slots of leagues already saved.
std::string CompetitorIdKey(int i) {
    return "League_CompetitorId_" + std::to_string(i);
}
std::string CompetitorBaselineKey(int i) {
    return "League_CompetitorStartHomeplate_" + std::to_string(i);
}

// The child keys of a node read: a map's keys, a plain value's own key, none when empty.
std::vector<std::string> NodeKeys(const platform::DataSnapshot& node) {
    if (!node.Exists()) return {};
    if (node.Value().is_object()) return node.ChildKeys();
    return {node.Key()};
}

void ShowIndicator() {
    if (auto* indicator = Indicator::Instance()) indicator->Show();
}
void HideIndicator() {
    if (auto* indicator = Indicator::Instance()) indicator->Hide();
}

LocalInventory* Inventory() {
    return LocalInventory::Instance();
}

}  // namespace

// League length in days by grade: grade 0 lasts 3 days, grade 4 lasts 7. Index it with a clamped
// grade only.
const std::array<double, LeagueManager::kGradeCount> LeagueManager::_LeagueTotalDay = {3, 5, 5, 5, 7, 7, 7};
// Per grade, the two bounds DrawHeadStart gives to the random draw. The drawn number is taken off
// a competitor's homeplates to get his baseline, so he enters the league with that much gain
// already.
const std::array<std::array<int, 2>, LeagueManager::kGradeCount> LeagueManager::_StartHomeplateMinusMaxValue =
    {{{0, 3}, {1, 5}, {2, 5}, {3, 8}, {5, 12}, {8, 15}, {8, 15}}};

LeagueManager::LeagueManager() = default;
LeagueManager::~LeagueManager() = default;

void LeagueManager::Awake() {
    if (!ClaimInstance()) return;
    KeepAcrossSceneLoads(gameObject());
    // A cache handed in through SetCache before Awake is kept. An empty data path falls back to
    // the working directory.
    if (!_SqlManager) {
        const std::string& dir = engine::Application::DataPath();
        _SqlManager =
            std::make_unique<SQLManager>((dir.empty() ? std::string(".") : dir) + "/league_cache.db");
    }
}

void LeagueManager::OnDestroy() {
    // Completions still in flight find a newer generation and drop what they read.
    ++h_->generation;
}

void LeagueManager::SetCache(std::unique_ptr<SQLManager> cache) {
    _SqlManager = std::move(cache);
}

// Takes the node's handle and drops the held snapshot, which was read through the earlier one. The
// tables are created only if a cache is already there, so Awake or SetCache has to come first.
void LeagueManager::Init(platform::DatabaseReference reference) {
    std::lock_guard lock(h_->mutex);
    h_->reference = std::move(reference);
    h_->snapshot.reset();
    if (_SqlManager) {
        _SqlManager->CreateTable<Competitor>();
        _SqlManager->CreateTable<UserName>();
        _SqlManager->CreateTable<Single>();
        _SqlManager->CreateTable<GlobalUserData>();
        _SqlManager->CreateTable<CountryUserData>();
    }
}

platform::DatabaseReference LeagueManager::Reference() const {
    std::lock_guard lock(h_->mutex);
    return h_->reference;
}

// Returns shared ownership, so the caller can go on reading the node after the lock is released,
// even if a completion puts a newer snapshot in its place meanwhile.
std::shared_ptr<const platform::DataSnapshot> LeagueManager::HeldSnapshot() const {
    std::lock_guard lock(h_->mutex);
    return h_->snapshot;
}

// ---- rules ---------------------------------------------------------------------------------------

int LeagueManager::ClampGrade(std::int64_t grade) {
    // Grades come from saved data and index fixed tables, so they must be brought into range
    // first: -1 becomes 0 and 9 becomes 6.
    return static_cast<int>(std::clamp<std::int64_t>(grade, 0, kGradeCount - 1));
}

// Ranks 1 to 3 climb one grade, 4 to 7 stay, 8 and worse drop one. The clamp holds both ends: rank
// 1 in grade 6 stays in 6, rank 9 in grade 0 stays in 0.
int LeagueManager::NextGrade(int grade, int rank) {
    int next = grade;
    if (rank <= 3)
        next = grade + 1;
    else if (rank >= 8)
        next = grade - 1;
    return ClampGrade(next);
}

int LeagueManager::RewardGems(int grade, int rank) {
    // Ranks 1, 2 and 3 have a reward column each (0, 1, 2), ranks 4 to 7 share column 3 and the
    // rest share column 4. A rank below 1 is treated as rank 1, which keeps the index from going
    // negative.
    const int column = rank <= 3 ? std::max(rank, 1) - 1 : (rank <= 7 ? 3 : 4);
    return PopupLeagueResult::_RewardArray[static_cast<std::size_t>(ClampGrade(grade))]
                                          [static_cast<std::size_t>(column)];
}

int LeagueManager::DrawHeadStart(int grade) {
    const auto& range = _StartHomeplateMinusMaxValue[static_cast<std::size_t>(ClampGrade(grade))];
    return engine::Random::Range(range[0], range[1]);
}

std::string LeagueManager::DateText(engine::DateTime local) {
    return std::to_string(engine::WallClock::ToLocalBinary(local));
}

// The inverse of DateText. The whole text must be one integer: from_chars has to stop exactly at
// its end, so an empty text, trailing characters as in "12x" or a number beyond 64 bits give
// nullopt, as does a value FromBinary refuses.
std::optional<engine::DateTime> LeagueManager::ReadDateText(const std::string& text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    engine::DateTime local;
    if (!engine::WallClock::FromBinary(value, local)) return std::nullopt;
    return local;
}

// Start time plus the length for the saved grade: a grade 1 league ends 5 days after its start.
// Since the grade is read at the time of the call, changing League_Grade during a league moves its
// end.
std::optional<engine::DateTime> LeagueManager::LeagueEndTime() {
    auto* inventory = Inventory();
    if (!inventory) return std::nullopt;
    auto start = ReadDateText(inventory->GetDataText("League_StartTime"));
    if (!start) return std::nullopt;
    const int grade = ClampGrade(inventory->GetDataInt("League_Grade"));
    return start->AddDays(_LeagueTotalDay[static_cast<std::size_t>(grade)]);
}

bool LeagueManager::LeagueElapsedTimeCheck() {
    auto end = LeagueEndTime();
    // A start time that cannot be read counts as ended, so the league can close and begin again.
    return !end || *end <= engine::WallClock::LocalNow();
}

// Empty without a games service or a signed-in user; the upload relies on this to do nothing then.
std::string LeagueManager::PlayerId() {
    auto games = PlatformServices::GamesService();
    auto user = games ? games->User() : std::nullopt;
    return user ? user->id : std::string();
}

// Builds the player's record from the saved data, both for the upload and for his own row in the
// final ranking. At most the first 10 cards of the selected preset go into the deck text; without
// an inventory the saved fields are empty or 0.
LeagueUserData LeagueManager::MyRecord() {
    auto* inventory = LocalInventory::Instance();
    std::vector<std::string> codes;
    if (inventory) {
        auto* saved = inventory->GetDataAs<LocalData_DeckInfo>(
            LocalData_DeckInfo::PresetKey(GameConstant::selectedDeckPreset));
        if (saved) {
            for (std::size_t i = 0; i < saved->_DeckList.size() && i < 10; ++i)
                codes.push_back(saved->_DeckList[i].assetCode);
        }
    }
    return LeagueUserData(inventory ? inventory->GetDataText("USER_NAME") : std::string(),
                          inventory ? inventory->GetDataInt("League_Homeplate") : 0,
                          inventory ? inventory->GetDataText("QuitTime") : std::string(),
                          inventory ? inventory->GetDataInt("League_Grade") : 0, TibUtil::GetCountry(),
                          LeagueDeck(std::move(codes)).GetDeckString());
}

LeagueUserData_SingleLeagueCompetitor LeagueManager::MyEntry() {
    return Single(PlayerId(), MyRecord());
}

// Lists the slots in order, each id with its baseline. Unfilled slots are included with an empty
// id, which BuildReload skips.
std::vector<std::pair<std::string, std::int32_t>> LeagueManager::SavedCompetitors() {
    std::vector<std::pair<std::string, std::int32_t>> slots;
    auto* inventory = Inventory();
    for (int i = 0; i < kCompetitorCount; ++i) {
        if (!inventory) break;
        slots.emplace_back(inventory->GetDataText(CompetitorIdKey(i)),
                           inventory->GetDataInt(CompetitorBaselineKey(i)));
    }
    return slots;
}

// ---- upload --------------------------------------------------------------------------------------

std::string LeagueManager::BuildRankData() {
    return MyRecord().ToJson();
}

// Uploads the player's record under his own id, replacing the value there. Nothing is sent while
// sending is disabled in the saved data, without a connection or login, or for the id _EditorId,
// which the reading side leaves out as well.
void LeagueManager::SetRankDataToFirebase() {
    auto* inventory = LocalInventory::Instance();
    if (inventory && inventory->GetDataInt("League_DataSendDisable") == 1) return;
    auto* firebase = FirebaseMng::Instance();
    if (!firebase || !firebase->_Connected) return;
    auto* context = GameContext::Instance();
    if (!context || !context->Logined()) return;
    const std::string id = PlayerId();
    if (id.empty() || id == _EditorId) return;

    // A bad id gives an invalid child reference, whose write faults without being sent.
    Reference().Child(id).SetRawJsonValueAsync(BuildRankData(), [](platform::AsyncResult<void> result) {
        if (result.IsFaulted()) engine::Log::Warning("league record upload failed: " + result.error);
    });
}

// Deletes no rows; it clears the flags that let cached data be used. With them at 0, GetCompetitor
// reads the node again and GetAllUserDatas draws new baselines from the snapshot.
void LeagueManager::Logout_DeleteLocalDatas() {
    PlayerPrefManager::SetIntForKey(_LeagueUserNameLocalSaved, 0);
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::LEAGUE_COMPETITOR_LOCAL_SAVED, 0);
    PlayerPrefManager::SetIntForKey(_League_GlobalyUesrDataLocalSaved, 0);
}

int LeagueManager::GetRankInList(const std::string& userId, const std::vector<Single>& list,
                                 const LeagueBaselines& baselines) {
    return LeagueRanking::GetRankInList(userId, list, baselines);
}

// ---- opening ------------------------------------------------------------------------------------

void LeagueManager::CheckCacheRebuilt() {
    // A damaged cache file was replaced by an empty one: everything comes from the cloud again.
    if (_SqlManager && _SqlManager->TakeRebuilt()) {
        Logout_DeleteLocalDatas();
        // A count of 0 is below kCompetitorCount, so the next LeagueDataReload does not take the
        // competitors from the emptied cache.
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::LEAGUE_RELOAD_DATA_COUNT, 0);
    }
}

// Entry point for opening the league, and for starting the next one after a result. A league
// already running is only refreshed; otherwise the start values are written and a search for
// competitors begins. The indicator shown here is hidden by Update once one of the outcomes
// arrives.
void LeagueManager::LeagueStart() {
    auto* inventory = Inventory();
    if (!inventory) return;
    ShowIndicator();
    CheckCacheRebuilt();
    if (inventory->GetDataInt("League_Status") != 0) {
        GetCompetitor(false);
        _ReloadedUserDatas.clear();
        return;
    }
    // The present homeplate count becomes the player's baseline, from which his gain is measured:
    // starting at 120 and ending at 150 scores 30.
    inventory->SetLocalData_GOOD("League_StartHomeplate", inventory->GetDataInt("League_Homeplate"), true);
    const engine::DateTime now = engine::WallClock::LocalNow();
    if (auto* start = inventory->GetDataAs<LocalData_TEXT>("League_StartTime"))
        start->EditValue(DateText(now));
    // League_Status is still 0 here; Update sets it to 1 after the competitors are stored. If the
    // read fails or finds too few players, the next opening therefore comes this way again, with a
    // new start time and baseline.
    GetCompetitor(true);
    inventory->SaveInventory(true);

    const int grade = ClampGrade(inventory->GetDataInt("League_Grade"));
    if (auto* notifications = NotifycationMng::Instance())
        notifications->CallLeagueEndNotification(
            now.AddDays(_LeagueTotalDay[static_cast<std::size_t>(grade)]) - now);
    const std::string firstLog = PlayerPrefManager::FirstLogLeagueStartGradeKey(grade);
    // The event is logged once per grade, remembered by a preference. Grade 0 is logged as
    // league_grade_01.
    if (PlayerPrefManager::GetIntForKey(firstLog) == 0) {
        PlayerPrefManager::SetIntForKey(firstLog, 1);
        const std::string event = "league_grade_0" + std::to_string(grade + 1);
        FirebaseMng::FirebaseLog(event, event, event);
        FacebookMng::FacebookLog(FacebookLog::Content_Unlocked_League[static_cast<std::size_t>(grade)]);
    }
}

// Gets the ids of all players, from the node at a league start, when the last read is over a day
// old or when no ids are cached, and from the cache otherwise. Either way the result reaches
// Update as a flag, so both paths continue in the same place.
void LeagueManager::GetCompetitor(bool atLeagueStarted) {
    const engine::DateTime now = engine::WallClock::LocalNow();
    auto last =
        ReadDateText(PlayerPrefManager::GetStringForKey(PlayerPrefManager::LEAGUE_GET_COMPETITOR_TIME));
    // A missing or unreadable time counts as two days ago, which makes the data stale and forces a
    // read.
    const engine::DateTime lastRead = last ? *last : now.AddDays(-2);
    const bool stale = lastRead.AddDays(1) < now;
    if (stale || PlayerPrefManager::GetIntForKey(_LeagueUserNameLocalSaved) != 1 || atLeagueStarted) {
        auto reference = Reference();
        auto h = h_;
        // Raising the generation makes completions of earlier reads return without touching the
        // shared state, so a slow old answer cannot overwrite a newer one. The lambda holds h and
        // not this, because it may run after the manager is destroyed.
        const int generation = ++h->generation;
        reference.GetValueAsync(
            [h, generation, atLeagueStarted](platform::AsyncResult<platform::DataSnapshot> r) {
                if (generation != h->generation.load()) return;  // a newer request, or the manager is gone
                if (r.IsFaulted()) {
                    engine::Log::Warning("league node read failed: " + r.error);
                    h->readFailed.store(true, std::memory_order_release);
                    return;
                }
                auto keys = NodeKeys(r.value);
                {
                    // The data is stored before the flag is raised with release order; Update,
                    // seeing the flag, is then sure to see this snapshot and these keys. The
                    // snapshot is moved from here, which is why the keys were taken out first.
                    std::lock_guard lock(h->mutex);
                    h->snapshot = std::make_shared<const platform::DataSnapshot>(std::move(r.value));
                    h->userNames = keys;
                }
                // Exactly one flag is raised per successful read: a refresh goes on with whatever
                // was found, while a start needs at least kCompetitorCount ids in the node before
                // competitors are searched.
                if (!atLeagueStarted)
                    h->getAllUserData.store(true, std::memory_order_release);
                else if (keys.size() < static_cast<std::size_t>(kCompetitorCount))
                    h->notEnough.store(true, std::memory_order_release);
                else
                    h->leagueStart.store(true, std::memory_order_release);
            });
        return;
    }
    std::vector<std::string> ids;
    if (_SqlManager)
        for (auto& row : SQLManagerExtenstion::Selects<UserName>(*_SqlManager, "UserName"))
            ids.push_back(row._UserName);
    {
        std::lock_guard lock(h_->mutex);
        h_->userNames = std::move(ids);
    }
    h_->getAllUserData.store(true, std::memory_order_release);
}

void LeagueManager::OnReadFailed() {
    HideIndicator();
    PopupCommonAlert::Create(kReadFailedText, nullptr, false, true);
}

// ---- per frame ----------------------------------------------------------------------------------

void LeagueManager::Update() {
    // Reads and clears a flag in one step, so each signal is handled once and one raised during
    // the handling is kept for the next frame.
    auto take = [](std::atomic<bool>& flag) { return flag.exchange(false, std::memory_order_acq_rel); };
    auto takeUserNames = [this] {
        std::lock_guard lock(h_->mutex);
        _UserNames = h_->userNames;
    };

    if (take(h_->readFailed)) OnReadFailed();

    // This step comes before the userDataReload check because LeagueDataReload may raise that flag
    // at once, from the cache or the held snapshot; the reload is then finished in the same frame.
    if (take(h_->getAllUserData)) {
        takeUserNames();
        GetAllUserDatas(false);
        LeagueDataReload();
        StoreUserNames();
    }

    if (take(h_->notEnough)) {
        takeUserNames();
        PopupCommonAlert::Create(kNotEnoughUsersText, nullptr, false, true);
        HideIndicator();
    }

    if (take(h_->leagueStart)) {
        takeUserNames();
        auto* inventory = Inventory();
        if (inventory) {
            // Has to run before the search: it fills _UserDatasList, from which competitors are
            // picked, and _StartedGlobalUserData, from which their slot baselines are copied.
            GetAllUserDatas(true);
            const int grade = ClampGrade(inventory->GetDataInt("League_Grade"));
            auto found = FindCompetitor(_UserDatasList, grade, grade, kCompetitorCount);
            engine::Log::Info("league competitors found: " + std::to_string(found.size()));
            for (int i = 0; i < kCompetitorCount; ++i) {
                // Slots the search could not fill are cleared, so no player of an earlier league
                // stays in this one.
                const bool filled = i < static_cast<int>(found.size());
                const std::string id = filled ? found[static_cast<std::size_t>(i)]._UserId : std::string();
                auto baseline = _StartedGlobalUserData.find(id);
                if (auto* slot = inventory->GetDataAs<LocalData_TEXT>(CompetitorIdKey(i)))
                    slot->EditValue(id);
                inventory->SetLocalData_GOOD(
                    CompetitorBaselineKey(i),
                    filled && baseline != _StartedGlobalUserData.end() ? baseline->second : 0, true);
            }
            if (_SqlManager) _SqlManager->Replace(found);
            if (_SetSingleLeagueRankingTable) _SetSingleLeagueRankingTable(found);
            PlayerPrefManager::SetStringForKey(PlayerPrefManager::LEAGUE_GET_COMPETITOR_TIME,
                                               DateText(engine::WallClock::LocalNow()));
            StoreUserNames();
            // The status changes only after the slots are written, and the save below stores them
            // together, so a league marked as running has its competitors with it.
            inventory->SetLocalData_GOOD("League_Status", 1, true);
            inventory->SaveInventory(true);
            if (auto* page = _UILeague.get()) page->SetInfo();
        }
        HideIndicator();
    }

    if (take(h_->userDataReload)) {
        {
            std::lock_guard lock(h_->mutex);
            _ReloadedUserDatas = std::move(h_->reload);
            h_->reload.clear();
        }
        // The count is kept for LeagueDataReload: fewer entries than kCompetitorCount make the
        // next refresh go past the cache.
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::LEAGUE_RELOAD_DATA_COUNT,
                                        static_cast<int>(_ReloadedUserDatas.size()));
        if (_SqlManager) _SqlManager->Replace(_ReloadedUserDatas);
        if (_SetSingleLeagueRankingTable) _SetSingleLeagueRankingTable(_ReloadedUserDatas);
        // The list is passed by value, so the player's own entry that LeagueEnd adds does not get
        // into _ReloadedUserDatas.
        if (LeagueElapsedTimeCheck()) LeagueEnd(_ReloadedUserDatas);
        HideIndicator();
    }
}

void LeagueManager::StoreUserNames() {
    if (!_SqlManager) return;
    std::vector<UserName> rows;
    for (const auto& id : _UserNames) rows.emplace_back(id);
    // The flag is set only when the rows were stored; otherwise the next GetCompetitor reads the
    // node instead of relying on the table.
    if (_SqlManager->Replace(rows)) PlayerPrefManager::SetIntForKey(_LeagueUserNameLocalSaved, 1);
}

// ---- lists and baselines ------------------------------------------------------------------------

void LeagueManager::ListsFromSnapshot(const platform::DataSnapshot& node) {
    // Sorts the records into the grade, country and global lists. Only the grade lists are cleared
    // here; the caller has to empty the other two first, or players would be listed twice. The
    // player himself is left out, since his own record is added from the saved data when ranking.
    const std::string myId = PlayerId();
    const std::string country = TibUtil::GetCountry();
    for (auto& list : _UserDatasList) list.clear();
    for (const auto& id : _UserNames) {
        if (id == _EditorId || id == myId) continue;
        auto record = LeagueUserData::Parse(node.Child(id).Value());
        if (!record) {
            engine::Log::Warning("league: the record of " + id + " cannot be read; it is left out");
            continue;
        }
        // The grade is used as an array index just below, so a record from the node with a value
        // outside the range must not get that far.
        if (record->_NowReague < 0 || record->_NowReague >= kGradeCount) {
            engine::Log::Warning("league: the record of " + id + " has no grade 0..6; it is left out");
            continue;
        }
        Competitor user(id, *record);
        _UserDatasList[static_cast<std::size_t>(record->_NowReague)].push_back(user);
        if (record->_Country == country) _CountryUserDataList.push_back(user);
        // The move comes last because the grade and country lists take copies of the same object.
        _GlobalUserDataList.push_back(std::move(user));
    }
    if (_SqlManager) _SqlManager->Replace(_GlobalUserDataList);
}

// Restores the baselines stored at the last draw, so that gains go on counting from the same point
// after a restart. It adds to the maps and relies on GetAllUserDatas having cleared them.
void LeagueManager::BaselinesFromCache() {
    if (!_SqlManager) return;
    const std::string myId = PlayerId();
    for (auto& row : SQLManagerExtenstion::Selects<GlobalUserData>(*_SqlManager))
        if (row._Id != myId) _StartedGlobalUserData[row._Id] = row._StartHomeplateCount;
    for (auto& row : SQLManagerExtenstion::Selects<CountryUserData>(*_SqlManager))
        if (row._Id != myId) _StartedCountryUserData[row._Id] = row._StartHomeplateCount;
}

// Rebuilds the global and country lists with their baselines from one of three sources. At a
// league start, or when no baselines are stored, a held snapshot gives the records and new
// baselines are drawn. Later a snapshot gives fresh records with the stored baselines. Without a
// snapshot both come from the cache.
void LeagueManager::GetAllUserDatas(bool atleagueStart) {
    _GlobalUserDataList.clear();
    _CountryUserDataList.clear();
    _StartedGlobalUserData.clear();
    _StartedCountryUserData.clear();
    const std::string myId = PlayerId();
    const std::string country = TibUtil::GetCountry();
    auto snapshot = HeldSnapshot();

    if (snapshot &&
        (atleagueStart || PlayerPrefManager::GetIntForKey(_League_GlobalyUesrDataLocalSaved) == 0)) {
        ListsFromSnapshot(*snapshot);
        std::vector<GlobalUserData> globalRows;
        std::vector<CountryUserData> countryRows;
        for (const auto& user : _GlobalUserDataList) {
            // With 100 homeplates and a draw of 3 the baseline is 97, so the player shows a gain
            // of 3 from the start. The subtraction is done in 64 bits and cut off at INT32_MIN,
            // because a very low count from the node could otherwise overflow.
            const std::int64_t baseline =
                static_cast<std::int64_t>(user._Homeplate) - DrawHeadStart(user._NowReague);
            const auto value = static_cast<std::int32_t>(std::max<std::int64_t>(baseline, INT32_MIN));
            _StartedGlobalUserData[user._UserId] = value;
            globalRows.emplace_back(user._UserId, value);
            if (user._Country == country) {
                // The country table gets the same value as the global one instead of a second
                // draw, so a player has the same gain in both rankings.
                _StartedCountryUserData[user._UserId] = value;
                countryRows.emplace_back(user._UserId, value);
            }
        }
        // The flag needs both tables stored. If either fails it is not set here, so at 0 it lets
        // the next call with a snapshot draw again rather than rely on half the baselines.
        if (_SqlManager && _SqlManager->Replace(globalRows) && _SqlManager->Replace(countryRows))
            PlayerPrefManager::SetIntForKey(_League_GlobalyUesrDataLocalSaved, 1);
    } else if (snapshot) {
        // Drawing again here would change everyone's gain at each refresh, so only the records are
        // renewed.
        ListsFromSnapshot(*snapshot);
        BaselinesFromCache();
    } else {
        if (_SqlManager) {
            for (auto& row : SQLManagerExtenstion::Selects<Competitor>(*_SqlManager)) {
                if (row.UserId == myId) continue;
                row.SelectedDataInit();
                if (row._Country == country) _CountryUserDataList.push_back(row);
                _GlobalUserDataList.push_back(std::move(row));
            }
        }
        BaselinesFromCache();
    }
    engine::Log::Info("league users: " + std::to_string(_GlobalUserDataList.size()) + ", of the country " +
                      std::to_string(_CountryUserDataList.size()));
    if (_SetGlobalLeagueRankingTable)
        _SetGlobalLeagueRankingTable(_StartedGlobalUserData, _GlobalUserDataList);
    if (_SetCountryLeagueRankingTable)
        _SetCountryLeagueRankingTable(_StartedCountryUserData, _CountryUserDataList);
}

// Picks up to competitorCount players, beginning in the player's own grade. nowRank is the grade
// being searched and originRank the one the search began with; the caller passes the same clamped
// grade for both. The result is shorter when all grades together hold too few players.
std::vector<Single> LeagueManager::FindCompetitor(
    const std::array<std::vector<Competitor>, kGradeCount>& UserList, int nowRank, int originRank,
    int competitorCount) {
    std::vector<Single> result;
    const std::string myId = PlayerId();
    // Climbing and descending as a loop: the player's grade, each lower one, then each higher one.
    while (competitorCount > 0) {
        const auto& list = UserList[static_cast<std::size_t>(ClampGrade(nowRank))];
        auto take = [&](const Competitor& user) {
            // Skipped players do not lower the count, so their places stay open for the next
            // grade.
            if (user._UserId == myId || user._UserId == _EditorId) return;
            result.emplace_back(user._UserId, user);
            --competitorCount;
        };
        // A grade with more players than are still needed gives a random choice, made by marking
        // as many entries as are wanted; a smaller one is taken whole.
        if (competitorCount < static_cast<int>(list.size())) {
            RandomLinearArray<bool> marks(static_cast<int>(list.size()), false);
            for (int i = 0; i < competitorCount; ++i) marks.Insert(true);
            const auto& marked = marks.GetArray();
            for (std::size_t i = 0; i < list.size(); ++i)
                if (marked[i]) take(list[i]);
        } else {
            for (const auto& user : list) take(user);
        }
        if (competitorCount <= 0) break;
        // From grade 2 the order is 2, 1, 0, 3, 4, 5, 6. While nowRank is not above originRank the
        // search goes down; at 0 it jumps to originRank + 1 and from then on only climbs. No grade
        // is visited twice, so nobody is picked twice from the lists.
        if (nowRank > originRank) {
            if (nowRank >= kGradeCount - 1) break;
            ++nowRank;
        } else if (nowRank > 0) {
            --nowRank;
        } else {
            nowRank = originRank + 1;
            if (nowRank >= kGradeCount) break;
        }
    }
    return result;
}

// ---- refresh ------------------------------------------------------------------------------------

void LeagueManager::LeagueDataReload() {
    const engine::DateTime now = engine::WallClock::LocalNow();
    auto last =
        ReadDateText(PlayerPrefManager::GetStringForKey(PlayerPrefManager::LEAGUE_GET_COMPETITOR_TIME));
    const engine::DateTime lastRead = last ? *last : now.AddDays(-2);
    // The cached competitors are enough only when the last read is under a day old, the league has
    // not ended and the last reload was complete. An ended league always takes the other path, so
    // the final ranking is not built from cached rows.
    const bool cloud =
        lastRead.AddDays(1) < now || LeagueElapsedTimeCheck() ||
        PlayerPrefManager::GetIntForKey(PlayerPrefManager::LEAGUE_RELOAD_DATA_COUNT) < kCompetitorCount;
    if (!cloud) {
        std::vector<Single> rows;
        if (_SqlManager) rows = SQLManagerExtenstion::Selects<Single>(*_SqlManager);
        for (auto& row : rows) row.SelectedDataInit();
        {
            std::lock_guard lock(h_->mutex);
            h_->reload = std::move(rows);
        }
        h_->userDataReload.store(true, std::memory_order_release);
        return;
    }
    PlayerPrefManager::SetStringForKey(PlayerPrefManager::LEAGUE_GET_COMPETITOR_TIME, DateText(now));
    // GetCompetitor may have just read the node; using the held snapshot saves a second read of
    // the same data.
    if (HeldSnapshot()) {
        ReloadCallback();
        return;
    }
    // The slots are read now because the completion must not touch the manager or the inventory:
    // it may run on another thread or after the manager is gone. It gets the ids by copy and the
    // shared state through h.
    const auto ids = SavedCompetitors();
    auto h = h_;
    const int generation = ++h->generation;
    Reference().GetValueAsync([h, ids, generation](platform::AsyncResult<platform::DataSnapshot> r) {
        if (generation != h->generation.load()) return;
        if (r.IsFaulted()) {
            engine::Log::Warning("league refresh read failed: " + r.error);
            h->readFailed.store(true, std::memory_order_release);
            return;
        }
        auto list = BuildReload(r.value, ids);
        {
            std::lock_guard lock(h->mutex);
            h->reload = std::move(list);
        }
        h->userDataReload.store(true, std::memory_order_release);
    });
}

// Does the work of the read's completion with the snapshot already held, and signals it through
// the same flag.
void LeagueManager::ReloadCallback() {
    auto snapshot = HeldSnapshot();
    auto list = snapshot ? BuildReload(*snapshot, SavedCompetitors()) : std::vector<Single>();
    {
        std::lock_guard lock(h_->mutex);
        h_->reload = std::move(list);
    }
    h_->userDataReload.store(true, std::memory_order_release);
}

// Joins the saved slots with the node's records, in slot order. It works from its arguments alone,
// which lets the read's completion call it without the manager.
std::vector<Single> LeagueManager::BuildReload(
    const platform::DataSnapshot& node, const std::vector<std::pair<std::string, std::int32_t>>& slots) {
    std::vector<Single> list;
    for (const auto& [id, baseline] : slots) {
        if (id.empty()) continue;  // a slot the search could not fill
        auto record = LeagueUserData::Parse(node.Child(id).Value());
        if (!record) {
            // The record was removed or cannot be read: the competitor stays, with no gain.
            engine::Log::Warning("Reload User Data is Null! " + id);
            // The baseline stands in for the homeplates: with a baseline of 40 the gain is 40 - 40
            // = 0. Dropping the entry instead would shorten the list and could improve the
            // player's rank.
            LeagueUserData blank("", baseline, "", 0, "", "");
            list.emplace_back(id, blank);
            continue;
        }
        list.emplace_back(id, *record);
    }
    return list;
}

// ---- end ----------------------------------------------------------------------------------------

void LeagueManager::LeagueEnd(std::vector<Single> list) {
    auto* inventory = Inventory();
    if (!inventory) return;
    // The start time serves as the league's identity. An empty text cannot identify one, so the
    // check below is passed over in that case.
    const std::string start = inventory->GetDataText("League_StartTime");
    // The result of this league is already on screen (a second opening of the page).
    if (!_EndingStart.empty() && _EndingStart == start) return;
    _EndingStart = start;

    const std::string myId = PlayerId();
    // The competitor list does not contain the player, so he is added before ranking, with his
    // baseline set below under the same id.
    list.push_back(MyEntry());
    LeagueBaselines baselines;
    for (int i = 0; i < kCompetitorCount; ++i) {
        const std::string id = inventory->GetDataText(CompetitorIdKey(i));
        if (!id.empty()) baselines[id] = inventory->GetDataInt(CompetitorBaselineKey(i));
    }
    baselines[myId] = inventory->GetDataInt("League_StartHomeplate");
    const int rank = GetRankInList(myId, list, baselines);
    // Taken in 64 bits since the difference of two 32-bit counts may not fit in 32; it is clamped
    // when handed to the popup.
    const std::int64_t score = static_cast<std::int64_t>(inventory->GetDataInt("League_Homeplate")) -
                               inventory->GetDataInt("League_StartHomeplate");
    engine::Ref<LeagueManager> self(this);
    // The end is on screen for as long as the popups hold its callback: however they go (the
    // grade popup's OK, destroyed with their scene, never opened at all), a later opening of the
    // page can run the end again.
    auto onScreen = std::make_shared<EndingOnScreen>(self, start);
    PopupLeagueResult::Create(
        static_cast<int>(std::clamp<std::int64_t>(score, INT32_MIN, INT32_MAX)), rank,
        [self, onScreen] {
            if (auto* manager = self.get()) {
                // The order matters: EndCallback sets League_Status to 0, and only then does
                // LeagueStart begin a new league instead of refreshing the old one.
                manager->EndCallback();
                manager->LeagueStart();
            }
        },
        false, true);
}

// Clears the mark only if it still names this league, so a popup destroyed late cannot release the
// mark of a league that ended after it.
LeagueManager::EndingOnScreen::~EndingOnScreen() {
    if (auto* manager = self.get(); manager && manager->_EndingStart == start) manager->_EndingStart.clear();
}

// Closes the league in the saved data. Both cache flags go to 0 so that the ids and baselines of
// the ended league are not taken as current; the next opening reads the node and draws new
// baselines.
void LeagueManager::EndCallback() {
    auto* inventory = Inventory();
    if (!inventory) return;
    _EndingStart.clear();
    inventory->SetLocalData_GOOD("League_Status", 0, true);
    inventory->SetLocalData_GOOD("League_StartHomeplate", 0, true);
    inventory->SaveInventory(true);
    PlayerPrefManager::SetIntForKey(_LeagueUserNameLocalSaved, 0);
    PlayerPrefManager::SetIntForKey(_League_GlobalyUesrDataLocalSaved, 0);
}
