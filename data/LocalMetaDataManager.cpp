/*
 * Loads the game tables on first use and hands out their rows. One State, reached through S() and
 * guarded by its mutex, holds a container and a loaded flag per table. A getter takes the lock,
 * calls the table's Ensure function and then looks up the row. Ensure builds a local container
 * through LoadRows, with Cells checking each line, and moves it into State only when the whole
 * table was read, so a failed table is tried again at the next request. Ensure functions expect
 * the lock to be held and must not take it, as the mutex is not recursive.
 */
#include "data/LocalMetaDataManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <random>

#include "engine/Log.h"

namespace {

// Typed reading of one table row; the first bad cell is remembered and ends the row.
class Cells {
public:
    // Keeps a reference to the row and a view of the table name, so both must outlive this object.
    Cells(const CSVRow& row, std::string_view table) : row_(row), table_(table) {
        // Starting in the error state makes the reads below return empty values without looking at
        // a cell.
        if (row.broken) error_ = "the line could not be split into cells";
    }

    bool ok() const { return error_.empty(); }

    // Returns 0 on an error and does not throw, so a row can be read column after column and
    // checked once at the end with ok().
    int32_t Int(std::string_view column) {
        const CSVValue* v = Cell(column);
        if (!v) return 0;
        // The cell must hold an int32_t: a float such as 1.5 is refused, not rounded.
        if (auto* i = std::get_if<int32_t>(v)) return *i;
        Bad(column, "a whole number", *v);
        return 0;
    }

    // Text that does not read as a number; may be empty.
    std::string Text(std::string_view column) {
        const CSVValue* v = Cell(column);
        if (!v) return {};
        // A cell held as a number is refused, not turned back into text.
        if (auto* s = std::get_if<std::string>(v)) return *s;
        Bad(column, "text", *v);
        return {};
    }

    // Text that names something: not empty, not a number.
    std::string Code(std::string_view column) {
        std::string s = Text(column);
        // ok() is asked first so that the message for a missing or mistyped cell is not replaced
        // by this one.
        if (ok() && s.empty()) error_ = fmt::format("column {} is empty", column);
        return s;
    }

    // Marks the row bad for a reason of the caller's.
    void Fail(std::string why) {
        // The first error wins here too; a later reason is dropped.
        if (ok()) error_ = std::move(why);
    }

    // Logs why the row is left out (a broken line has been reported by the reader).
    void Report() const {
        if (row_.broken) return;
        engine::Log::Error(fmt::format("Table {} line {}: {}; row skipped", table_, row_.line, error_));
    }

private:
    const CSVValue* Cell(std::string_view column) {
        // Every read passes through here. After the first error no further cell is looked at, so
        // error_ keeps the original cause.
        if (!ok()) return nullptr;
        const CSVValue* v = row_.Find(column);
        if (!v) error_ = fmt::format("column {} is missing", column);
        return v;
    }

    // Called only for a cell that was found, so it overwrites no earlier error.
    void Bad(std::string_view column, std::string_view wanted, const CSVValue& v) {
        std::string found;
        if (auto* i = std::get_if<int32_t>(&v))
            found = fmt::format("the number {}", *i);
        else if (auto* f = std::get_if<float>(&v))
            found = fmt::format("the number {}", *f);
        else
            found = fmt::format("'{}'", std::get<std::string>(v));
        error_ = fmt::format("column {} must hold {}, found {}", column, wanted, found);
    }

    const CSVRow& row_;
    std::string_view table_;
    std::string error_;
};

// For tables looked up by a code.
template <class T>
using Map = OrderedMap<MetaRow<T>>;
// For tables read in line order. Where the loader passes a `hole`, a null entry stands for a
// refused line, so entries must be checked before use.
template <class T>
using List = std::vector<MetaRow<T>>;

// Bounds the counts in EXCHANGE and SHOP rows; a larger count refuses the row before any numbered
// column is read.
constexpr int32_t kMaxListItems = 99;
// Both the number of StartDeck lines looked at and the number of cards a full deck needs.
constexpr size_t kStartDeckSize = 10;

// Everything shared between calls. The mutex guards all the other members.
struct State {
    std::mutex mutex;

    // A flag is set after its container was filled, under the same lock. False means that the
    // table was not asked for yet or could not be read.
    bool _Inited_Card = false;
    bool _Inited_Good = false;
    bool _Inited_Product = false;
    bool _Inited_Exchange = false;
    bool _Inited_Stadium = false;
    bool _Inited_Shop = false;
    bool _Inited_Pack = false;
    bool _Inited_FreeReward = false;
    bool _Inited_PersonalShop = false;
    bool _Inited_PlayerCollection = false;
    bool _Inited_DailyCheck = false;

