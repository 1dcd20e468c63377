#pragma once

// Names of the analytics events and parameters the client sends.
struct FirebaseLogs {
    static constexpr const char* ADS_HOMEPLATE_2X = "ad_homeplate_2x";
    static constexpr const char* ADS_COIN_2X = "ad_coin_2x";
    static constexpr const char* ADS_DAILY_REWARD = "ad_daily_reward";
    static constexpr const char* ADS_PERSONALSHOP_RESET = "ad_your_shop_reset";
    static constexpr const char* ADS_PERSONALSHOP_FREE_01 = "ad_your_shop_get_01";
    static constexpr const char* ADS_PERSONALSHOP_FREE_02 = "ad_your_shop_get_02";
    static constexpr const char* ADS_HOBBY_BOX_GET_01 = "ad_hobby_box_get_01";
    static constexpr const char* ADS_HOBBY_BOX_GET_02 = "ad_hobby_box_get_02";
    static constexpr const char* ADS_HOBBY_BOX_PASS = "ad_hobby_box_pass";
    static constexpr const char* ADS_SURPRISE_BOX_GET = "ad_surprise_box_get";
    static constexpr const char* ADS_SURPRISE_BOX_PASS = "ad_surprise_box_pass";
    static constexpr const char* ETC_CHANGE_PLAYERNAME_ONCE = "change_nickname";
    static constexpr const char* ETC_STADIUM_GET = "collection_stadium_get";
    static constexpr const char* ETC_PLAYER_COLLECTION_GET = "collection_player_get";
    static constexpr const char* CARD_UPGRADE = "card_upgrade";
    static constexpr const char* CARD_UPGRADE_COUNT = "cardUpgradeCount";
    static constexpr const char* CARD_UPGRADE_LEVEL = "cardUpgradeLevel";
    static constexpr const char* PLAY_BALL_CLICK = "playball_click";
    static constexpr const char* PLAY_BALL_MATCH = "playball_match";
    static constexpr const char* PLAY_BALL_END = "playball_end";
    static constexpr const char* EARN_VIRTUAL_CURRENCY = "earn_virtual_currency";
    static constexpr const char* SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
};
