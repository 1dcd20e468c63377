/*
 * Checks how LocalMetaDataManager turns CSV tables into cards, goods, packs, stadiums, exchanges,
 * shops and a start deck. The fixture keeps the table texts in a map and gives CSVReader a source
 * that serves them. Card tables are read at the first lookup and then kept, while the start deck
 * is read on each call, so a test edits the map before it asks for a row. Faults in a table show
 * up as log lines, which a LogCapture sees only if it exists before the load. The manager's state
 * is static, hence the reset around each test.
 */
#include "data/LocalMetaDataManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "LogCapture.h"
#include "data/LocalDataTypes.h"

using engine::LogLevel;

namespace {

// Card table text: AssetCode, TBType, RankType, CO lv1..10 all `cost`, CR marker with CR_L = 10 L,
// and `figures` performance figures (of `columns` the table has) where PFj_L = 10 j + L, named RATE,
// POWER, then FIGUREj.
std::string CardHeader(int columns = 2) {
    // The column order must match CardLine cell for cell. With the default of 2 figure columns a
    // row has 8 + 10 + 1 + 10 + 1 + 2 + 20 = 52 cells.
    std::string h = "AssetCode,NameID,ImageName,TBType,RankType,ScriptName,ActiveID,ErrorID";
    for (int l = 1; l <= 10; ++l) h += ",CO_" + std::to_string(l);
    h += ",CR";
    for (int l = 1; l <= 10; ++l) h += ",CR_" + std::to_string(l);
    h += ",PFCount";
    for (int j = 1; j <= columns; ++j) h += ",PF" + std::to_string(j);
    for (int j = 1; j <= columns; ++j)
        for (int l = 1; l <= 10; ++l) h += ",PF" + std::to_string(j) + "_" + std::to_string(l);
    return h + "\n";
}

std::string FigureName(int j) {
    return j == 1 ? "RATE" : j == 2 ? "POWER" : "FIGURE" + std::to_string(j);
}

std::string CardLine(const std::string& code, const std::string& tb, const std::string& rank, int cost,
                     bool cr = false, int figures = 0, int columns = 2) {
    std::string line = code + ",Name_" + code + ",img_" + code + "," + tb + "," + rank + ",SCRIPT_" + code +
                       ",Desc_" + code + ",Error_" + code;
    // Levels 1 to 5 cost `cost` and levels 6 to 10 one less: a cost of 3 gives CO_1 = 3 and CO_10
    // = 2. A cost of 0 writes -1 from level 6 on.
    for (int l = 1; l <= 10; ++l) line += "," + std::to_string(l < 6 ? cost : cost - 1);
    line += cr ? ",CR" : ",NONE";
    for (int l = 1; l <= 10; ++l) line += "," + std::to_string(cr ? 10 * l : 0);
    line += "," + std::to_string(figures);
    for (int j = 1; j <= columns; ++j) line += "," + (j <= figures ? FigureName(j) : std::string());
    // Unused figures still get empty cells, which keeps the row as wide as the header. The cells
    // run figure by figure: figure 1 holds 11 to 20, figure 2 holds 21 to 30, so no two cells
    // share a value and a swapped index shows.
    for (int j = 1; j <= columns; ++j)
        for (int l = 1; l <= 10; ++l) line += j <= figures ? "," + std::to_string(10 * j + l) : ",";
    return line + "\n";
}

const char* kCommon =
    "LEVEL,PRICE_COIN,UP_COUNT\n1,100,2\n2,200,4\n3,300,10\n4,400,20\n5,500,30\n6,600,40\n7,700,50\n8,800,"
    "60\n9,900,"
    "70\n";

// Each test starts with six cards from three tables: two basic ones, CARD_WAITING and
// CARD_FASTBALL, and four that can be collected.
class MetaTables : public ::testing::Test {
protected:
    void SetUp() override {
        files_["CARD_COMMON"] = kCommon;
        files_["CARD_BATTER"] = CardHeader() + CardLine("CARD_WAITING", "BATTER", "REGULAR", 0) +
                                CardLine("CARD_HIT", "BATTER", "REGULAR", 3, false, 1) +
                                CardLine("CARD_STEAL", "BATTER", "INSTANT", 2, false, 2);
        files_["CARD_PITCHER"] = CardHeader() + CardLine("CARD_FASTBALL", "PITCHER", "REGULAR", 0) +
                                 CardLine("CARD_WALK", "PITCHER", "REGULAR", 3, true, 0);
        files_["CARD_ALL"] = CardHeader() + CardLine("CARD_GAMBLE", "ALL", "INSTANT", 5, false, 2);
        files_["GOOD"] =
            "AssetCode,Type,NameID,ImageName\nCOIN,CURRENCY,Name_COIN,ap\nGEM,CURRENCY,Name_GEM,cash\n";
        files_["PACK"] =
            "AssetCode,PackType,ImageName,CardCount,COIN,GEM\nBAT_PACK,BATTER,pack_b,3,0,0\nBIG,EVERYONE,"
            "pack_e,5,"
            "100,2\n";
        files_["STADIUM"] =
            "NameID,TrophyPrice,Cost_COIN,Reward_COIN,Win_Trophy,Lose_Trophy\nS0,0,0,50,10,5\nS1,100,50,120,"
            "15,8\n"
            "S2,300,100,250,20,10\n";
        // MIX takes COIN twice, 300 and then 7, to show which entry a lookup by code returns.
        files_["EXCHANGE"] =
            "ExchangeID,NameID,ImageName,Descr,CardCnt,GiveCount,Give1_AssetCode,Give1_Cnt,Give2_AssetCode,"
            "Give2_Cnt,"
            "TakeCount,Take1_AssetCode,Take1_Cnt,Take2_AssetCode,Take2_Cnt\n"
            "MIX,Name_MIX,img,Descr_MIX,4,2,GEM,10,COIN,500,2,COIN,300,COIN,7\n"
            "FREE,Name_FREE,img,Descr_FREE,0,0,,,,,0,,,,\n";
        files_["SHOP"] =
            "ShopID,ExchangeCount,Exchange_1,Exchange_2,Exchange_3\nPAGE_A,2,MIX,FREE,\nPAGE_B,0,,,\n";
        files_["StartDeck"] =
            "AssetCode\nCARD_HIT\nCARD_STEAL\nCARD_WALK\nCARD_GAMBLE\nCARD_HIT\nCARD_STEAL\nCARD_WALK\n"
            "CARD_GAMBLE\nCARD_HIT\nCARD_STEAL\nCARD_WALK\n";
        // The lambda holds `this`, so it must be removed before the fixture goes away. A table
        // absent from `files_` gives nullopt, which is logged as an empty file.
        CSVReader::SetSource([this](std::string_view resource) -> std::optional<std::string> {
            reads_[std::string(resource)]++;
            for (const auto& [name, text] : files_)
                if (resource == CSVReader::ResourceName(name)) return text;
            return std::nullopt;
        });
        LocalMetaDataManager::Reset();
    }