    Map<LocalMetaData_CARD> _CardInfo;
    std::vector<std::string> _CardCodes;  // every code the card tables name, in table order
    Map<LocalMetaData_GOOD> _GoodInfo;
    Map<LocalMetaData_PRODUCT> _ProductInfo;
    Map<LocalMetaData_EXCHANGE> _ExchangeInfo;
    Map<LocalMetaData_PACK> _PackInfo;
    Map<LocalMetaData_PERSONALSHOP> _PersonalShopInfo;
    List<LocalMetaData_STADIUM> _StadiumInfo;
    List<LocalMetaData_SHOP> _ShopInfo;
    List<LocalMetaData_FREE_REWARD> _FreeRewardInfo;
    List<LocalMetaData_PLAYER_COLLECTION> _PlayerCollectionInfo;
    List<LocalMetaData_DAILY_CHECK> _DailyCheckInfo;
    std::vector<std::string> _StartDeck;

    // Optional replacement for the generator below, set through SetRandom.
    std::function<int32_t(int32_t)> random;
    // Drawing changes the generator's state, so it too is used only under the mutex.
    std::mt19937 engine{std::random_device{}()};
};

State& S() {
    // Built on the first call; C++ makes that initialisation thread-safe, so the mutex exists
    // before anyone can lock it.
    static State state;
    return state;
}

// Adds a keyed row; a code that the table already holds is reported and the row left out.
template <class T>
void AddKeyed(Map<T>& map, std::string key, std::shared_ptr<T> row, const CSVRow& line,
              std::string_view table) {
    // The first row with a code stays and later ones are dropped. `key` is passed without a move
    // because the message below still needs it.
    if (!map.Add(key, std::move(row)))
        engine::Log::Error(fmt::format("Table {} line {}: the code {} is already loaded; row skipped", table,
                                       line.line, key));
}

// Reads a table and makes one row per line with `make`. `keep` adds a good row; a bad row is
// reported, and for tables read by position `hole` keeps its place empty.
template <class Make, class Keep, class Hole>
bool LoadRows(std::string_view table, Make make, Keep keep, Hole hole) {
    auto rows = LocalMetaDataManager::LoadData(table);
    // The table could not be read at all. The caller then leaves its flag unset.
    if (!rows) return false;
    for (const CSVRow& row : *rows) {
        Cells cells(row, table);
        // `make` returns an object even after a bad cell; ok() is asked before `keep`, so a
        // half-filled row goes no further.
        auto made = make(cells);
        if (!cells.ok()) {
            cells.Report();
            // If the second of three lines is bad, a positional list becomes first, null, third,
            // and index 2 still finds the third line.
            hole();
            continue;
        }
        keep(std::move(made), row);
    }
    return true;
}

// For tables where a refused line leaves no gap: the keyed ones and SHOP.
void NoHole() {}

using Ladder = std::array<int32_t, LocalMetaData_CARD::kLevelSteps>;

// `codes` gets the code of every row that names one, also of a row left out for a bad cell: the
// saved-data key of that card stays, so the copies a player owns are kept.
bool ReadCardRows(std::string_view table, const Ladder& price, const Ladder& up,
                  Map<LocalMetaData_CARD>& cards, std::vector<std::string>& codes) {
    // Runs once per card table with the same `cards` and `codes`, so a code repeated in a later
    // table is reported and the first row stays.
    return LoadRows(
        table,
        [&](Cells& c) {
            auto card = std::make_shared<LocalMetaData_CARD>();
            card->AssetCode = c.Code("AssetCode");
            // Done before the other cells are read, so a bad cell further on cannot keep the code
            // out. The search keeps each code listed once.
            if (c.ok() && std::find(codes.begin(), codes.end(), card->AssetCode) == codes.end())
                codes.push_back(card->AssetCode);
            // Levels count from 1 in the column names and from 0 in the arrays: CO_1 goes to
            // CO[0].
            for (int l = 1; l <= LocalMetaData_CARD::kMaxLevel; ++l)
                card->CO[l - 1] = static_cast<float>(c.Int(fmt::format("CO_{}", l)));
            // The type words, the script and the figure names may be empty: such a card joins no
            // pack of a type, plays no script, shows no caption.
            std::string tb = c.Text("TBType");
            std::string rank = c.Text("RankType");
            // The fixed last word lets HasType("CARD") match every card, whatever the two table
            // words are.
            card->Type = {tb, rank, "CARD"};
            // The CR_ columns are read only when this cell holds exactly CR; otherwise they may
            // even be missing.
            if (c.Text("CR") == "CR") {
                for (int l = 1; l <= LocalMetaData_CARD::kMaxLevel; ++l)
                    card->CR[l - 1] = static_cast<float>(c.Int(fmt::format("CR_{}", l)));
            }
            // A count below 0 names no figure. Any other count reads its columns, up to the first
            // one missing, which refuses the row.
            const int32_t count = std::max(c.Int("PFCount"), 0);
            // The figure comes first in the column name, then the level: a count of 2 reads PF1_1
            // and PF2_1 into PF[0], then PF1_2 and PF2_2 into PF[1]. Asking ok() in the condition
            // ends an oversized count at the first missing column.
            for (int l = 1; l <= LocalMetaData_CARD::kMaxLevel; ++l)
                for (int j = 1; j <= count && c.ok(); ++j)
                    card->PF[l - 1].push_back(c.Int(fmt::format("PF{}_{}", j, l)));
            for (int j = 1; j <= count && c.ok(); ++j)
                card->PFNames.push_back(c.Text(fmt::format("PF{}", j)));
            card->PFCount = count;
            card->Name = c.Text("NameID");
            card->ImageName = c.Text("ImageName");
            card->ScriptName = c.Text("ScriptName");
            card->ActiveString = c.Text("ActiveID");
            card->ErrorID = c.Text("ErrorID");
            // All cards get the same ladder, which EnsureCards read beforehand.
            card->Price_AP = price;
            card->Up_Count = up;
            return card;
        },
        [&](std::shared_ptr<LocalMetaData_CARD> card, const CSVRow& row) {
            // Copied out first: the row is moved in the call below, and the order in which
            // arguments are evaluated is not fixed.
            std::string key = card->AssetCode;
            AddKeyed(cards, std::move(key), std::move(card), row, table);
        },
        NoHole);
}

// The upgrade ladder shared by every card: rows 0..8 of CARD_COMMON, by position.
bool ReadLadder(Ladder& price, Ladder& up) {
    auto rows = LocalMetaDataManager::LoadData("CARD_COMMON");
    if (!rows) return false;
    // Too few lines refuse the ladder; lines beyond the needed steps are ignored.
    if (rows->size() < price.size()) {
        engine::Log::Error(fmt::format("Table CARD_COMMON holds {} rows; the {} upgrade steps need one each",
                                       rows->size(), price.size()));
        return false;
    }
    for (size_t i = 0; i < price.size(); ++i) {
        Cells c((*rows)[i], "CARD_COMMON");
        price[i] = c.Int("PRICE_COIN");
        up[i] = c.Int("UP_COUNT");
        // One bad line fails the whole ladder, unlike in the other tables: the values go into
        // every card, so a gap would give all of them a wrong step.
        if (!c.ok()) {
            c.Report();
            engine::Log::Error(
                "Table CARD_COMMON: the upgrade steps are incomplete; the cards are not loaded");
            return false;
        }
    }
    return true;
}

bool EnsureCards(State& s) {
    if (s._Inited_Card) return true;
    Ladder price{}, up{};
    // Must come first, since each card row takes the ladder while it is being read.
    if (!ReadLadder(price, up)) return false;
    // Filled locally, so a failure in the second or third table leaves State untouched.
    Map<LocalMetaData_CARD> cards;
    std::vector<std::string> codes;
    // All three tables must be readable. Their order sets the order of _CardCodes and decides
    // which row wins when two tables name the same code.
    for (std::string_view table : {"CARD_BATTER", "CARD_PITCHER", "CARD_ALL"})
        if (!ReadCardRows(table, price, up, cards, codes)) return false;
    s._CardInfo = std::move(cards);
    s._CardCodes = std::move(codes);
    s._Inited_Card = true;
    return true;
}

bool EnsureGoods(State& s) {
    if (s._Inited_Good) return true;
    Map<LocalMetaData_GOOD> goods;
    bool read = LoadRows(
        "GOOD",
        [](Cells& c) {
            auto good = std::make_shared<LocalMetaData_GOOD>();
            // The table's own word comes first, the fixed kind second.
            good->Type = {c.Code("Type"), "GOOD"};
            good->Name = c.Text("NameID");
            // Read with Code, not Text, because it becomes the map key and must not be empty.
            good->AssetCode = c.Code("AssetCode");
            good->ImageName = c.Text("ImageName");
            return good;
        },
        [&](std::shared_ptr<LocalMetaData_GOOD> good, const CSVRow& row) {
            std::string key = good->AssetCode;
            AddKeyed(goods, std::move(key), std::move(good), row, "GOOD");
        },
        NoHole);
    // The flag stays false, so the next request reads the table again.
    if (!read) return false;
    s._GoodInfo = std::move(goods);
    s._Inited_Good = true;
    return true;
}

bool EnsureProducts(State& s) {
    if (s._Inited_Product) return true;
    Map<LocalMetaData_PRODUCT> products;
    bool read = LoadRows(
        "PRODUCT",
        [](Cells& c) {
            auto product = std::make_shared<LocalMetaData_PRODUCT>();
            product->Type = {c.Code("Type"), "PRODUCT"};
            // Products are keyed by this id; AssetCode is not filled from the table.
            product->ExchangeID = c.Code("ExchangeID");
            product->Name = c.Text("NameID");
            return product;
        },
        [&](std::shared_ptr<LocalMetaData_PRODUCT> product, const CSVRow& row) {
            std::string key = product->ExchangeID;
            AddKeyed(products, std::move(key), std::move(product), row, "PRODUCT");
        },
        NoHole);
    if (!read) return false;
    s._ProductInfo = std::move(products);
    s._Inited_Product = true;
    return true;
}

// "<prefix><n>_AssetCode" and "<prefix><n>_Cnt" for n = 1..count.
std::vector<AssetCnt> ReadAssetList(Cells& c, std::string_view prefix) {
    // With the prefix Give and a GiveCount of 2, this reads Give1_AssetCode, Give1_Cnt,
    // Give2_AssetCode and Give2_Cnt.
    int32_t count = c.Int(fmt::format("{}Count", prefix));
    // A missing count reads as 0 and passes, so its own message stays. A count of 0 is valid and
    // gives an empty list.
    if (count < 0 || count > kMaxListItems)
        c.Fail(fmt::format("column {}Count must be 0 to {}, found {}", prefix, kMaxListItems, count));
    std::vector<AssetCnt> list;
    // After a failed count check ok() is false, so the loop does not run at all.
    for (int32_t n = 1; n <= count && c.ok(); ++n) {
        std::string code = c.Code(fmt::format("{}{}_AssetCode", prefix, n));
        int32_t cnt = c.Int(fmt::format("{}{}_Cnt", prefix, n));
        list.emplace_back(std::move(code), cnt);
    }
    return list;
}

bool EnsureExchanges(State& s) {
    if (s._Inited_Exchange) return true;
    Map<LocalMetaData_EXCHANGE> exchanges;
    bool read = LoadRows(
        "EXCHANGE",
        [](Cells& c) {
            auto exchange = std::make_shared<LocalMetaData_EXCHANGE>();
            // What the player pays: LocalInventory::PaidGiveList checks and spends this list, and
            // leaves takeList to its caller.
            exchange->giveList = ReadAssetList(c, "Give");
            exchange->takeList = ReadAssetList(c, "Take");
            exchange->Name = c.Text("NameID");
            exchange->ExchangeID = c.Code("ExchangeID");
            exchange->ImageName = c.Text("ImageName");
            exchange->CardCnt = c.Int("CardCnt");
            exchange->Descr = c.Text("Descr");
            return exchange;
        },
        [&](std::shared_ptr<LocalMetaData_EXCHANGE> exchange, const CSVRow& row) {
            std::string key = exchange->ExchangeID;
            AddKeyed(exchanges, std::move(key), std::move(exchange), row, "EXCHANGE");
        },
        NoHole);
    if (!read) return false;
    s._ExchangeInfo = std::move(exchanges);
    s._Inited_Exchange = true;
    return true;
}

bool EnsureStadiums(State& s) {
    if (s._Inited_Stadium) return true;
    // A line's position is the index that GetStadium takes, so a bad line leaves a null; dropping
    // it would move the later stadiums down by one.
    List<LocalMetaData_STADIUM> stadiums;
    bool read = LoadRows(
        "STADIUM",
        [](Cells& c) {
            auto stadium = std::make_shared<LocalMetaData_STADIUM>();
            stadium->Name = c.Text("NameID");
            stadium->TrophyPrice = c.Int("TrophyPrice");
            stadium->Cost = c.Int("Cost_COIN");
            stadium->Reward = c.Int("Reward_COIN");
            stadium->Win_Trophy = c.Int("Win_Trophy");
            stadium->Lose_Trophy = c.Int("Lose_Trophy");
            return stadium;
        },
        [&](std::shared_ptr<LocalMetaData_STADIUM> stadium, const CSVRow&) {
            stadiums.push_back(std::move(stadium));
        },
        [&] { stadiums.push_back(nullptr); });
    if (!read) return false;
    s._StadiumInfo = std::move(stadiums);
    s._Inited_Stadium = true;
    return true;
}

bool EnsureShops(State& s) {
    if (s._Inited_Shop) return true;
    // A refused shop leaves no gap, since the shops are handed out only as a whole list, not by
    // index.
    List<LocalMetaData_SHOP> shops;
    bool read = LoadRows(
        "SHOP",
        [](Cells& c) {
            auto shop = std::make_shared<LocalMetaData_SHOP>();
            int32_t count = c.Int("ExchangeCount");
            if (count < 0 || count > kMaxListItems)
                c.Fail(fmt::format("column ExchangeCount must be 0 to {}, found {}", kMaxListItems, count));
            // Reads Exchange_1 up to Exchange_<count>. An empty or missing id refuses the whole
            // shop.
            for (int32_t n = 1; n <= count && c.ok(); ++n)
                shop->Exchanges.push_back(c.Code(fmt::format("Exchange_{}", n)));
            shop->ShopID = c.Code("ShopID");
            return shop;
        },
        [&](std::shared_ptr<LocalMetaData_SHOP> shop, const CSVRow&) { shops.push_back(std::move(shop)); },
        NoHole);
    if (!read) return false;
    s._ShopInfo = std::move(shops);
    s._Inited_Shop = true;
    return true;
}

bool EnsurePacks(State& s) {
    if (s._Inited_Pack) return true;
    Map<LocalMetaData_PACK> packs;
    bool read = LoadRows(
        "PACK",
        [](Cells& c) {
            auto pack = std::make_shared<LocalMetaData_PACK>();
            // The pack type must stay first: LocalInventory::PackOpen passes Type[0] to
            // GetRandomCard to choose the cards.
            pack->Type = {c.Code("PackType"), "PACK"};
            pack->AssetCode = c.Code("AssetCode");
            // The code doubles as the name; no name column is read for packs.
            pack->Name = pack->AssetCode;
            pack->ImageName = c.Text("ImageName");
            pack->GetCardCount = c.Int("CardCount");
            // PackOpen grants AP as coins and CASH as gems, matching the columns read here.
            pack->AP = c.Int("COIN");
            pack->CASH = c.Int("GEM");
            return pack;
        },
        [&](std::shared_ptr<LocalMetaData_PACK> pack, const CSVRow& row) {
            std::string key = pack->AssetCode;
            AddKeyed(packs, std::move(key), std::move(pack), row, "PACK");
        },
        NoHole);
    if (!read) return false;
    s._PackInfo = std::move(packs);
    s._Inited_Pack = true;
    return true;
}

bool EnsureFreeRewards(State& s) {
    if (s._Inited_FreeReward) return true;
    // Read by index through GetFreeReward, so a bad line keeps its place as a null.
    List<LocalMetaData_FREE_REWARD> rewards;
    bool read = LoadRows(
        "FREE_REWARD",
        [](Cells& c) {
            auto reward = std::make_shared<LocalMetaData_FREE_REWARD>();
            // The ID column supplies AssetCode here, as it does in PERSONALSHOP and DAILY_CHECK.
            reward->AssetCode = c.Code("ID");
            reward->ItemType = c.Code("Type");
            reward->Count = c.Int("Count");
            return reward;
        },
        [&](std::shared_ptr<LocalMetaData_FREE_REWARD> reward, const CSVRow&) {
            rewards.push_back(std::move(reward));
        },
        [&] { rewards.push_back(nullptr); });
    if (!read) return false;
    s._FreeRewardInfo = std::move(rewards);
    s._Inited_FreeReward = true;
    return true;
}

bool EnsurePersonalShop(State& s) {
    if (s._Inited_PersonalShop) return true;
    // Keyed by ID, so unlike FREE_REWARD a bad line leaves no gap, and a repeated ID is reported
    // and dropped.
    Map<LocalMetaData_PERSONALSHOP> rewards;
    bool read = LoadRows(
        "PERSONALSHOP",
        [](Cells& c) {
            auto reward = std::make_shared<LocalMetaData_PERSONALSHOP>();
            reward->AssetCode = c.Code("ID");
            reward->ItemType = c.Code("Type");
            reward->Count = c.Int("Count");
            reward->Chance = c.Int("Chance");
            reward->ImageName = c.Text("ImageName");
            return reward;
        },
        [&](std::shared_ptr<LocalMetaData_PERSONALSHOP> reward, const CSVRow& row) {
            std::string key = reward->AssetCode;
            AddKeyed(rewards, std::move(key), std::move(reward), row, "PERSONALSHOP");
        },
        NoHole);
    if (!read) return false;
    s._PersonalShopInfo = std::move(rewards);
    s._Inited_PersonalShop = true;
    return true;
}

bool EnsurePlayerCollection(State& s) {
    if (s._Inited_PlayerCollection) return true;
    // The line's position is the index for GetPlayerCollection, hence the null for a bad line.
    List<LocalMetaData_PLAYER_COLLECTION> places;
    bool read = LoadRows(
        "PLAYER_COLLECTION",
        [](Cells& c) {
            auto place = std::make_shared<LocalMetaData_PLAYER_COLLECTION>();
            place->Price = c.Int("Price");
            place->Name = c.Text("NameID");
            return place;
        },
        [&](std::shared_ptr<LocalMetaData_PLAYER_COLLECTION> place, const CSVRow&) {
            places.push_back(std::move(place));
        },
        [&] { places.push_back(nullptr); });
    if (!read) return false;
    s._PlayerCollectionInfo = std::move(places);
    s._Inited_PlayerCollection = true;
    return true;
}

bool EnsureDailyCheck(State& s) {
    if (s._Inited_DailyCheck) return true;
    // Positional as well: a bad day becomes a null, so the days after it keep their index.
    List<LocalMetaData_DAILY_CHECK> days;
    bool read = LoadRows(
        "DAILY_CHECK",
        [](Cells& c) {
            auto day = std::make_shared<LocalMetaData_DAILY_CHECK>();
            day->AssetCode = c.Code("ID");
            day->ItemType = c.Code("Type");
            day->Count = c.Int("Count");
            return day;
        },
        [&](std::shared_ptr<LocalMetaData_DAILY_CHECK> day, const CSVRow&) {
            days.push_back(std::move(day));
        },
        [&] { days.push_back(nullptr); });
    if (!read) return false;
    s._DailyCheckInfo = std::move(days);
    s._Inited_DailyCheck = true;
    return true;
}

template <class T>
MetaRow<T> FindKeyed(const Map<T>& map, std::string_view key, std::string_view what) {
    // The row handle is returned by value, not as a pointer into the map, which Reset may empty
    // once the lock is released.
    if (const auto* row = map.Find(key)) return *row;
    engine::Log::Warning(fmt::format("Game tables: no {} '{}'", what, key));
    return nullptr;
}

template <class T>
MetaRow<T> FindIndexed(const List<T>& list, int32_t index, std::string_view what) {
    // A negative index, one past the end and the null left by a bad line all give the same warning
    // and null.
    if (index >= 0 && static_cast<size_t>(index) < list.size() && list[index]) return list[index];
    engine::Log::Warning(fmt::format("Game tables: no {} at index {}", what, index));
    return nullptr;
}

Map<LocalMetaData_CARD> CardInfos(State& s, std::string_view packType) {
    Map<LocalMetaData_CARD> infos;
    // The caller must hold the lock. Unreadable card tables give an empty map, just like a type
    // that no card carries.
    if (!EnsureCards(s)) return infos;
    for (const auto& [code, card] : s._CardInfo) {
        // These two codes are kept out of listings and random draws, while GetCard still finds
        // them.
        if (code == LocalMetaDataManager::kWaitingCard || code == LocalMetaDataManager::kFastballCard)
            continue;
        // kEveryone switches the type filter off; any other word must be among the card's type
        // words.
        if (packType != LocalMetaDataManager::kEveryone && !card->HasType(packType)) continue;
        infos.Add(code, card);
    }
    return infos;
}

}  // namespace

