/*
 * Keeps the player's records in one map and routes reads, grants, payments and resets through it.
 * GetData finds a record in memory or loads it through LocalDataIOManager; the other methods
 * change records in place, and SaveInventory gathers those marked changed, hands them over in one
 * write, pushes the cloud copy if asked and redraws the status bar. StartUp depends on its order:
 * finish an interrupted save, load, run the two one-time moves, save. Screens and services are
 * reached through hooks that may be empty.
 */
#include "data/LocalInventory.h"

#include <algorithm>
#include <map>
#include <utility>

#include "data/Amount.h"
#include "data/GameConstant.h"
#include "data/LocalDataIOManager.h"
#include "data/LocalDataTypes.h"
#include "data/LocalData_CARD.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalData_GOOD.h"
#include "data/LocalData_TEXT.h"
#include "data/LocalMetaDataManager.h"
#include "data/Persistence.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {
constexpr int kMergedStadiums = 5;  // stadiums 0..4; the personal stadium keeps its own count
}

LocalInventoryHooks& LocalInventory::Hooks() {
    // Built on the first call, so hooks can be set before an inventory exists.
    static LocalInventoryHooks hooks;
    return hooks;
}

void LocalInventory::Awake() {
    // When the claim fails, this object does nothing more and is not kept across scene loads.
    if (!ClaimInstance()) return;
    KeepAcrossSceneLoads(gameObject());
}

void LocalInventory::Start() {
    StartUp();
}

void LocalInventory::Update() {
#ifndef NDEBUG
    // Development shortcuts; release builds have none.
    const auto& key = Hooks().keyWentDown;
    if (!key) return;
    // Both shortcuts add to the free part and save at once with a cloud push.
    if (key('C')) AddLocalData_GOOD(GameConstant::gemAssetCode, 100, true, true);
    if (key('A')) AddLocalData_GOOD(GameConstant::coinAssetCode, 200, true, true);
#endif
}

InventoryCloud* LocalInventory::Cloud() {
    // A lookup that finds nothing is repeated at the next call; callers must handle null.
    if (!_CloudDataManager) _CloudDataManager = gameObject()->GetComponent<InventoryCloud>();
    return _CloudDataManager.get();
}

void LocalInventory::StartUp() {
    // A save that a crash interrupted is finished before any record is read.
    LocalDataIOManager::CompleteInterruptedSave();
    Init();
    // Both moves change records in memory only; the save below writes them together with any other
    // change.
    MoveStadiumTrophies();
    SplitDeck();
    SaveInventory(true);
}

void LocalInventory::Init() {
    // Records already in memory are kept (with any change not yet saved); the map is rebuilt in
    // registry order.
    OrderedMap<std::unique_ptr<LocalData>> loaded;
    for (const auto& [key, info] : LocalDataTypes::_DataTypes) {
        std::unique_ptr<LocalData> record;
        // Moving the unique_ptr leaves the record at its address, so pointers handed out by
        // GetData earlier stay valid.
        if (auto* held = _LocalDatas.Find(key)) record = std::move(*held);
        if (!record) record = LocalDataIOManager::Load(key);
        // A key that gives no record is left out, so the map holds no null entry; the loops that
        // dereference records unchecked rely on this.
        if (record) loaded.Add(key, std::move(record));
    }
    _LocalDatas = std::move(loaded);
}

void LocalInventory::SoftInit() {
    // Called for its side effect: a held key is left as it is, a lacking one is loaded and added.
    for (const auto& [key, info] : LocalDataTypes::_DataTypes) GetData(key);
}

LocalData* LocalInventory::GetData(const std::string& key) {
    if (auto* held = _LocalDatas.Find(key)) return held->get();
    std::unique_ptr<LocalData> record = LocalDataIOManager::Load(key);
    if (!record) return nullptr;
    // Taken before the move below empties `record`; the heap object itself does not move.
    LocalData* raw = record.get();
    _LocalDatas.Add(key, std::move(record));
    return raw;
}

LocalDataValue LocalInventory::GetDataValue(const std::string& key, LOCALDATA_TYPE type) {
    LocalData* record = GetData(key);
    // Only requests for TEXT, GOOD or CARD are checked against the record's kind; a request for
    // another kind gives the number 0 whatever the record is.
    if (record && record->type != type &&
        (type == LOCALDATA_TYPE::TEXT || type == LOCALDATA_TYPE::GOOD || type == LOCALDATA_TYPE::CARD)) {
        engine::Log::Error("LocalInventory : " + key + " is " + LocalDataTypeName(record->type) + ", not " +
                           LocalDataTypeName(type));
        record = nullptr;
    }
    switch (type) {
        case LOCALDATA_TYPE::TEXT:
            // dynamic_cast turns null into null, so an unknown key and a refused kind both end in
            // the empty value.
            if (auto* text = dynamic_cast<LocalData_TEXT*>(record)) return text->GetValue();
            return std::string();
        case LOCALDATA_TYPE::GOOD:
        case LOCALDATA_TYPE::CARD:
            if (auto* good = dynamic_cast<LocalData_GOOD*>(record)) return good->GetValue();
            if (auto* card = dynamic_cast<LocalData_CARD*>(record)) return card->GetValue();
            return 0;
        default:
            return 0;
    }
}