    // The source refers to this fixture and a test's random function may refer to its locals, so
    // neither may stay installed. The reset discards rows built from this test's texts.
    void TearDown() override {
        CSVReader::SetSource(nullptr);
        LocalMetaDataManager::SetRandom(nullptr);
        LocalMetaDataManager::Reset();
    }

    std::map<std::string, std::string> files_;
    std::map<std::string, int> reads_;
};

TEST_F(MetaTables, CardRowsCarryTheirColumnsAndTheSharedLadder) {
    auto hit = LocalMetaDataManager::GetCard("CARD_HIT");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Type, (std::vector<std::string>{"BATTER", "REGULAR", "CARD"}));
    EXPECT_EQ(hit->Name, "Name_CARD_HIT");
    EXPECT_EQ(hit->ImageName, "img_CARD_HIT");
    EXPECT_EQ(hit->ScriptName, "SCRIPT_CARD_HIT");
    EXPECT_EQ(hit->ActiveString, "Desc_CARD_HIT");
    EXPECT_EQ(hit->ErrorID, "Error_CARD_HIT");
    EXPECT_EQ(hit->CO[0], 3.0f);
    EXPECT_EQ(hit->CO[9], 2.0f);
    EXPECT_EQ(hit->CR, (std::array<float, 10>{}));
    EXPECT_EQ(hit->PFCount, 1);
    EXPECT_EQ(hit->PFNames, (std::vector<std::string>{"RATE"}));
    // PF is indexed by level first: level 1 of figure 1 is 10 + 1, level 10 is 10 + 10.
    EXPECT_EQ(hit->PF[0], (std::vector<int32_t>{11}));
    EXPECT_EQ(hit->PF[9], (std::vector<int32_t>{20}));
    EXPECT_EQ(hit->Up_Count, (std::array<int32_t, 9>{2, 4, 10, 20, 30, 40, 50, 60, 70}));
    EXPECT_EQ(hit->Price_AP, (std::array<int32_t, 9>{100, 200, 300, 400, 500, 600, 700, 800, 900}));