std::optional<std::vector<CSVRow>> LocalMetaDataManager::LoadData(std::string_view filename) {
    // Stores nothing here; callers keep what they need.
    return CSVReader::Read(filename);
}

MetaRow<LocalMetaData_CARD> LocalMetaDataManager::GetCard(std::string_view key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!EnsureCards(s)) return nullptr;
    return FindKeyed(s._CardInfo, key, "card");
}

std::vector<std::string> LocalMetaDataManager::GetCardCodes() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> codes;
    if (!EnsureCards(s)) return codes;
    // Drops the same two codes as CardInfos but keeps codes whose row was refused, so GetCard may
    // give null for a code from this list.
    for (const std::string& code : s._CardCodes)
        if (code != kWaitingCard && code != kFastballCard) codes.push_back(code);
    return codes;
}

OrderedMap<MetaRow<LocalMetaData_CARD>> LocalMetaDataManager::GetCardInfos(std::string_view packType) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return CardInfos(s, packType);
}

MetaRow<LocalMetaData_CARD> LocalMetaDataManager::GetRandomCard(std::string_view packType) {
    auto& s = S();
    Map<LocalMetaData_CARD> infos;
    // Copied under the lock and called after its release, so a replacement that calls back into
    // this class does not block on the mutex.
    std::function<int32_t(int32_t)> below;
    {
        std::lock_guard lock(s.mutex);
        infos = CardInfos(s, packType);
        below = s.random;
    }
    // Must come before the draw: with no cards, count - 1 would be -1 and the range invalid.
    if (infos.empty()) {
        engine::Log::Warning(fmt::format("Game tables: no card carries the type '{}'", packType));
        return nullptr;
    }
    int32_t count = static_cast<int32_t>(infos.size());
    int32_t pick = 0;
    if (below) {
        pick = below(count);
    } else {
        // The lock was released above, so it is taken again for the shared generator.
        std::lock_guard lock(s.mutex);
        // Both ends are included: 5 cards give 0 to 4 with equal chance.
        pick = std::uniform_int_distribution<int32_t>(0, count - 1)(s.engine);
    }
    // The clamp covers a replacement that strays outside the range: for 5 cards, 7 picks index 4
    // and -1 picks index 0.
    return infos.at(static_cast<size_t>(std::clamp(pick, 0, count - 1))).second;
}

