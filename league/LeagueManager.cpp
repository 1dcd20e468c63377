#include "league/LeagueManager.h"

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

#include "core/FirebaseMng.h"
#include "core/GameConstant.h"
#include "core/GameContext.h"
#include "core/Persistence.h"
#include "core/PlatformServices.h"
#include "core/PlayerPrefManager.h"
#include "core/TibUtil.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalInventory.h"
#include "engine/Log.h"
#include "platform/GamesService.h"

void LeagueManager::Awake() {
    if (!ClaimInstance()) return;
    KeepAcrossSceneLoads(gameObject());
}

void LeagueManager::Init(platform::DatabaseReference reference) {
    std::lock_guard lock(mutex_);
    _LeagueReference = std::move(reference);
}

platform::DatabaseReference LeagueManager::Reference() const {
    std::lock_guard lock(mutex_);
    return _LeagueReference;
}

std::string LeagueManager::BuildRankData() {
    auto* inventory = LocalInventory::Instance();
    nlohmann::ordered_json deck = {{"_Deck", nlohmann::json::array()}};
    if (inventory) {
        auto* saved = inventory->GetDataAs<LocalData_DeckInfo>(
            LocalData_DeckInfo::PresetKey(GameConstant::selectedDeckPreset));
        if (saved) {
            for (std::size_t i = 0; i < saved->_DeckList.size() && i < 10; ++i)
                deck["_Deck"].push_back(saved->_DeckList[i].assetCode);
        }
    }
    nlohmann::ordered_json record;
    record["_UserName"] = inventory ? inventory->GetDataText("USER_NAME") : std::string();
    record["_Homeplate"] = inventory ? inventory->GetDataInt("League_Homeplate") : 0;
    record["_LastConnectedData"] = inventory ? inventory->GetDataText("QuitTime") : std::string();
    record["_NowReague"] = inventory ? inventory->GetDataInt("League_Grade") : 0;
    record["_Country"] = TibUtil::GetCountry();
    record["_Deck"] = deck.dump();
    return record.dump();
}

void LeagueManager::SetRankDataToFirebase() {
    auto* inventory = LocalInventory::Instance();
    if (inventory && inventory->GetDataInt("League_DataSendDisable") == 1) return;
    auto* firebase = FirebaseMng::Instance();
    if (!firebase || !firebase->_Connected) return;
    auto* context = GameContext::Instance();
    if (!context || !context->Logined()) return;
    auto games = PlatformServices::GamesService();
    auto user = games ? games->User() : std::nullopt;
    if (!user || user->id.empty() || user->id == kEditorUserId) return;

    // A bad id gives an invalid child reference, whose write faults without being sent.
    Reference().Child(user->id).SetRawJsonValueAsync(BuildRankData(), [](platform::AsyncResult<void> result) {
        if (result.IsFaulted()) engine::Log::Warning("league record upload failed: " + result.error);
    });
}

void LeagueManager::Logout_DeleteLocalDatas() {
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::LEAGUE_USER_NAMES_LOCAL_SAVED, 0);
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::LEAGUE_COMPETITOR_LOCAL_SAVED, 0);
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::LEAGUE_GLOBALY_USER_DATA_LOCAL_SAVED, 0);
}
