#include "core/CloudDataManager.h"

#include <chrono>
#include <memory>
#include <vector>

#include "core/GameContext.h"
#include "core/LogExtension.h"
#include "core/PlatformServices.h"
#include "core/PopupHooks.h"
#include "data/CloudInventory.h"
#include "data/LocalDataDisk.h"
#include "data/LocalDataIOManager.h"
#include "data/LocalInventory.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/WallClock.h"
#include "platform/GamesService.h"

namespace {

// Runs `handle` with the manager on the main thread, when it still exists.
template <class T, class F>
auto OnMainThread(engine::Ref<CloudDataManager> self, F handle) {
    return [self, handle](platform::AsyncResult<T> result) {
        engine::MainThread::Post([self, handle, result = std::move(result)]() mutable {
            if (auto* manager = self.get()) handle(*manager, std::move(result));
        });
    };
}

// Writes the backup beside the saved-data files, replacing the earlier one only once it is whole.
bool KeepBackup(const std::string& document) {
    LocalDataDisk& disk = LocalDataIOManager::Disk();
    const std::string folder = LocalDataIOManager::Folder();
    const std::string path = folder + CloudDataManager::kBackupFile;
    const std::string temp = path + ".tmp";
    if (disk.MakeFolder(folder) && disk.WriteFile(temp, document) && disk.Rename(temp, path)) return true;
    disk.Remove(temp);
    return false;
}

}  // namespace

bool CloudDataManager::SignedIn() {
    auto* context = GameContext::Instance();
    return context && context->Logined() && PlatformServices::GamesService();
}

std::uint64_t CloudDataManager::CurrentSession() {
    auto* context = GameContext::Instance();
    return context ? context->Session() : 0;
}

void CloudDataManager::DropEndedLoad() {
    onLoading = false;
    engine::Log::Warning("Cloud : a load asked for before a sign-out was dropped");
    // A sign-in since then had its own load dropped while this one ran.
    if (SignedIn()) LoadFromCloud();
}

std::string CloudDataManager::SavedGameName() {
    auto games = PlatformServices::GamesService();
    auto user = games ? games->User() : std::nullopt;
    return std::string("SaveData_") + (user ? user->id : std::string());
}

void CloudDataManager::Alert(const char* textId) {
    // Stacked on whatever is open: a background save that fails must not close the player's popups.
    if (PopupHooks::alert) PopupHooks::alert(textId, true);
}

void CloudDataManager::SaveInventory(const LocalInventory& inventory) {
    SaveToCloud(CloudInventory::Write(inventory.LocalDatas()));
}

void CloudDataManager::SaveEmpty() {
    SaveToCloud("");
}

void CloudDataManager::SaveToCloud(const std::string& data) {
    if (onSaving || onLoading || !SignedIn()) return;
    onSaving = true;
    saveData = data;
    const std::string name = SavedGameName();
    LogExtension::Log(name, "Cloud : filename");
    engine::Ref<CloudDataManager> self(this);
    PlatformServices::GamesService()->OpenSavedGameAsync(
        name, OnMainThread<platform::SavedGameMetadata>(self, [](CloudDataManager& m, auto opened) {
            auto games = PlatformServices::GamesService();
            if (opened.IsFaulted() || !games) {
                m.onSaving = false;
                m.Alert(kSaveFailOpen);
                return;
            }
            const engine::DateTime now = engine::WallClock::LocalNow();
            // The service keeps the version with the longest played time. The moment of the save
            // (not its time of day) is written, so the newest save wins, whatever its day.
            const auto playedTime = std::chrono::milliseconds(engine::WallClock::UtcNow().UnixMilliseconds());
            engine::Ref<CloudDataManager> again(&m);
            games->CommitSavedGameAsync(
                opened.value, playedTime, "Saved at " + now.ToString(), m.saveData,
                OnMainThread<platform::SavedGameCommit>(again, [](CloudDataManager& m2, auto committed) {
                    m2.onSaving = false;
                    if (committed.IsFaulted()) {
                        m2.Alert(kSaveFailCommit);
                        return;
                    }
                    if (!committed.value.accepted)
                        engine::Log::Warning("Cloud : a newer save from another device was kept");
                }));
        }));
}

void CloudDataManager::LoadFromCloud() {
    if (onSaving || onLoading || !SignedIn()) return;
    onLoading = true;
    const std::string name = SavedGameName();
    const std::uint64_t session = CurrentSession();
    engine::Ref<CloudDataManager> self(this);
    PlatformServices::GamesService()->OpenSavedGameAsync(
        name,
        OnMainThread<platform::SavedGameMetadata>(self, [name, session](CloudDataManager& m, auto opened) {
            if (CurrentSession() != session) return m.DropEndedLoad();
            auto games = PlatformServices::GamesService();
            if (opened.IsFaulted() || !games) {
                m.onLoading = false;
                m.Alert(kLoadFailOpen);
                return;
            }
            engine::Ref<CloudDataManager> again(&m);
            auto onRead = [session](CloudDataManager& m2, auto read) {
                if (CurrentSession() != session) return m2.DropEndedLoad();
                if (read.IsFaulted()) {
                    m2.onLoading = false;
                    m2.Alert(kLoadFailRead);
                    return;
                }
                m2.OnLoaded(read.value.bytes);
            };
            games->ReadSavedGameAsync(name, OnMainThread<platform::SavedGameData>(again, onRead));
        }));
}

void CloudDataManager::OnLoaded(const std::string& text) {
    LogExtension::Log(text.size(), "Loaded Cloud Data");
    auto* inventory = LocalInventory::Instance();
    if (text.empty()) {
        // A saved game never written: the local inventory becomes the cloud copy.
        onLoading = false;
        if (inventory) inventory->SavedInventoryToCloud();
        return;
    }
    std::string error;
    std::vector<std::string> skipped;
    std::optional<CloudInventory> document = CloudInventory::Read(text, &error, &skipped);
    for (const std::string& key : skipped)
        engine::Log::Warning("Cloud : key not known here, left out: " + key);
    if (!document || !inventory) {
        onLoading = false;
        if (!document) {
            engine::Log::Error("Cloud : document refused, local data kept: " + error);
            Alert(kLoadFailDocument);
        }
        return;
    }
    // The cloud copy wins; what it replaces is kept, so progress made on this device is never gone.
    const std::string backup = CloudInventory::Write(inventory->LocalDatas());
    // Identical copies replace nothing, and leave the last backup as it was.
    if (backup != text && !KeepBackup(backup)) {
        engine::Log::Error("Cloud : could not keep the local records; cloud copy not applied");
        onLoading = false;
        Alert(kLoadFailRead);
        return;
    }
    // Still loading while the records are saved, so this save pushes nothing back.
    inventory->LoadCloudRecords(std::move(*document).GetDataDictionary());
    onLoading = false;
}