float LocalMetaDataManager::GetCardCost(std::string_view key, int32_t level) {
    // GetCard takes the lock itself; taking it here as well would deadlock.
    auto card = GetCard(key);
    return card ? card->GetCost(level) : 0.0f;
}

std::vector<std::string> LocalMetaDataManager::GetStartDeck() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // The cards are needed first, because each deck code is checked against _CardInfo below.
    if (!EnsureCards(s)) return {};
    // This table has no loaded flag and is read again at each call.
    auto rows = LoadData("StartDeck");
    if (!rows) return {};
    std::vector<std::string> deck;
    size_t taken = 0;
    for (const CSVRow& row : *rows) {
        // Counts the lines looked at, bad ones included, so a later line does not stand in for a
        // bad one: 12 lines with one bad among the first ten give 9 cards.
        if (taken == kStartDeckSize) break;
        ++taken;
        Cells c(row, "StartDeck");
        std::string code = c.Code("AssetCode");
        if (!c.ok()) {
            c.Report();
            continue;
        }
        if (!s._CardInfo.Contains(code)) {
            engine::Log::Error(
                fmt::format("Table StartDeck line {}: no card '{}'; left out of the deck", row.line, code));
            continue;
        }
        deck.push_back(std::move(code));
    }
    // A short deck is logged but still returned, so callers must not count on its size.
    if (deck.size() != kStartDeckSize)
        engine::Log::Error(
            fmt::format("Table StartDeck gives {} cards; a deck holds {}", deck.size(), kStartDeckSize));
    s._StartDeck = deck;
    return deck;
}

