#pragma once

#include <mutex>
#include <string>

#include "engine/Singleton.h"
#include "platform/Database.h"

// The asynchronous league: competitor records in the realtime database and their local
// cache. Comes with the start-up template.
class LeagueManager : public engine::Singleton<LeagueManager> {
public:
    // The games-service id of the editor's test account; it never takes part.
    static constexpr const char* kEditorUserId = "0_0Editor";

    void Awake() override;

    // Takes the handle of the database node "LeagueUserDatas". Runs on the database set-up's
    // worker thread.
    void Init(platform::DatabaseReference reference);
    platform::DatabaseReference Reference() const;

    // Writes the player's league record under LeagueUserDatas/<games-service user id>, one
    // asynchronous write whose outcome is only logged. Nothing happens while uploads are disabled
    // for this player, the database is not open, the player is not signed in, or the id is empty
    // or the editor's.
    void SetRankDataToFirebase();
    // The record as it is written: compact JSON of the saved name, homeplates, quit time, grade,
    // country and the selected deck's codes (as a JSON text of its own).
    static std::string BuildRankData();

    // Sign-out: the league's cached lists count as not saved.
    static void Logout_DeleteLocalDatas();

private:
    mutable std::mutex mutex_;
    platform::DatabaseReference _LeagueReference;
};
