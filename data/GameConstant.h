#pragma once

#include <optional>
#include <string>
#include <vector>

class SettingsSource;

// Global codes shared by the saved data, the game tables, the match and the screens, and the
// player's current choices of stadium, deck preset and emoticon set. Everything is set when the
// program starts; the current choices change at run time and are not reset by the in-process
// restart after a long absence (the lobby sets them again from the stored choices).
class GameConstant {
public:
    GameConstant() = delete;

    // Asset codes and card attribute words.
    static inline const std::string coinAssetCode = "COIN";
    static inline const std::string gemAssetCode = "GEM";
    static inline const std::string homePlateAssetCode = "HOMEPLATE";
    static inline const std::string cardAssetAttr = "CARD";
    static inline const std::string regularAssetAttr = "REGULAR";
    static inline const std::string instantAssetAttr = "INSTANT";
    static inline const std::string allAssetAttr = "ALL";
    static inline const std::string batterAssetAttr = "BATTER";
    static inline const std::string pitcherAssetAttr = "PITCHER";
    static inline const std::string timeReduceExchangePrefix = "TIME_REDUCE_EXCHANGE_";

    // Rating thresholds of the grades, ascending. Empty: every score has grade index 0.
    static inline std::vector<int> korrinPointGrades;
    // Factor on every timed motion of the field animation.
    static inline const float btSpeedFactor = 1.15f;
    // Matches that are bot matches before the first player match may be found.
    static inline const int _ForceBotMatchCount = 5;

    // Text ids of the batting bar's card-selection errors.
    static inline const std::string CARD_COST_ERROR_ID = "SelectCardError_001";
    static inline const std::string CARD_INSTANT_ERROR_ID = "SelectCardError_002";

    // Link settings ("help_url", "policy_url", "fanpage_facebook", "fanpage_twitter",
    // "store_google"); the defaults are placeholder pages.
    static inline std::string HELP_URL_KR = "https://diamond.example/help";
    static inline std::string HELP_URL_EN = "https://diamond.example/help";
    static inline std::string POLICY_URL = "https://diamond.example/privacy";
    static inline std::string FANPAGE_FACEBOOK = "https://diamond.example/social/facebook";
    static inline std::string FANPAGE_TWITTER = "https://diamond.example/social/twitter";
    static inline std::string STORE_GOOGLE = "https://diamond.example/store";

    // Values nothing sets: empty until a setting ("inquiry_url") or later code provides them. Every
    // reader checks them (no link is built, no lookup is made with an absent code).
    static inline std::optional<std::string> INQUIRY_URL;
    static inline std::optional<std::string> victoryPackAssetCode;
    static inline std::optional<std::string> victoryRewardExchange;

    // Current choices, 0 at start. selectedStadium: 0 to 4 for the five stadiums, 5 when the
    // personal stadium (selectedStadium_Personal) is played. selectedDeckPreset: the saved deck key
    // is "DECK_0" + the value.
    static inline int selectedStadium = 0;
    static inline int selectedStadium_Personal = 0;
    static inline int selectedDeckPreset = 0;
    static inline int selectedEmoticon = 0;

    // Takes the link settings that are present; an empty "inquiry_url" leaves it unset.
    static void ApplySettings(const SettingsSource& settings);
};