MetaRow<LocalMetaData> LocalMetaDataManager::GetData(std::string_view key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Cards are searched before goods and goods before packs, so a code found in two tables gives
    // the earlier one. A table that cannot be read is passed over, and later tables are loaded
    // only if the search gets that far.
    if (EnsureCards(s))
        if (const auto* card = s._CardInfo.Find(key)) return *card;
    if (EnsureGoods(s))
        if (const auto* good = s._GoodInfo.Find(key)) return *good;
    if (EnsurePacks(s))
        if (const auto* pack = s._PackInfo.Find(key)) return *pack;
    engine::Log::Error(fmt::format("Not Exist Asset : {}", key));
    return nullptr;
}

MetaRow<LocalMetaData_PRODUCT> LocalMetaDataManager::GetProduct(std::string_view exchangeID) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!EnsureProducts(s)) return nullptr;
    return FindKeyed(s._ProductInfo, exchangeID, "product");
}

MetaRow<LocalMetaData_EXCHANGE> LocalMetaDataManager::GetExchange(std::string_view key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!EnsureExchanges(s)) return nullptr;
    return FindKeyed(s._ExchangeInfo, key, "exchange");
}

MetaRow<LocalMetaData_PACK> LocalMetaDataManager::GetPack(std::string_view key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!EnsurePacks(s)) return nullptr;
    return FindKeyed(s._PackInfo, key, "pack");
}

