#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "data/ExchangeResult.h"
#include "data/InventoryCloud.h"
#include "data/LOCALDATA_TYPE.h"
#include "data/LocalData.h"
#include "data/LocalInventoryHooks.h"
#include "data/OrderedMap.h"
#include "engine/Object.h"
#include "engine/Singleton.h"

class LocalMetaData_EXCHANGE;

// A record's value as GetDataValue and EditLocalData pass it: a number or a text.
using LocalDataValue = std::variant<int, std::string>;

// The player's saved data in memory: every registered key's record, in registry order, and the
// only way the rest of the client reads and changes progress. It loads every key on its first
// frame (the registry is complete by then), writes changed records when it saves, and pushes the
// cloud copy when asked.
//
// A record returned by GetData stays the same object for the life of the inventory: a cloud load
// or a sign-out reset changes its values in place.
class LocalInventory : public engine::Singleton<LocalInventory> {
public:
    using ResultsCallback = std::function<void(std::vector<ExchangeResult>& results)>;

    // The record of a key, loaded (or created from its default) on first use; null, with an error
    // logged, for a key that is not registered.
    LocalData* GetData(const std::string& key);
    template <class T>
    T* GetDataAs(const std::string& key) {
        return dynamic_cast<T*>(GetData(key));
    }
    // TEXT: the text; GOOD or CARD: the total of both parts; any other kind: 0. A record of another
    // kind than `type` reads as 0 (or the empty text), with an error logged.
    LocalDataValue GetDataValue(const std::string& key, LOCALDATA_TYPE type);
    // The total of a GOOD or CARD record (0 for anything else); the text of a TEXT record.
    int GetDataInt(const std::string& key);
    std::string GetDataText(const std::string& key);
    std::vector<LocalData*> GetDatasOfType(LOCALDATA_TYPE type) const;
    const OrderedMap<std::unique_ptr<LocalData>>& LocalDatas() const { return _LocalDatas; }

    // Adds to the free (isfree) or paid part of a GOOD or CARD record (other kinds ignore it),
    // then saves with a cloud push when isAutoSave. False for an unknown key.
    bool AddLocalData_GOOD(const std::string& key, int value, bool isfree = true, bool isAutoSave = true);
    // Spends from a GOOD record, free part first, with no floor (callers compare the total first),
    // then saves with a cloud push.
    bool UseLocalData_GOOD(const std::string& key, int value);
    // Overwrites the free or paid part of a GOOD record; does not save.
    bool SetLocalData_GOOD(const std::string& key, int value, bool isfree);
    // GOOD: the free part becomes the number; TEXT: the text; other kinds unchanged. Then saves
    // with a cloud push in every case.
    void EditLocalData(const std::string& key, const LocalDataValue& setValue, LOCALDATA_TYPE type);

    // Grants each result whose code is a GOOD or CARD key to its free part (others are skipped),
    // saves once with a cloud push when isAutoSave, then calls back with the whole list.
    void AddLocalData(std::vector<ExchangeResult>& results, const ResultsCallback& callback = {},
                      bool isAutoSave = true);
    void Get_GOODItem(const std::string& key, int count, const ResultsCallback& callback = {},
                      bool isAutoSave = true);
    // Opens a pack: its coins and gems, then its cards drawn one by one, counted per card in the
    // order first drawn; grants them, saves, and shows the pack popup. False, and nothing granted,
    // when the pack or a card of its type does not exist.
    bool GetPack(const std::string& packName, const ResultsCallback& callback, bool isAccumulated = false);
    bool GetPack(const std::string& packName, std::function<void()> closecallback,
                 bool isAccumulated = false);
    bool PackOpen(const std::string& packName, const ResultsCallback& callback,
                  std::function<void()> closecallback, bool isAccumulated);
    // Pays an exchange's give list: false, and nothing spent, unless every amount is held (an
    // amount named twice counts twice); otherwise spends each, free part first, and saves once
    // with a cloud push. Crediting the take list is the caller's business.
    bool PaidGiveList(const LocalMetaData_EXCHANGE& exchange);

    // Writes every changed record (all or nothing), pushes the cloud copy when asked, redraws the
    // status bar. False when the files could not be written (the records stay changed and are
    // written at the next save).
    bool SaveInventory(bool cloudSave);
    // Pushes the whole inventory as the cloud copy; nothing while a file could not be read.
    void SavedInventoryToCloud();
    void LoadInventoryFromCloud();
    // Takes the records of a cloud document: each replaces the values of the local record of its
    // key, which must be registered and of the same kind (others are refused and logged). Keys the
    // document lacks keep their local record. Then the trophy move runs and everything is saved.
    // False when a record was refused.
    bool LoadCloudRecords(std::vector<std::unique_ptr<LocalData>> records);
    // Loads every registered key the map lacks, in registry order.
    void SoftInit();
    // Sign-out: deletes every file of the saved-data folder, starts again from the defaults and
    // shows the restart popup.
    void ResetData();
    void ResetCloudData();
    void UpdateDisplay();
    void HerePleaseFix_T_T() {}

    // The first-frame work: completes an interrupted save, loads every key, runs the two one-time
    // moves of older saves and saves. Start runs it; tests may call it directly.
    void StartUp();

    static LocalInventoryHooks& Hooks();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Init();
    void MoveStadiumTrophies();
    void SplitDeck();
    InventoryCloud* Cloud();

    engine::Ref<InventoryCloud> _CloudDataManager;
    OrderedMap<std::unique_ptr<LocalData>> _LocalDatas;
};