    auto steal = LocalMetaDataManager::GetCard("CARD_STEAL");
    ASSERT_TRUE(steal);
    EXPECT_EQ(steal->PF[4], (std::vector<int32_t>{15, 25}));  // PF[level - 1][figure - 1]
    EXPECT_EQ(steal->PFNames, (std::vector<std::string>{"RATE", "POWER"}));

    auto walk = LocalMetaDataManager::GetCard("CARD_WALK");
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->CR[0], 10.0f);
    EXPECT_EQ(walk->CR[9], 100.0f);
    EXPECT_EQ(walk->PFCount, 0);
    EXPECT_TRUE(walk->PF[0].empty());
    EXPECT_EQ(LocalMetaDataManager::GetCardCost("CARD_WALK", 7), 2.0f);
}

TEST_F(MetaTables, CardInfosLeaveOutTheBasicMatchCardsAndKeepTableOrder) {
    auto everyone = LocalMetaDataManager::GetCardInfos("EVERYONE");
    std::vector<std::string> codes;
    for (const auto& [code, card] : everyone) codes.push_back(code);
    // Batter table first, then pitcher table, then CARD_ALL, with row order kept inside each. The
    // two basic cards are absent, yet GetCard still finds them.
    EXPECT_EQ(codes, (std::vector<std::string>{"CARD_HIT", "CARD_STEAL", "CARD_WALK", "CARD_GAMBLE"}));
    EXPECT_TRUE(LocalMetaDataManager::GetCard("CARD_WAITING"));
    EXPECT_TRUE(LocalMetaDataManager::GetCard("CARD_FASTBALL"));

    auto instant = LocalMetaDataManager::GetCardInfos("INSTANT");
    ASSERT_EQ(instant.size(), 2u);
    EXPECT_EQ(instant.at(0).first, "CARD_STEAL");
    EXPECT_EQ(instant.at(1).first, "CARD_GAMBLE");
    EXPECT_EQ(LocalMetaDataManager::GetCardInfos("PITCHER").size(), 1u);  // the fastball is not collected
    // The full list counts the basic cards as well: 3 batters, 2 pitchers and 1 from CARD_ALL.
    EXPECT_EQ(LocalMetaDataManager::GetCards().size(), 6u);
}

