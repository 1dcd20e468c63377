#include "tests/journeys/PlayerFiles.h"

#include <gtest/gtest.h>

#include "core/PlayerPrefManager.h"
#include "data/LocalDataIOManager.h"
#include "data/LocalDataTypes.h"
#include "data/LocalData_CARD.h"
#include "data/LocalData_GOOD.h"
#include "engine/Prefs.h"

namespace journey {

namespace {

// The record of `key` as a new player's file holds it, of the kind the registry gives the key.
template <class Record>
std::string Edit(const std::string& key, const std::function<void(Record&)>& edit) {
    auto record = LocalDataIOManager::BuildDefault(key);
    auto* typed = dynamic_cast<Record*>(record.get());
    if (!typed) return key + " is not a record of that kind";
    edit(*typed);
    return LocalDataIOManager::Save(*typed) ? "" : key + " could not be saved";
}

}  // namespace

std::string PlayerFiles::Write(const std::filesystem::path& data) const {
    engine::PrefsStore prefs(data);
    prefs.SetInt(PlayerPrefManager::AGREE_TERMS, 1);
    prefs.SetInt(PlayerPrefManager::TUTORIAL_PROGRESSED, 2);
    if (!prefs.Save()) return "the preferences could not be saved";
    if (!LocalDataTypes::Init()) return "the saved-data registry could not be built";
    LocalDataIOManager::SetFolder((data / "LocalData").string());
    std::string error;
    for (const auto& [key, amount] : goods) {
        if (!error.empty()) break;
        error = Edit<LocalData_GOOD>(key, [amount](LocalData_GOOD& good) {
            good.SetData(amount, true);
            good.SetData(0, false);
        });
    }
    for (const auto& [code, card] : cards) {
        if (!error.empty()) break;
        error = Edit<LocalData_CARD>(code, [card](LocalData_CARD& record) {
            record.SetData(card.copies, true);
            record.SetData(0, false);
            record.level = card.level;
        });
    }
    LocalDataIOManager::SetFolder("");
    return error;
}

std::function<void(const std::filesystem::path&)> PlayerFiles::Prepare() const {
    return [files = *this](const std::filesystem::path& data) {
        const std::string error = files.Write(data);
        ASSERT_EQ(error, "");
    };
}

void FinishedTutorial(const std::filesystem::path& data) {
    PlayerFiles{}.Prepare()(data);
}

}  // namespace journey
