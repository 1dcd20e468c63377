#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Singleton.h"

// The stored preferences with their conventions: a bool is an int 1 or 0 and reads true only when
// the key exists with an int other than 0; an absent int reads 0 and an absent string "". A string
// list is one string with its items joined by "," (no escaping). The defaults are written when the
// manager is created, once per cold start. The helpers are static: screens that use the store
// directly follow the same conventions through them.
class PlayerPrefManager : public engine::Singleton<PlayerPrefManager> {
public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    static bool GetBoolForKey(std::string_view key);
    static void SetBoolForKey(std::string_view key, bool value);
    static int GetIntForKey(std::string_view key);
    static void SetIntForKey(std::string_view key, int value);
    static std::string GetStringForKey(std::string_view key);
    static void SetStringForKey(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    // Stores old + "," + item when the key holds a string, else the item alone.
    static void SetStrListForKey(std::string_view key, std::string_view item);
    // No list when the key is absent; otherwise the stored string split at every "," (an empty
    // string gives one empty item).
    static std::optional<std::vector<std::string>> GetStrListForKey(std::string_view key);
    // Both delete the key.
    static void Remove(std::string_view key);
    static void Clear(std::string_view key);
    // Writes the defaults: the three decision times always, the five switches only when absent.
    static void Init();

    // ---- every key of the game
    // Hand decision time in seconds: before any time-out, after one, after two or more.
    static constexpr const char* DECISION_TIME_01 = "decision_time_01";
    static constexpr const char* DECISION_TIME_02 = "decision_time_02";
    static constexpr const char* DECISION_TIME_03 = "decision_time_03";
    // Switches (bool), on when first written.
    static constexpr const char* MUSIC_ON = "music_on";
    static constexpr const char* SOUND_ON = "sound_on";
    static constexpr const char* VIBRATION_ON = "vibration_on";
    static constexpr const char* NOTI_ON = "noti_on";
    static constexpr const char* ON_AUTO_LOGIN = "on_auto_login";
    // Text language "KO", "TW", "JA", "ES" or "EN"; "" takes the system language.
    static constexpr const char* LANG = "lang";
    // Terms and privacy policy accepted (bool).
    static constexpr const char* AGREE_TERMS = "agree_terms";
    // Tutorial progress: 0 not played; 1 or -1 tutorial match played; 3 a first live match ended after
    // it; 2 lobby tutorial finished.
    static constexpr const char* TUTORIAL_PROGRESSED = "tutorial_progressed_";
    // Next of the loading screen's five tips.
    static constexpr const char* LOADING_TUTORIAL_INDEX = "loading_tutorial_index";
    // Stadium kept by GlobalData.Stadium.
    static constexpr const char* SELECTED_STADIUM = "SELECTED_STADIUM";
    // Stadium last chosen on the play page; 5 for the personal stadium.
    static constexpr const char* SELECTED_STADIUM_INDEX = "SelectedStadiumIndex";
    static constexpr const char* SELECTED_PERSONAL_STADIUM_INDEX = "SelectedPersonalStadiumIndex";
    static constexpr const char* SELECTED_EMOTICON = "SelectedEmoticon";
    static constexpr const char* USE_EMOTICON_INDEX = "UseEmoticonIndex";
    // An ad was watched to double the next match's coin reward (bool).
    static constexpr const char* CHECK_REWARD_DOUBLE_ADS = "CheckRewardDoubleAds";
    // A homeplate-doubling ad was watched in this game-over popup (int).
    static constexpr const char* SHOW_HOMEPLATE_DOUBLE_ADS = "ShowHomeplateDoubleAds";
    // The first tutorial-bot matchmaking was started (bool).
    static constexpr const char* DOING_PLAYBALL_TUTORIAL = "DOING_PLAYBALL_TUTORIAL";
    // The second deck preset was used for a match once (int 0/1).
    static constexpr const char* FIRST_SELECTED_DECK_PRESET_SECOND = "First_SelectedDeckPresetSecond";
    static constexpr const char* SHOP_REFRESH_TIME = "shop_refresh_time";
    static constexpr const char* LAST_LOGIN_METHOD = "last_login_method";
    // Dates as decimal signed 64-bit integers, in the saved quit time's encoding.
    static constexpr const char* LEAGUE_REFRESH_TIME = "LeagueRefreshTime";
    static constexpr const char* LEAGUE_GET_COMPETITOR_TIME = "LeagueGetCompetitorTime";
    // League cache marks (int 0/1) and counts.
    static constexpr const char* LEAGUE_USER_NAMES_LOCAL_SAVED = "LeagueUserNamesLocalSaved";
    static constexpr const char* LEAGUE_COMPETITOR_LOCAL_SAVED = "League_CompetitorLocalSaved";
    static constexpr const char* LEAGUE_GLOBALY_USER_DATA_LOCAL_SAVED = "League_GlobalyUesrDataLocalSaved";
    static constexpr const char* GLOBAL_COMPETITOR_DATA_COUNT = "GlobalCompetitorDataCount";
    static constexpr const char* LEAGUE_RELOAD_DATA_COUNT = "LeagueReloadDataCount";
    // "FirstLog_LeagueStartGrade" + grade number: the start of a league at that grade was logged.
    static std::string FirstLogLeagueStartGradeKey(int grade);
};