TEST_F(MetaTables, RandomCardIndexesTheCandidatesInTableOrder) {
    std::vector<int32_t> counts;
    int32_t next = 1;
    // The function receives the number of candidates and returns an index counted from 0. BATTER
    // has two, CARD_HIT and CARD_STEAL, so index 1 picks CARD_STEAL.
    LocalMetaDataManager::SetRandom([&](int32_t count) {
        counts.push_back(count);
        return next;
    });
    auto card = LocalMetaDataManager::GetRandomCard("BATTER");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->AssetCode, "CARD_STEAL");
    next = 0;
    EXPECT_EQ(LocalMetaDataManager::GetRandomCard("EVERYONE")->AssetCode, "CARD_HIT");
    EXPECT_EQ(counts, (std::vector<int32_t>{2, 4}));

    LogCapture log;
    EXPECT_FALSE(LocalMetaDataManager::GetRandomCard("NOBODY"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no card carries the type 'NOBODY'"));
}

// With no random function set, the manager draws by itself. The results can't be predicted, so
// only membership is checked.
TEST_F(MetaTables, TheBuiltInDrawStaysAmongTheCandidates) {
    for (int i = 0; i < 50; ++i) {
        auto card = LocalMetaDataManager::GetRandomCard("INSTANT");
        ASSERT_TRUE(card);
        EXPECT_TRUE(card->HasType("INSTANT"));
    }
}

struct BadRowCase {
    const char* name;
    std::string line;
    const char* message;
    const char* keptKey;  // the card code whose saved-data key outlives the row, if it has one
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const BadRowCase& c, std::ostream* os) {
    *os << c.name;
}

class BadCardRow : public MetaTables, public ::testing::WithParamInterface<BadRowCase> {};

TEST_P(BadCardRow, IsReportedWithItsLineAndLeftOutWhileTheOthersLoad) {
    const auto& c = GetParam();
    files_["CARD_PITCHER"] = CardHeader() + CardLine("CARD_FASTBALL", "PITCHER", "REGULAR", 0) + c.line +
                             CardLine("CARD_WALK", "PITCHER", "REGULAR", 3, true, 0);
    LogCapture log;
    EXPECT_TRUE(LocalMetaDataManager::GetCard("CARD_WALK"));
    EXPECT_TRUE(LocalMetaDataManager::IsLoaded(LocalMetaDataManager::Table::Card));
    EXPECT_EQ(LocalMetaDataManager::GetCards().size(), 6u);
    // One bad row must give one problem line, not a series. Stopping here otherwise also keeps
    // index 0 valid on the next line.
    ASSERT_EQ(log.Problems().size(), 1u) << (log.Problems().empty() ? "" : log.Problems()[0]);
    EXPECT_TRUE(log.Has(LogLevel::Error, c.message)) << log.Problems()[0];
    // The copies a player owns of a card left out stay in the saved data.
    std::vector<std::string> keys{"CARD_HIT", "CARD_STEAL"};
    // The key sits where its row stood, between the batter and pitcher cards. In the duplicate
    // case it is CARD_HIT, which is already in the list and must not appear twice.
    if (c.keptKey && std::string(c.keptKey) != "CARD_HIT") keys.push_back(c.keptKey);
    keys.insert(keys.end(), {"CARD_WALK", "CARD_GAMBLE"});
    EXPECT_EQ(LocalMetaDataManager::GetCardCodes(), keys);
    LocalDataTypes::Init();
    if (c.keptKey) {
        EXPECT_TRUE(LocalDataTypes::IsRegistered(c.keptKey));
    }
    // The type registry is static, so it is emptied to keep these keys out of later tests.
    LocalDataTypes::_DataTypes.clear();
}

// Changes the first match only, in a copy. `from` must occur: otherwise find returns npos and
// replace throws std::out_of_range, so a case can't silently run on unchanged text.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
}

// The first ",4," in a CARD_BAD row is its CO_1 cell, so that column is reported. The first
// ",0,,," starts at PFCount, which the empty figure names follow; turning it into 12 makes the
// loader look for PF1_1, whose cell is empty. The short row ends after TBType, yet the error names
// CO_1, not RankType or ScriptName, which may be blank. Unbalanced quotes are refused by the CSV
// reader, and that row leaves no key behind.
INSTANTIATE_TEST_SUITE_P(
    Cards, BadCardRow,
    ::testing::Values(
        BadRowCase{"TextInAWholeNumberColumn",
                   Replace(CardLine("CARD_BAD", "PITCHER", "REGULAR", 4), ",4,", ",four,"),
                   "Table CARD_PITCHER line 3: column CO_1 must hold a whole number, found 'four'",
                   "CARD_BAD"},
        BadRowCase{"FractionInAWholeNumberColumn",
                   Replace(CardLine("CARD_BAD", "PITCHER", "REGULAR", 4), ",4,", ",4.5,"),
                   "Table CARD_PITCHER line 3: column CO_1 must hold a whole number, found the number 4.5",
                   "CARD_BAD"},
        BadRowCase{"NumberInATextColumn",
                   Replace(CardLine("CARD_BAD", "PITCHER", "REGULAR", 4), "Name_CARD_BAD", "12"),
                   "Table CARD_PITCHER line 3: column NameID must hold text, found the number 12",
                   "CARD_BAD"},
        BadRowCase{"MissingColumns", "CARD_SHORT,Name,img,PITCHER\n",
                   "Table CARD_PITCHER line 3: column CO_1 is missing", "CARD_SHORT"},
        BadRowCase{"UnbalancedQuotes", "CARD_\"BAD,x\n", "CSV CARD_PITCHER line 3: unbalanced double quotes",
                   nullptr},
        BadRowCase{"MoreFiguresThanItsCells",
                   Replace(CardLine("CARD_BAD", "PITCHER", "REGULAR", 4), ",0,,,", ",12,,,"),
                   "Table CARD_PITCHER line 3: column PF1_1 must hold a whole number, found ''", "CARD_BAD"},
        BadRowCase{"CodeAlreadyLoaded", CardLine("CARD_HIT", "PITCHER", "REGULAR", 4),
                   "Table CARD_PITCHER line 3: the code CARD_HIT is already loaded", "CARD_HIT"}));