int LocalInventory::GetDataInt(const std::string& key) {
    LocalData* record = GetData(key);
    if (auto* good = dynamic_cast<LocalData_GOOD*>(record)) return good->GetValue();
    if (auto* card = dynamic_cast<LocalData_CARD*>(record)) return card->GetValue();
    // Unlike GetDataValue, a record of the wrong kind gives 0 here without a log entry.
    return 0;
}

std::string LocalInventory::GetDataText(const std::string& key) {
    auto* text = dynamic_cast<LocalData_TEXT*>(GetData(key));
    return text ? text->GetValue() : std::string();
}

std::vector<LocalData*> LocalInventory::GetDatasOfType(LOCALDATA_TYPE type) const {
    std::vector<LocalData*> out;
    // Nothing is loaded here, so only records already in the map are seen. The returned pointers
    // are borrowed from it.
    for (const auto& [key, record] : _LocalDatas)
        if (record->type == type) out.push_back(record.get());
    return out;
}

bool LocalInventory::AddLocalData_GOOD(const std::string& key, int value, bool isfree, bool isAutoSave) {
    LocalData* record = GetData(key);
    if (!record) return false;
    // A true result means that the key was known; whether the amount changes is up to the record's
    // own AddData.
    record->AddData(value, isfree);
    if (isAutoSave) SaveInventory(true);
    return true;
}

bool LocalInventory::UseLocalData_GOOD(const std::string& key, int value) {
    LocalData* record = GetData(key);
    if (!record) return false;
    record->UseData(value);
    // Runs, and true is returned, even when the record refused the value, such as a number below 0
    // on a GOOD record.
    SaveInventory(true);
    return true;
}

bool LocalInventory::SetLocalData_GOOD(const std::string& key, int value, bool isfree) {
    // Null for an unknown key as well as for a record of another kind, so both are refused here.
    auto* good = GetDataAs<LocalData_GOOD>(key);
    if (!good) {
        engine::Log::Error("LocalInventory : SetLocalData_GOOD needs a GOOD key, not " + key);
        return false;
    }
    // Touches one part only: with 30 free and 20 paid, setting the free part to 0 leaves a total
    // of 20.
    good->SetData(value, isfree);
    return true;
}

void LocalInventory::EditLocalData(const std::string& key, const LocalDataValue& setValue,
                                   LOCALDATA_TYPE type) {
    LocalData* record = GetData(key);
    if (type == LOCALDATA_TYPE::GOOD) {
        auto* good = dynamic_cast<LocalData_GOOD*>(record);
        // get_if gives null when the variant holds the other alternative, so a text sent to a GOOD
        // key is logged and does not throw.
        const int* number = std::get_if<int>(&setValue);
        if (good && number)
            good->SetData(*number, true);
        else
            engine::Log::Error("LocalInventory : EditLocalData needs a GOOD key and a number for " + key);
    } else if (type == LOCALDATA_TYPE::TEXT) {
        auto* text = dynamic_cast<LocalData_TEXT*>(record);
        const std::string* value = std::get_if<std::string>(&setValue);
        if (text && value)
            text->EditValue(*value);
        else
            engine::Log::Error("LocalInventory : EditLocalData needs a TEXT key and a text for " + key);
    }
    SaveInventory(true);
}

void LocalInventory::AddLocalData(std::vector<ExchangeResult>& results, const ResultsCallback& callback,
                                  bool isAutoSave) {
    // Stays false when no entry could be granted, which spares the save.
    bool granted = false;
    for (const ExchangeResult& result : results) {
        const LocalDataInfo* info = LocalDataTypes::Find(result.assetCode);
        if (!info) {
            engine::Log::Error("LocalInventory : nothing to grant for the unknown code " + result.assetCode);
            continue;
        }
        // Other kinds are passed over without a log entry, before GetData would load them.
        if (info->type != LOCALDATA_TYPE::GOOD && info->type != LOCALDATA_TYPE::CARD) continue;
        if (LocalData* record = GetData(result.assetCode)) {
            // A code listed twice is credited once per entry.
            record->AddData(result.cnt, true);
            granted = true;
        }
    }
    // One save for the whole list, so a grant is never half written.
    if (isAutoSave && granted) SaveInventory(true);
    // Receives the caller's own list, skipped entries included. In PackOpen a change made by the
    // callback therefore reaches the popup too.
    if (callback) callback(results);
}

