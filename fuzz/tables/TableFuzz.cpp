// The packaged game tables as the client reads them: the CSV reader, then the rows of the table the
// input names read by the game-data manager, with the other tables as packaged. The input is
// "TABLE\nCSV" ("CARD_BATTER", "GOOD", "StartDeck", ...; any other label reads the text as a table
// of no particular kind). Checks:
// - a table read has its rows in line order, a broken row without cells, cells only under named
//   columns;
// - whatever the table holds, the manager's lookups over it answer (rows or no rows) and every row
//   they give answers its own lookups.

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "data/CSVReader.h"
#include "data/LocalMetaDataManager.h"
#include "engine/Resources.h"
#include "fuzz/FuzzSupport.h"

namespace {

const char* const kTables[] = {
    "CARD_BATTER", "CARD_PITCHER", "CARD_ALL",          "CARD_COMMON", "GOOD",
    "PRODUCT",     "EXCHANGE",     "STADIUM",           "SHOP",        "PACK",
    "FREE_REWARD", "PERSONALSHOP", "PLAYER_COLLECTION", "DAILY_CHECK", "StartDeck"};

std::map<std::string, std::string, std::less<>> packaged;  // by resource name
std::string fuzzedResource;
std::string fuzzedText;

void CheckRows(std::string_view text) {
    auto rows = CSVReader::Parse(text, "FUZZ");
    if (!rows) return;
    const auto lines = CSVReader::SplitLines(text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text);
    std::set<std::string, std::less<>> columns;
    for (std::string_view name : CSVReader::SplitCells(lines.front())) columns.emplace(name);
    int previous = 1;
    for (const CSVRow& row : *rows) {
        fuzz::Check(row.line > previous && row.line <= static_cast<int>(lines.size()),
                    "a row is out of line order");
        previous = row.line;
        if (row.broken) fuzz::Check(row.cells.empty(), "a broken row has cells");
        for (const auto& [column, value] : row.cells)
            fuzz::Check(!column.empty() && columns.count(column) > 0, "a cell is under no column", column);
    }
}

void CheckCards() {
    for (const auto& [code, card] : LocalMetaDataManager::GetCards()) {
        for (int level = -1; level <= 12; ++level) {
            card->GetCost(level);
            card->IsMaxLv(level);
            card->GetNextLvCnt(level);
            card->GetLvCnt(level);
        }
        card->GetStatFeatures();
        LocalMetaDataManager::GetData(code);
    }
    LocalMetaDataManager::GetCardCost("CARD_HIT", 5);
    LocalMetaDataManager::GetStartDeck();
}

void Lookups(std::string_view table) {
    if (table.starts_with("CARD_") || table == "StartDeck") return CheckCards();
    if (table == "GOOD") {
        for (const auto& [code, good] : LocalMetaDataManager::GetGoods()) LocalMetaDataManager::GetData(code);
    } else if (table == "PRODUCT") {
        LocalMetaDataManager::ProductInit();
        for (const auto& [id, product] : LocalMetaDataManager::GetProducts())
            LocalMetaDataManager::GetProduct(id);
    } else if (table == "EXCHANGE") {
        for (const auto& [key, exchange] : LocalMetaDataManager::GetExchanges()) {
            exchange->GetCardCntInTakeList();
            exchange->GetAssetCntInTakeList("COIN");
        }
    } else if (table == "STADIUM") {
        const auto stadiums = LocalMetaDataManager::GetStadiums();
        for (int i = -1; i <= static_cast<int>(stadiums.size()); ++i) LocalMetaDataManager::GetStadium(i);
    } else if (table == "SHOP") {
        LocalMetaDataManager::GetShopInfos();
    } else if (table == "PACK") {
        for (const auto& [code, pack] : LocalMetaDataManager::GetPacks())
            for (const std::string& type : pack->Type) LocalMetaDataManager::GetRandomCard(type);
    } else if (table == "FREE_REWARD") {
        for (int i = -1; i <= static_cast<int>(LocalMetaDataManager::GetFreeRewards().size()); ++i)
            LocalMetaDataManager::GetFreeReward(i);
    } else if (table == "PERSONALSHOP") {
        for (const auto& [key, item] : LocalMetaDataManager::GetPersonalShop())
            LocalMetaDataManager::GetPersonalShop(key);
    } else if (table == "PLAYER_COLLECTION") {
        for (int i = -1; i <= static_cast<int>(LocalMetaDataManager::GetPlayerCollections().size()); ++i)
            LocalMetaDataManager::GetPlayerCollection(i);
    } else if (table == "DAILY_CHECK") {
        for (int i = -1; i <= static_cast<int>(LocalMetaDataManager::GetDailyChecks().size()); ++i)
            LocalMetaDataManager::GetDailyCheck(i);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    for (const char* table : kTables) {
        const std::string resource = CSVReader::ResourceName(table);
        auto text = engine::Resources::LoadText(resource);
        if (!text) fuzz::Fail("a packaged table cannot be read", resource);
        packaged.emplace(resource, std::move(*text));
    }
    // The table under test from the input, every other one as packaged (read once, kept in memory).
    CSVReader::SetSource([](std::string_view resource) -> std::optional<std::string> {
        if (resource == fuzzedResource) return fuzzedText;
        auto it = packaged.find(resource);
        if (it == packaged.end()) return std::nullopt;
        return it->second;
    });
    LocalMetaDataManager::SetRandom([](std::int32_t) { return 0; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [label, body] = fuzz::SplitLabel(fuzz::Text(data, size));
    CheckRows(body);
    if (!packaged.count(CSVReader::ResourceName(label))) return 0;
    fuzzedResource = CSVReader::ResourceName(label);
    fuzzedText = std::string(body);
    LocalMetaDataManager::Reset();
    Lookups(label);
    return 0;
}