// What the card columns allow: any number of figures, and empty type words, script and figure names.
TEST_F(MetaTables, CardRowsWithManyFiguresOrEmptyTextsLoad) {
    // The rows pass 12 columns to match the header. This text replaces the one with CARD_GAMBLE,
    // so the total is 3 + 2 + 4 = 9 cards. CARD_UNNAMED keeps a count of 1 with a blank figure
    // name.
    files_["CARD_ALL"] =
        CardHeader(12) + CardLine("CARD_MANY", "ALL", "INSTANT", 5, false, 12, 12) +
        Replace(CardLine("CARD_BLANK", "", "", 5, false, 2, 12), "SCRIPT_CARD_BLANK", "") +
        Replace(CardLine("CARD_UNNAMED", "ALL", "INSTANT", 5, false, 1, 12), ",RATE,", ",,") +
        Replace(CardLine("CARD_NONE", "ALL", "INSTANT", 5, false, 0, 12), ",0,,,", ",-1,,,");
    LogCapture log;
    EXPECT_EQ(LocalMetaDataManager::GetCards().size(), 9u);
    EXPECT_TRUE(log.Problems().empty()) << log.Problems()[0];

    auto card = LocalMetaDataManager::GetCard("CARD_MANY");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->PFCount, 12);
    EXPECT_EQ(card->PFNames.size(), 12u);
    EXPECT_EQ(card->PFNames[11], "FIGURE12");
    EXPECT_EQ(card->PF[9].size(), 12u);
    EXPECT_EQ(card->PF[9][11], 130);
    EXPECT_EQ(card->GetStatFeatures().size(), 14u);  // CO, CR and each figure

    card = LocalMetaDataManager::GetCard("CARD_BLANK");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->ScriptName, "");
    EXPECT_EQ(card->Type, (std::vector<std::string>{"", "", "CARD"}));
    EXPECT_EQ(LocalMetaDataManager::GetCard("CARD_UNNAMED")->PFNames, std::vector<std::string>{""});
    EXPECT_EQ(LocalMetaDataManager::GetCard("CARD_NONE")->PFCount, 0) << "a count below 0 names no figure";
}

TEST_F(MetaTables, AnUnreadableTableStaysUnloadedAndIsTriedAgain) {
    // The card files load as a whole: without CARD_ALL, even CARD_HIT from the batter file is
    // unavailable.
    files_.erase("CARD_ALL");
    {
        LogCapture log;
        EXPECT_FALSE(LocalMetaDataManager::GetCard("CARD_HIT"));
        EXPECT_FALSE(LocalMetaDataManager::IsLoaded(LocalMetaDataManager::Table::Card));
        EXPECT_TRUE(log.Has(LogLevel::Warning, "CSV CARD_ALL File Empty"));
        EXPECT_TRUE(LocalMetaDataManager::GetCardInfos("EVERYONE").empty());
        EXPECT_TRUE(LocalMetaDataManager::GetStartDeck().empty());
    }
    // A failed load is not remembered, so the lookups above may have read the file more than once;
    // the count starts from here, not from 0.
    int before = reads_["tables/CARD_ALL.csv"];
    files_["CARD_ALL"] = CardHeader() + CardLine("CARD_GAMBLE", "ALL", "INSTANT", 5, false, 2);
    EXPECT_TRUE(LocalMetaDataManager::GetCard("CARD_GAMBLE"));
    EXPECT_EQ(reads_["tables/CARD_ALL.csv"], before + 1);
    EXPECT_TRUE(LocalMetaDataManager::GetCard("CARD_HIT"));
    EXPECT_EQ(reads_["tables/CARD_ALL.csv"], before + 1);  // loaded once, then kept
}