void LocalInventory::Get_GOODItem(const std::string& key, int count, const ResultsCallback& callback,
                                  bool isAutoSave) {
    // A list of one sends the grant through the same checks as a longer list. It dies when this
    // call returns, so the callback must not keep a reference to it.
    std::vector<ExchangeResult> results;
    results.emplace_back(key, count);
    AddLocalData(results, callback, isAutoSave);
}

bool LocalInventory::GetPack(const std::string& packName, const ResultsCallback& callback,
                             bool isAccumulated) {
    return PackOpen(packName, callback, {}, isAccumulated);
}

bool LocalInventory::GetPack(const std::string& packName, std::function<void()> closecallback,
                             bool isAccumulated) {
    // The results callback is left empty, which AddLocalData skips.
    return PackOpen(packName, {}, std::move(closecallback), isAccumulated);
}

bool LocalInventory::PackOpen(const std::string& packName, const ResultsCallback& callback,
                              std::function<void()> closecallback, bool isAccumulated) {
    const auto pack = LocalMetaDataManager::GetPack(packName);
    // The check for an empty Type protects the Type[0] reads below.
    if (!pack || pack->Type.empty()) {
        engine::Log::Error("LocalInventory : no pack " + packName);
        return false;
    }
    std::vector<ExchangeResult> results;
    // An amount of 0 or less adds no entry to the results.
    if (pack->AP > 0) results.emplace_back(GameConstant::coinAssetCode, pack->AP);
    if (pack->CASH > 0) results.emplace_back(GameConstant::gemAssetCode, pack->CASH);

    std::vector<std::pair<std::string, int>> drawn;  // in the order first drawn
    for (int i = 0; i < pack->GetCardCount; ++i) {
        // Each draw picks from the full set again, so cards can repeat: drawing A, B, A ends as A
        // with 2 and B with 1.
        const auto card = LocalMetaDataManager::GetRandomCard(pack->Type[0]);
        if (!card) {
            engine::Log::Error("LocalInventory : pack " + packName + " has no card of type " + pack->Type[0]);
            // Nothing has been granted at this point, so a failed draw, even of the last card,
            // leaves the inventory unchanged.
            return false;
        }
        auto it = std::find_if(drawn.begin(), drawn.end(),
                               [&](const auto& d) { return d.first == card->AssetCode; });
        if (it == drawn.end())
            drawn.emplace_back(card->AssetCode, 1);
        else
            ++it->second;
    }
    // Each result learns whether its card is new before anything is granted.
    for (const auto& [code, count] : drawn) results.emplace_back(code, count);

    // Grants without saving, so the callback runs before the single save below, which also takes
    // place when nothing was granted.
    AddLocalData(results, callback, false);
    SaveInventory(true);
    // closecallback is handed on to the popup and is not run here.
    if (!results.empty() && Hooks().openPackPopup)
        Hooks().openPackPopup(*pack, results, std::move(closecallback), isAccumulated);
    return true;
}

bool LocalInventory::PaidGiveList(const LocalMetaData_EXCHANGE& exchange) {
    // Amounts are summed per code first, in 64 bits. Two entries of 60 need 120, so 100 held is
    // refused, although each entry alone would pass.
    std::map<std::string, std::int64_t> needed;
    for (const AssetCnt& give : exchange.giveList) needed[give.assetCode] += give.cnt;
    for (const auto& [code, amount] : needed) {
        auto* good = GetDataAs<LocalData_GOOD>(code);
        // A code that is not a GOOD record, a card for example, fails the whole payment.
        if (!good || good->GetValue() < amount) return false;
    }
    for (const AssetCnt& give : exchange.giveList) {
        // Reported per entry, so a give list that names gems twice makes two reports.
        if (give.assetCode == GameConstant::gemAssetCode && Hooks().gemsSpent) Hooks().gemsSpent(give.cnt);
        // Used without a null check because the loop above found a GOOD record for each of these
        // codes.
        GetData(give.assetCode)->UseData(give.cnt);
    }
    // One save for the whole payment: it is written completely or not at all.
    SaveInventory(true);
    return true;
}

bool LocalInventory::SaveInventory(bool cloudSave) {
    std::vector<LocalData*> changed;
    for (const auto& [key, record] : _LocalDatas)
        if (record->IsValueChanged()) changed.push_back(record.get());
    const bool saved = LocalDataIOManager::SaveAll(changed);
    // The push and the redraw do not depend on `saved`; the caller learns of a failed write from
    // the return value.
    if (cloudSave) SavedInventoryToCloud();
    UpdateDisplay();
    return saved;
}

void LocalInventory::SavedInventoryToCloud() {
    // A record whose file could not be read holds its default only in memory; pushing it would
    // replace the player's progress in the cloud copy too.
    if (LocalDataIOManager::AnyUnreadable()) return;
    if (InventoryCloud* cloud = Cloud()) cloud->SaveInventory(*this);
}

