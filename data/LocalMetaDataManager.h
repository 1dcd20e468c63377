#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CSVReader.h"
#include "data/LocalMetaData.h"
#include "data/LocalMetaData_CARD.h"
#include "data/LocalMetaData_DAILY_CHECK.h"
#include "data/LocalMetaData_EXCHANGE.h"
#include "data/LocalMetaData_FREE_REWARD.h"
#include "data/LocalMetaData_GOOD.h"
#include "data/LocalMetaData_PACK.h"
#include "data/LocalMetaData_PERSONALSHOP.h"
#include "data/LocalMetaData_PLAYER_COLLECTION.h"
#include "data/LocalMetaData_PRODUCT.h"
#include "data/LocalMetaData_SHOP.h"
#include "data/LocalMetaData_STADIUM.h"
#include "data/OrderedMap.h"

template <class T>
using MetaRow = std::shared_ptr<const T>;

// The read-only game tables. Each table is loaded from its packaged CSV text on the first lookup
// that needs it and kept for the run; a table that cannot be read stays unloaded and is tried
// again at its next lookup.
//
// A row with a bad cell (text in a whole-number column, a number or nothing in a text column, a
// missing column) or a code already loaded is logged with its table and line and left out; the
// other rows load. A lookup of a code, id or index that a table does not hold gives no row (null)
// and a warning. Rows are shared, so a row handed out stays valid after Reset.
//
// All operations are safe to call from several threads (the game server reads the card tables
// from its network threads).
class LocalMetaDataManager {
public:
    enum class Table {
        Card,
        Good,
        Product,
        Exchange,
        Stadium,
        Shop,
        Pack,
        FreeReward,
        PersonalShop,
        PlayerCollection,
        DailyCheck
    };

    // The card codes that every match deck gets and that are not collected.
    static constexpr std::string_view kWaitingCard = "CARD_WAITING";
    static constexpr std::string_view kFastballCard = "CARD_FASTBALL";
    static constexpr std::string_view kEveryone = "EVERYONE";

    static std::optional<std::vector<CSVRow>> LoadData(std::string_view filename);

    static MetaRow<LocalMetaData_CARD> GetCard(std::string_view key);
    // Every collectible card (all but the two basic match cards) in table order; with a type word
    // other than "EVERYONE" only the cards whose Type holds it.
    static OrderedMap<MetaRow<LocalMetaData_CARD>> GetCardInfos(std::string_view packType);
    // The codes of GetCardInfos("EVERYONE") and those of card rows left out for a bad cell, in
    // table order: every card a player may own a copy of.
    static std::vector<std::string> GetCardCodes();
    // One card of GetCardInfos(packType), chosen uniformly; null when no card carries the type.
    static MetaRow<LocalMetaData_CARD> GetRandomCard(std::string_view packType);
    // The card's cost at a level (0 and a warning for a code that no card has).
    static float GetCardCost(std::string_view key, int32_t level);
    // The ten start-deck codes, read anew on every call (after the card tables).
    static std::vector<std::string> GetStartDeck();
    // The card, good or pack row of a code, searched in that order; null and the error line
    // "Not Exist Asset" when none has it.
    static MetaRow<LocalMetaData> GetData(std::string_view key);

    static MetaRow<LocalMetaData_PRODUCT> GetProduct(std::string_view exchangeID);
    static MetaRow<LocalMetaData_EXCHANGE> GetExchange(std::string_view key);
    static MetaRow<LocalMetaData_PACK> GetPack(std::string_view key);
    static MetaRow<LocalMetaData_PERSONALSHOP> GetPersonalShop(std::string_view key);
    static OrderedMap<MetaRow<LocalMetaData_PERSONALSHOP>> GetPersonalShop();
    static MetaRow<LocalMetaData_STADIUM> GetStadium(int32_t index);
    static MetaRow<LocalMetaData_FREE_REWARD> GetFreeReward(int32_t index);
    static MetaRow<LocalMetaData_PLAYER_COLLECTION> GetPlayerCollection(int32_t index);
    static MetaRow<LocalMetaData_DAILY_CHECK> GetDailyCheck(int32_t index);
    static std::vector<MetaRow<LocalMetaData_SHOP>> GetShopInfos();
    static bool ProductInit();

    // Whole tables, in table order, for tools, checks and screens that list them. GetCards holds
    // the two basic match cards too.
    static OrderedMap<MetaRow<LocalMetaData_CARD>> GetCards();
    static OrderedMap<MetaRow<LocalMetaData_GOOD>> GetGoods();
    static OrderedMap<MetaRow<LocalMetaData_PRODUCT>> GetProducts();
    static OrderedMap<MetaRow<LocalMetaData_EXCHANGE>> GetExchanges();
    static OrderedMap<MetaRow<LocalMetaData_PACK>> GetPacks();
    static std::vector<MetaRow<LocalMetaData_STADIUM>> GetStadiums();
    static std::vector<MetaRow<LocalMetaData_FREE_REWARD>> GetFreeRewards();
    static std::vector<MetaRow<LocalMetaData_PLAYER_COLLECTION>> GetPlayerCollections();
    static std::vector<MetaRow<LocalMetaData_DAILY_CHECK>> GetDailyChecks();

    // Loads every table now; true when all of them could be read.
    static bool LoadAll();
    static bool IsLoaded(Table table);
    // Forgets every table (tests, and a change of the resource source).
    static void Reset();
    // The draw of GetRandomCard: a whole number in [0, count). Empty restores the built-in
    // generator.
    static void SetRandom(std::function<int32_t(int32_t count)> below);
};