TEST_F(MetaTables, CardsNeedAllNineUpgradeSteps) {
    files_["CARD_COMMON"] = "LEVEL,PRICE_COIN,UP_COUNT\n1,100,2\n2,200,4\n";
    LogCapture log;
    EXPECT_FALSE(LocalMetaDataManager::GetCard("CARD_HIT"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "CARD_COMMON holds 2 rows"));

    // No Reset is needed before this second attempt, as the failed load left nothing behind. One
    // unreadable row leaves the ladder short of nine, which again blocks all cards.
    files_["CARD_COMMON"] = Replace(kCommon, "5,500,30", "5,lots,30");
    EXPECT_FALSE(LocalMetaDataManager::GetCard("CARD_HIT"));
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "Table CARD_COMMON line 6: column PRICE_COIN must hold a whole number"));
}

TEST_F(MetaTables, GetDataSearchesCardsThenGoodsThenPacks) {
    files_["PACK"] += "COIN,EVERYONE,shadow,1,0,0\n";  // a pack under a good's code: the good wins
    EXPECT_EQ(LocalMetaDataManager::GetData("CARD_HIT")->Type.back(), "CARD");
    auto coin = LocalMetaDataManager::GetData("COIN");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->Type, (std::vector<std::string>{"CURRENCY", "GOOD"}));
    EXPECT_EQ(coin->Name, "Name_COIN");
    auto pack = LocalMetaDataManager::GetData("BIG");
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->Type, (std::vector<std::string>{"EVERYONE", "PACK"}));
    EXPECT_EQ(pack->Name, "BIG");
    LogCapture log;
    EXPECT_FALSE(LocalMetaDataManager::GetData("NOWHERE"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Not Exist Asset"));
}

TEST_F(MetaTables, PackRowsReadTheirCoinAndGemColumns) {
    auto big = LocalMetaDataManager::GetPack("BIG");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->GetCardCount, 5);
    EXPECT_EQ(big->AP, 100);
    EXPECT_EQ(big->CASH, 2);
    EXPECT_EQ(big->ImageName, "pack_e");
    LogCapture log;
    EXPECT_FALSE(LocalMetaDataManager::GetPack("SMALL"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no pack 'SMALL'"));
}

TEST_F(MetaTables, ExchangeListsFollowTheirNumbers) {
    auto mix = LocalMetaDataManager::GetExchange("MIX");
    ASSERT_TRUE(mix);
    ASSERT_EQ(mix->giveList.size(), 2u);
    EXPECT_EQ(mix->giveList[0].assetCode, "GEM");
    EXPECT_EQ(mix->giveList[0].cnt, 10);
    EXPECT_EQ(mix->giveList[1].assetCode, "COIN");
    EXPECT_EQ(mix->GetAssetCntInTakeList("COIN"), 300);  // the first take item of the code
    EXPECT_EQ(mix->GetAssetCntInTakeList("GEM"), 0);
    // This number comes from the row's CardCnt column, not from the take items.
    EXPECT_EQ(mix->GetCardCntInTakeList(), 4);
    EXPECT_EQ(mix->Name, "Name_MIX");
    EXPECT_EQ(mix->Descr, "Descr_MIX");
    auto free = LocalMetaDataManager::GetExchange("FREE");
    ASSERT_TRUE(free);
    EXPECT_TRUE(free->giveList.empty());
    EXPECT_TRUE(free->takeList.empty());

    auto shops = LocalMetaDataManager::GetShopInfos();
    ASSERT_EQ(shops.size(), 2u);
    EXPECT_EQ(shops[0]->ShopID, "PAGE_A");
    // ExchangeCount limits what is read: PAGE_A says 2, so its empty third cell adds no entry.
    EXPECT_EQ(shops[0]->Exchanges, (std::vector<std::string>{"MIX", "FREE"}));
    EXPECT_TRUE(shops[1]->Exchanges.empty());
}

TEST_F(MetaTables, ABadRowOfATableReadByPositionKeepsTheOthersInPlace) {
    // Stadiums are looked up by row number, so a bad row leaves an empty slot; dropping it would
    // move S2 to index 1. Cards are looked up by code and can simply lose the row.
    files_["STADIUM"] = Replace(files_["STADIUM"], "S1,100,", "S1,many,");
    LogCapture log;
    ASSERT_TRUE(LocalMetaDataManager::GetStadium(0));
    EXPECT_FALSE(LocalMetaDataManager::GetStadium(1));
    auto third = LocalMetaDataManager::GetStadium(2);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->Name, "S2");
    EXPECT_EQ(third->TrophyPrice, 300);
    EXPECT_EQ(third->Cost, 100);
    EXPECT_EQ(third->Reward, 250);
    EXPECT_EQ(third->Win_Trophy, 20);
    EXPECT_EQ(third->Lose_Trophy, 10);
    // Three rows give indexes 0 to 2, and the numbers just outside give an empty result.
    EXPECT_FALSE(LocalMetaDataManager::GetStadium(3));
    EXPECT_FALSE(LocalMetaDataManager::GetStadium(-1));
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "Table STADIUM line 3: column TrophyPrice must hold a whole number"));
}

