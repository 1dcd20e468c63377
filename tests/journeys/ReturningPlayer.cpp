/*
 * Writes a player's preferences and saved records into a data folder, and gets the launched game
 * past its first popup. Write needs the registry built and the folder set before it saves a
 * record; goods, tickets and texts then follow in that order, sharing one error string.
 * CloseTheDailyCheck belongs after launch, when a driver can act on the running game.
 */
#include "tests/journeys/ReturningPlayer.h"

#include <gtest/gtest.h>

#include "core/PlayerPrefManager.h"
#include "data/LocalDataIOManager.h"
#include "data/LocalDataTypes.h"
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
    // A missing record and one of another type both end up null here.
    auto* typed = dynamic_cast<Record*>(record.get());
    if (!typed) return key + " is not a record of that kind";
    edit(*typed);
    return LocalDataIOManager::Save(*typed) ? "" : key + " could not be saved";
}

}  // namespace

std::string ReturningPlayer::Write(const std::filesystem::path& data) const {
    engine::PrefsStore prefs(data);
    prefs.SetInt(PlayerPrefManager::AGREE_TERMS, 1);
    prefs.SetInt(PlayerPrefManager::TUTORIAL_PROGRESSED, 2);
    if (!language.empty()) prefs.SetString(PlayerPrefManager::LANG, language);
    if (!prefs.Save()) return "the preferences could not be saved";
    if (!LocalDataTypes::Init()) return "the saved-data registry could not be built";
    LocalDataIOManager::SetFolder((data / "LocalData").string());
    std::string error;
    // After a failure the loops run on but save nothing: if "COIN" fails, "GEM" is skipped and the
    // message still names "COIN".
    for (const auto& [key, amount] : goods) {
        if (error.empty())
            error = Save<LocalData_GOOD>(key, [amount](LocalData_GOOD& good) {
                good.SetData(amount, true);
                good.SetData(0, false);
            });
    }
    for (const auto& [key, used] : tickets) {
        if (error.empty())
            error = Save<LocalData_TICKET>(
                key, [used](LocalData_TICKET& ticket) { ticket.nowTicketCount = used; });
    }
    for (const auto& [key, value] : texts) {
        if (error.empty())
            error = Save<LocalData_TEXT>(key, [value](LocalData_TEXT& text) { text.EditValue(value); });
    }
    // A failed save gets here as well, so the shared folder setting does not stay on this player's
    // data.
    LocalDataIOManager::SetFolder("");
    return error;
}

std::function<void(const std::filesystem::path&)> ReturningPlayer::Prepare() const {
    // Holds its own copy of the player, so later edits to the original are not written. The lambda
    // returns nothing, as ASSERT_EQ requires.
    return [files = *this](const std::filesystem::path& data) {
        const std::string error = files.Write(data);
        ASSERT_EQ(error, "");
    };
}

drive::Result CloseTheDailyCheck(drive::Driver& driver) {
    using drive::Target;
    // The popup opens by itself, so its claim button is awaited first, with a limit of 30. Each
    // failed step returns its own result at once, and the last wait makes sure the popup is gone
    // before the caller taps anything else.
    if (auto r = driver.Wait(Target::Path("PopupDailyCheck/Frame/BtnGet"), 30); !r) return r;
    if (auto r = driver.Tap(Target::Path("PopupDailyCheck/Frame/BtnClose")); !r) return r;
    return driver.WaitGone(Target::Path("PopupDailyCheck"));
}

}  // namespace journey