void LocalInventory::LoadInventoryFromCloud() {
    if (InventoryCloud* cloud = Cloud()) cloud->LoadFromCloud();
    UpdateDisplay();
}

bool LocalInventory::LoadCloudRecords(std::vector<std::unique_ptr<LocalData>> records) {
    bool allTaken = true;
    for (auto& record : records) {
        if (!record) continue;
        const LocalDataInfo* info = LocalDataTypes::Find(record->key);
        // Checked before any value is copied. A refused record does not stop the ones after it.
        if (!info || info->type != record->type) {
            engine::Log::Error("LocalInventory : cloud record refused: " + record->key);
            allTaken = false;
            continue;
        }
        if (auto* held = _LocalDatas.Find(record->key)) {
            (*held)->CopyValuesFrom(*record);
            (*held)->LoadedCloudData();
        } else {
            record->LoadedCloudData();
            // The key is copied out first because the record that owns it is moved away in the
            // same call below.
            std::string key = record->key;
            _LocalDatas.Add(std::move(key), std::move(record));
        }
    }
    // Fills in registered keys that neither the document nor the map had.
    SoftInit();
    // The cloud values can bring per-stadium counts back, so the move has to run again here.
    MoveStadiumTrophies();
    SaveInventory(true);
    return allTaken;
}

void LocalInventory::ResetData() {
    // Every file goes, not only the registered keys': damaged copies and the backup of a cloud load
    // hold the signed-out player's progress too.
    LocalDataIOManager::ResetAllFiles();
    for (const auto& [key, info] : LocalDataTypes::_DataTypes) {
        // With the files gone, Load gives the default record, whose values are copied into the
        // held one.
        std::unique_ptr<LocalData> fresh = LocalDataIOManager::Load(key);
        if (!fresh) continue;
        if (auto* held = _LocalDatas.Find(key))
            (*held)->CopyValuesFrom(*fresh);
        else
            _LocalDatas.Add(key, std::move(fresh));
    }
    // The fresh decks are already split; marking it now keeps a later start from copying the old
    // single deck over the edits made after this reset.
    SplitDeck();
    // Saved without a push, which would send the defaults over the cloud copy.
    SaveInventory(false);
    if (Hooks().showRestartPopup) Hooks().showRestartPopup("Option_Logout_001");
}

void LocalInventory::ResetCloudData() {
    // Only the cloud copy is emptied; records and files on the device are not touched here.
    if (InventoryCloud* cloud = Cloud()) cloud->SaveEmpty();
    if (Hooks().showRestartPopup) Hooks().showRestartPopup("Option_Logout_001");
}

void LocalInventory::UpdateDisplay() {
    if (Hooks().redrawStatusBar) Hooks().redrawStatusBar();
}

void LocalInventory::MoveStadiumTrophies() {
    // 64 bits, so adding five int totals cannot overflow. Counts of 10, 0, 25, 0 and 5 end as 40
    // in both Trophy and AcquiredTrophy, with the five stadiums at zero.
    std::int64_t sum = 0;
    std::vector<LocalData_GOOD*> stadiums;
    for (int i = 0; i < kMergedStadiums; ++i) {
        if (auto* good = GetDataAs<LocalData_GOOD>("STADIUM_" + std::to_string(i) + "_Trophy")) {
            sum += good->GetValue();
            stadiums.push_back(good);
        }
    }
    // The normal exit once the counts have been moved; Trophy then keeps its value.
    if (sum <= 0) return;
    // Both parts go to zero: a paid part left behind would repeat the move at every start.
    for (LocalData_GOOD* good : stadiums) {
        good->SetData(0, true);
        good->SetData(0, false);
    }
    SetLocalData_GOOD("Trophy", ClampToInt32(sum), true);
    SetLocalData_GOOD("AcquiredTrophy", ClampToInt32(sum), true);
}

void LocalInventory::SplitDeck() {
    auto* splited = GetDataAs<LocalData_GOOD>("DeckSplited");
    auto* single = GetDataAs<LocalData_DeckInfo>("DECK");
    auto* first = GetDataAs<LocalData_DeckInfo>(LocalData_DeckInfo::PresetKey(0));
    // A nonzero flag means that the split was done. When one of the records is missing, the flag
    // stays unset and a later start tries again.
    if (!splited || !single || !first || splited->GetValue() != 0) return;
    splited->AddData(1, true);
    // The temporary is built under the preset's own key, and only its card list is taken over.
    first->_DeckList = LocalData_DeckInfo(*single, first->key)._DeckList;
    // Writing _DeckList directly does not mark the record; without this the save would pass it
    // over.
    first->SetValueChangeTrue();
}