TEST_F(MetaTables, TheStartDeckIsReadAnewAndHoldsOnlyKnownCards) {
    auto deck = LocalMetaDataManager::GetStartDeck();
    EXPECT_EQ(deck.size(), 10u);  // rows after the tenth are not part of it
    EXPECT_EQ(deck[0], "CARD_HIT");
    EXPECT_EQ(deck[3], "CARD_GAMBLE");

    // Only the CARD_WALK in the third row changes; the one in the seventh stays valid.
    files_["StartDeck"] = Replace(files_["StartDeck"], "CARD_WALK", "CARD_LOST");
    LogCapture log;
    deck = LocalMetaDataManager::GetStartDeck();
    // The limit of ten rows applies before unknown codes are dropped: the eleventh row, a valid
    // CARD_WALK, does not fill the gap.
    EXPECT_EQ(deck.size(), 9u);
    EXPECT_TRUE(log.Has(LogLevel::Error, "no card 'CARD_LOST'"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "StartDeck gives 9 cards"));
    EXPECT_EQ(reads_["tables/StartDeck.csv"], 2);
}

// Nothing is expected of the results: the test passes if no load or lookup crashes or throws. The
// seeds are fixed, so a failure can be repeated.
TEST_F(MetaTables, GarbledTablesLoadWhatTheyCanAndNeverBreak) {
    const std::string pieces[] = {"\"", ",", "\n", "\r", "12", "-3", "x", "CARD_Q", "1.5", "\\", " "};
    // Garbled tables can log many errors. The echo setting is static, so it is switched back on at
    // the end.
    engine::Log::SetEcho(false);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        unsigned state = seed;
        // The texts are not restored between seeds, so the damage adds up over the 40 rounds.
        for (auto& [name, text] : files_) {
            // Cut and splice each table at pseudo-random places.
            for (int k = 0; k < 6 && !text.empty(); ++k) {
                state = state * 1103515245u + 12345u;
                // The loop condition keeps the size above 0 here, and the insert keeps it so for
                // the erase below, as no piece is empty.
                size_t at = (state >> 8) % text.size();
                text.insert(at, pieces[(state >> 4) % std::size(pieces)]);
                state = state * 1103515245u + 12345u;
                text.erase((state >> 8) % text.size(), (state >> 20) % 3);
            }
        }
        // Forces the newly damaged texts to be read instead of card rows kept from the round
        // before.
        LocalMetaDataManager::Reset();
        LocalMetaDataManager::LoadAll();
        for (int i = -1; i < 4; ++i) LocalMetaDataManager::GetStadium(i);
        LocalMetaDataManager::GetStartDeck();
        LocalMetaDataManager::GetRandomCard("EVERYONE");
        for (const auto& [code, card] : LocalMetaDataManager::GetCards()) card->GetStatFeatures();
    }
    engine::Log::SetEcho(true);
}

TEST_F(MetaTables, RowsHandedOutOutliveAReset) {
    auto hit = LocalMetaDataManager::GetCard("CARD_HIT");
    LocalMetaDataManager::Reset();
    // IsLoaded only reports: asking it does not trigger a load, although the tables here are
    // intact.
    EXPECT_FALSE(LocalMetaDataManager::IsLoaded(LocalMetaDataManager::Table::Card));
    // `hit` keeps its row alive by itself, so a caller may hold a row after the manager has
    // dropped its own.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->AssetCode, "CARD_HIT");
}

}  // namespace