MetaRow<LocalMetaData_PERSONALSHOP> LocalMetaDataManager::GetPersonalShop(std::string_view key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!EnsurePersonalShop(s)) return nullptr;
    return FindKeyed(s._PersonalShopInfo, key, "personal-shop reward");
}

OrderedMap<MetaRow<LocalMetaData_PERSONALSHOP>> LocalMetaDataManager::GetPersonalShop() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // The result is not needed: after a failed load the map is empty, and that is what the caller
    // gets.
    EnsurePersonalShop(s);
    return s._PersonalShopInfo;
}

MetaRow<LocalMetaData_STADIUM> LocalMetaDataManager::GetStadium(int32_t index) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!EnsureStadiums(s)) return nullptr;
    // The index counts from 0, in table order.
    return FindIndexed(s._StadiumInfo, index, "stadium");
}

MetaRow<LocalMetaData_FREE_REWARD> LocalMetaDataManager::GetFreeReward(int32_t index) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!EnsureFreeRewards(s)) return nullptr;
    return FindIndexed(s._FreeRewardInfo, index, "free reward");
}

MetaRow<LocalMetaData_PLAYER_COLLECTION> LocalMetaDataManager::GetPlayerCollection(int32_t index) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!EnsurePlayerCollection(s)) return nullptr;
    return FindIndexed(s._PlayerCollectionInfo, index, "player-collection place");
}

