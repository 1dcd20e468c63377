/*
 * Builds a player's data folder from a plain description, so that a test can launch into a chosen
 * state. Write saves the preferences, points the process-wide LocalDataIOManager at the folder,
 * then sends each map through SaveAll and Save, which build a default record, edit it and store
 * it. One error string runs through all four SaveAll calls, so the first failure stops the rest.
 * Prepare wraps this as a callable that reports the error through gtest.
 */
#include "tests/journeys/PlayerFiles.h"

#include <gtest/gtest.h>

#include "core/PlayerPrefManager.h"
#include "data/LocalDataIOManager.h"
#include "data/LocalDataTypes.h"
#include "data/LocalData_CARD.h"
#include "data/LocalData_GOOD.h"
#include "data/LocalData_TEXT.h"
#include "data/LocalData_TICKET.h"
#include "engine/Prefs.h"

namespace journey {

namespace {

// The record of `key` as a new player's file holds it, changed by `edit` and saved.
template <class Record, class Edit>
std::string Save(const std::string& key, const Edit& edit) {
    auto record = LocalDataIOManager::BuildDefault(key);
    // The cast also gives null when there is no record at all, so both cases return the same
    // message.
    auto* typed = dynamic_cast<Record*>(record.get());
    if (!typed) return key + " is not a record of that kind";
    edit(*typed);
    return LocalDataIOManager::Save(*typed) ? "" : key + " could not be saved";
}

// Saves every record of `records` with `edit`, stopping at the first that fails.
template <class Record, class Value, class Edit>
void SaveAll(std::string& error, const std::map<std::string, Value>& records, const Edit& edit) {
    for (const auto& [key, value] : records) {
        if (!error.empty()) return;
        error = Save<Record>(key, [&value, &edit](Record& record) { edit(record, value); });
    }
}

}  // namespace

std::string PlayerFiles::Write(const std::filesystem::path& data) const {
    engine::PrefsStore prefs(data);
    prefs.SetInt(PlayerPrefManager::AGREE_TERMS, 1);
    prefs.SetInt(PlayerPrefManager::TUTORIAL_PROGRESSED, 2);
    if (!language.empty()) prefs.SetString(PlayerPrefManager::LANG, language);
    if (!prefs.Save()) return "the preferences could not be saved";
    if (!LocalDataTypes::Init()) return "the saved-data registry could not be built";
    LocalDataIOManager::SetFolder((data / "LocalData").string());
    std::string error;
    // The whole amount goes in as free and the paid part is set to zero: 300 for "COIN" is stored
    // as 300 free, 0 paid.
    SaveAll<LocalData_GOOD>(error, goods, [](LocalData_GOOD& good, int amount) {
        good.SetData(amount, true);
        good.SetData(0, false);
    });
    SaveAll<LocalData_CARD>(error, cards, [](LocalData_CARD& record, const Card& card) {
        record.SetData(card.copies, true);
        record.SetData(0, false);
        record.level = card.level;
    });
    SaveAll<LocalData_TICKET>(error, tickets,
                              [](LocalData_TICKET& ticket, int used) { ticket.nowTicketCount = used; });
    SaveAll<LocalData_TEXT>(error, texts,
                            [](LocalData_TEXT& text, const std::string& value) { text.EditValue(value); });
    // Reached after a failed save too, since SaveAll only fills `error`; the early returns above
    // come before the folder is set.
    LocalDataIOManager::SetFolder("");
    return error;
}

std::function<void(const std::filesystem::path&)> PlayerFiles::Prepare() const {
    // Captures a copy, so the callable may outlive this object, and fields changed after Prepare
    // have no effect on it.
    return [files = *this](const std::filesystem::path& data) {
        const std::string error = files.Write(data);
        ASSERT_EQ(error, "");
    };
}

void FinishedTutorial(const std::filesystem::path& data) {
    // With every map empty no record is saved here, only the preferences.
    PlayerFiles{}.Prepare()(data);
}

}  // namespace journey
