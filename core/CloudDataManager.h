#pragma once

#include <cstdint>
#include <string>

#include "data/InventoryCloud.h"

// The cloud copy of the inventory in the games service's saved games, one saved game per signed-in
// player ("SaveData_" + the player id). A save and a load never overlap: a request made while either
// runs is dropped (the next inventory save pushes the then current state). The service's answers
// arrive on its worker and are handled on the main thread.
//
// Nothing is lost on the way: a document that cannot be read whole replaces nothing, and before a
// document replaces different local records their previous state is kept in one backup file. A
// load that ends after the player signed out is dropped.
class CloudDataManager : public InventoryCloud {
public:
    enum class CloudDataConnectCallback { NONE = 0, PLEASE_LOGIN = 1, ERROR = 2 };

    static constexpr const char* kSaveFailOpen = "데이터를 저장하는데 실패했습니다.\nError - 1";
    static constexpr const char* kSaveFailCommit = "데이터를 저장하는데 실패했습니다.\nError - 2";
    static constexpr const char* kLoadFailOpen = "데이터를 불러오는데 실패했습니다.\nError - 1";
    static constexpr const char* kLoadFailRead = "데이터를 불러오는데 실패했습니다.\nError - 2";
    static constexpr const char* kLoadFailDocument = "CloudSave_Error_Document";
    // The local records a cloud load replaced, as a cloud document, beside the saved-data files.
    static constexpr const char* kBackupFile = "cloud_replaced_local.json";

    void SaveInventory(const LocalInventory& inventory) override;
    void SaveEmpty() override;
    void LoadFromCloud() override;

    // Starts a save of `data` when signed in and idle; otherwise nothing.
    void SaveToCloud(const std::string& data);
    bool IsSaving() const { return onSaving; }
    bool IsLoading() const { return onLoading; }

    std::string saveData;

private:
    static bool SignedIn();
    static std::string SavedGameName();
    static std::uint64_t CurrentSession();
    // Ends a load whose session ended while it ran: its records are the previous player's.
    void DropEndedLoad();
    void OnLoaded(const std::string& text);
    void Alert(const char* textId);

    bool onSaving = false;
    bool onLoading = false;
};