MetaRow<LocalMetaData_DAILY_CHECK> LocalMetaDataManager::GetDailyCheck(int32_t index) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!EnsureDailyCheck(s)) return nullptr;
    return FindIndexed(s._DailyCheckInfo, index, "daily-check day");
}

std::vector<MetaRow<LocalMetaData_SHOP>> LocalMetaDataManager::GetShopInfos() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // After a failed load the returned list is empty.
    EnsureShops(s);
    return s._ShopInfo;
}

bool LocalMetaDataManager::ProductInit() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Loads the products ahead of their first use. The return value does not tell whether that
    // worked; IsLoaded does.
    EnsureProducts(s);
    return true;
}

namespace {

// Shared body of the whole-table getters: `ensure` loads the table if needed and `member` picks
// its container. The returned copy is made before the lock is released, so a caller can walk it
// without locking. A failed load gives an empty container.
template <class R>
R Whole(bool (*ensure)(State&), R State::*member) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    ensure(s);
    return s.*member;
}

}  // namespace

OrderedMap<MetaRow<LocalMetaData_CARD>> LocalMetaDataManager::GetCards() {
    // kWaitingCard and kFastballCard are included here, unlike in GetCardInfos.
    return Whole(EnsureCards, &State::_CardInfo);
}
OrderedMap<MetaRow<LocalMetaData_GOOD>> LocalMetaDataManager::GetGoods() {
    return Whole(EnsureGoods, &State::_GoodInfo);
}
OrderedMap<MetaRow<LocalMetaData_PRODUCT>> LocalMetaDataManager::GetProducts() {
    return Whole(EnsureProducts, &State::_ProductInfo);
}
OrderedMap<MetaRow<LocalMetaData_EXCHANGE>> LocalMetaDataManager::GetExchanges() {
    return Whole(EnsureExchanges, &State::_ExchangeInfo);
}
OrderedMap<MetaRow<LocalMetaData_PACK>> LocalMetaDataManager::GetPacks() {
    return Whole(EnsurePacks, &State::_PackInfo);
}
// This list and the three after it may hold null entries, one for each refused line.
std::vector<MetaRow<LocalMetaData_STADIUM>> LocalMetaDataManager::GetStadiums() {
    return Whole(EnsureStadiums, &State::_StadiumInfo);
}
std::vector<MetaRow<LocalMetaData_FREE_REWARD>> LocalMetaDataManager::GetFreeRewards() {
    return Whole(EnsureFreeRewards, &State::_FreeRewardInfo);
}
std::vector<MetaRow<LocalMetaData_PLAYER_COLLECTION>> LocalMetaDataManager::GetPlayerCollections() {
    return Whole(EnsurePlayerCollection, &State::_PlayerCollectionInfo);
}
std::vector<MetaRow<LocalMetaData_DAILY_CHECK>> LocalMetaDataManager::GetDailyChecks() {
    return Whole(EnsureDailyCheck, &State::_DailyCheckInfo);
}

