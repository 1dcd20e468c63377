/*
 * Maps bools, ints, strings and comma-joined lists onto the engine's preference store. The
 * instance serves the life cycle: Awake writes the defaults through Init, and pause and quit save
 * the store. The static helpers need no instance, but a switch that was never stored reads as off
 * until Init has run.
 */
#include "core/PlayerPrefManager.h"

#include "engine/Prefs.h"

using engine::Prefs;

void PlayerPrefManager::Awake() {
    // A duplicate must not reach Init, which would put the decision times back to 10, 5 and 3 in
    // the middle of a run.
    if (!ClaimInstance()) return;
    Init();
}

void PlayerPrefManager::OnApplicationPause(bool paused) {
    // A mobile system may end a paused app without a quit event, so the changes are saved here as
    // well.
    if (paused) Prefs::Save();
}

void PlayerPrefManager::OnApplicationQuit() {
    Prefs::Save();
}

bool PlayerPrefManager::GetBoolForKey(std::string_view key) {
    return Prefs::HasKey(key) && Prefs::GetInt(key, 0) != 0;
}

void PlayerPrefManager::SetBoolForKey(std::string_view key, bool value) {
    Prefs::SetInt(key, value ? 1 : 0);
}

int PlayerPrefManager::GetIntForKey(std::string_view key) {
    return Prefs::GetInt(key, 0);
}

void PlayerPrefManager::SetIntForKey(std::string_view key, int value) {
    Prefs::SetInt(key, value);
}

std::string PlayerPrefManager::GetStringForKey(std::string_view key) {
    return Prefs::GetString(key, "");
}

void PlayerPrefManager::SetStringForKey(std::string_view key, std::string_view value) {
    Prefs::SetString(key, value);
}

bool PlayerPrefManager::HasKey(std::string_view key) {
    return Prefs::HasKey(key);
}

// Adding "a" and then "b" stores "a,b". An item that itself contains a comma comes back from
// GetStrListForKey as several items.
void PlayerPrefManager::SetStrListForKey(std::string_view key, std::string_view item) {
    if (Prefs::HasKey(key)) {
        // Only a string value counts as a list to extend.
        const std::string missing(1, '\0');
        // The fallback is a single NUL rather than "", so a stored empty string still counts as a
        // list: adding "x" to it gives ",x".
        std::string old = Prefs::GetString(key, missing);
        if (old != missing) {
            Prefs::SetString(key, old + "," + std::string(item));
            return;
        }
    }
    Prefs::SetString(key, item);
}

std::optional<std::vector<std::string>> PlayerPrefManager::GetStrListForKey(std::string_view key) {
    if (!Prefs::HasKey(key)) return std::nullopt;
    std::string text = Prefs::GetString(key, "");
    std::vector<std::string> items;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        // "a,,b" gives "a", "" and "b". After a trailing comma `start` equals the text's length,
        // which substr accepts, and the last item is empty.
        items.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return items;
}

void PlayerPrefManager::Remove(std::string_view key) {
    Prefs::DeleteKey(key);
}

void PlayerPrefManager::Clear(std::string_view key) {
    Prefs::DeleteKey(key);
}

void PlayerPrefManager::Init() {
    // Every cold start: a decision time changed in the settings lasts until the next start.
    Prefs::SetInt(DECISION_TIME_01, 10);
    Prefs::SetInt(DECISION_TIME_02, 5);
    Prefs::SetInt(DECISION_TIME_03, 3);
    // Only once: the player's own choice stays.
    for (const char* key : {MUSIC_ON, SOUND_ON, VIBRATION_ON, NOTI_ON, ON_AUTO_LOGIN})
        if (!Prefs::HasKey(key)) Prefs::SetInt(key, 1);
}

std::string PlayerPrefManager::FirstLogLeagueStartGradeKey(int grade) {
    return "FirstLog_LeagueStartGrade" + std::to_string(grade);
}