bool LocalMetaDataManager::LoadAll() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    bool all = true;
    // The call stands left of &&, so the remaining tables are loaded even after one has failed;
    // with the operands swapped, the first failure would skip the rest.
    for (auto ensure :
         {EnsureCards, EnsureGoods, EnsureProducts, EnsureExchanges, EnsureStadiums, EnsureShops, EnsurePacks,
          EnsureFreeRewards, EnsurePersonalShop, EnsurePlayerCollection, EnsureDailyCheck})
        all = ensure(s) && all;
    return all;
}

bool LocalMetaDataManager::IsLoaded(Table table) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Reports the flag only and does not start a load.
    switch (table) {
        case Table::Card:
            return s._Inited_Card;
        case Table::Good:
            return s._Inited_Good;
        case Table::Product:
            return s._Inited_Product;
        case Table::Exchange:
            return s._Inited_Exchange;
        case Table::Stadium:
            return s._Inited_Stadium;
        case Table::Shop:
            return s._Inited_Shop;
        case Table::Pack:
            return s._Inited_Pack;
        case Table::FreeReward:
            return s._Inited_FreeReward;
        case Table::PersonalShop:
            return s._Inited_PersonalShop;
        case Table::PlayerCollection:
            return s._Inited_PlayerCollection;
        case Table::DailyCheck:
            return s._Inited_DailyCheck;
    }
    // Reached for a value that has no case above.
    return false;
}

void LocalMetaDataManager::Reset() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Flags and containers are cleared under one lock, so no other thread can meet a set flag with
    // an emptied table.
    for (bool* flag : {&s._Inited_Card, &s._Inited_Good, &s._Inited_Product, &s._Inited_Exchange,
                       &s._Inited_Stadium, &s._Inited_Shop, &s._Inited_Pack, &s._Inited_FreeReward,
                       &s._Inited_PersonalShop, &s._Inited_PlayerCollection, &s._Inited_DailyCheck})
        *flag = false;
    // A new table needs its flag in the list above, its container here, its Ensure function in
    // LoadAll and a case in IsLoaded. The random function and the generator are left alone, so a
    // replacement set earlier stays in use.
    s._CardInfo.clear();
    s._CardCodes.clear();
    s._GoodInfo.clear();
    s._ProductInfo.clear();
    s._ExchangeInfo.clear();
    s._PackInfo.clear();
    s._PersonalShopInfo.clear();
    s._StadiumInfo.clear();
    s._ShopInfo.clear();
    s._FreeRewardInfo.clear();
    s._PlayerCollectionInfo.clear();
    s._DailyCheckInfo.clear();
    s._StartDeck.clear();
}

void LocalMetaDataManager::SetRandom(std::function<int32_t(int32_t count)> below) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // An empty function brings the built-in generator back. The function gets the number of cards
    // and should return an index from 0 to count - 1.
    s.random = std::move(below);
}
