// Checks the packaged game tables under assets/tables through the real loader: every table loads
// without a complaint, and the rules that tie the tables to each other and to the rest of the
// client hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "LogCapture.h"
#include "data/LocalMetaDataManager.h"
#include "engine/Resources.h"

namespace {

using M = LocalMetaDataManager;

// name -> figure kind ("none", "chance", "roulette")
std::map<std::string, std::string> ReadScripts() {
    std::map<std::string, std::string> scripts;
    auto text = engine::Resources::LoadText("tables/card_scripts.txt");
    // GoogleTest's ASSERT macros need a void function, so a missing file is recorded here and
    // parsing goes on with empty text.
    EXPECT_TRUE(text) << "tables/card_scripts.txt";
    std::istringstream in(text.value_or(""));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, kind, meaning;
        std::getline(fields, name, '\t');
        std::getline(fields, kind, '\t');
        // No tab delimiter here: the meaning runs to the end of the line and may hold tabs itself.
        std::getline(fields, meaning);
        EXPECT_FALSE(meaning.empty()) << line;
        EXPECT_TRUE(kind == "none" || kind == "chance" || kind == "roulette") << line;
        // emplace keeps the first entry, so a repeated name is reported and does not overwrite the
        // kind already read.
        EXPECT_TRUE(scripts.emplace(name, kind).second) << "script listed twice: " << name;
    }
    return scripts;
}

// id -> English text
std::map<std::string, std::string> ReadTextIds() {
    std::map<std::string, std::string> ids;
    auto text = engine::Resources::LoadText("tables/text_ids.txt");
    EXPECT_TRUE(text) << "tables/text_ids.txt";
    std::istringstream in(text.value_or(""));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // The first tab is the separator; later ones belong to the English text.
        auto tab = line.find('\t');
        if (tab == std::string::npos) {
            ADD_FAILURE() << "no tab: " << line;
            // Going on without a tab would make tab + 1 wrap to 0 and take the whole line as the
            // text.
            continue;
        }
        std::string id = line.substr(0, tab), english = line.substr(tab + 1);
        EXPECT_FALSE(english.empty()) << id;
        EXPECT_TRUE(ids.emplace(id, english).second) << "text id listed twice: " << id;
    }
    return ids;
}

// Loads the tables once for the suite, as the tests just read them. Messages logged during the
// load are kept in problems_, so that one test can report them afterwards.
class GameData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Resources::SetRoot(DIAMOND_ASSETS_DIR);
        // Clears a source that another test may have set, and has to come before LoadAll reads the
        // tables.
        CSVReader::SetSource(nullptr);
        M::Reset();
        LogCapture log;
        loaded_ = M::LoadAll();
        // Copied out because the capture ends with this function.
        problems_ = log.Problems();
    }
    static void TearDownTestSuite() { M::Reset(); }

    // Static because SetUpTestSuite runs without a fixture object.
    static bool loaded_;
    static std::vector<std::string> problems_;
};
bool GameData::loaded_ = false;
std::vector<std::string> GameData::problems_;

TEST_F(GameData, EveryTableLoadsWithoutAComplaint) {
    EXPECT_TRUE(loaded_);
    // One failure per message, so a single run shows the whole list of complaints.
    for (const auto& line : problems_) ADD_FAILURE() << line;
    for (auto table : {M::Table::Card, M::Table::Good, M::Table::Product, M::Table::Exchange,
                       M::Table::Stadium, M::Table::Shop, M::Table::Pack, M::Table::FreeReward,
                       M::Table::PersonalShop, M::Table::PlayerCollection, M::Table::DailyCheck})
        EXPECT_TRUE(M::IsLoaded(table)) << static_cast<int>(table);
    // problems_ covers LoadAll alone, so building the start deck gets a capture of its own.
    LogCapture log;
    EXPECT_EQ(M::GetStartDeck().size(), 10u);
    EXPECT_TRUE(log.Problems().empty());
}

TEST_F(GameData, CardsComeFromTheirPositionTableWithAFullSetOfEachKind) {
    // Reads the three raw tables again to learn where each code came from, which the merged card
    // list does not tell directly.
    std::map<std::string, std::string> tableOf;
    for (std::string_view table : {"CARD_BATTER", "CARD_PITCHER", "CARD_ALL"}) {
        auto rows = M::LoadData(table);
        ASSERT_TRUE(rows);
        for (const auto& row : *rows) {
            auto code = std::get<std::string>(*row.Find("AssetCode"));
            // Dropping the five characters of "CARD_" leaves BATTER, PITCHER or ALL, the word
            // expected in Type[0].
            tableOf[code] = std::string(table).substr(5);
        }
    }
    std::map<std::string, std::set<std::string>> ranks;
    std::map<std::string, int> collectible;
    const std::regex codeForm("CARD_[A-Z0-9_]+");
    for (const auto& [code, card] : M::GetCards()) {
        // Card codes are saved-data keys and so file names: a fixed, safe form.
        EXPECT_TRUE(std::regex_match(code, codeForm)) << code;
        // operator[] gives an empty word for a code found in none of the three tables, and no
        // position word matches that.
        EXPECT_EQ(card->Type[0], tableOf[code]) << code;
        EXPECT_TRUE(card->Type[1] == "REGULAR" || card->Type[1] == "INSTANT") << code;
        ranks[card->Type[0]].insert(card->Type[1]);
        for (int l = 0; l < 10; ++l) {
            EXPECT_GE(card->CO[l], 0.0f) << code;
            if (l > 0) {
                // Comparing neighbours is enough: if no step rises, no later level costs more than
                // an earlier one.
                EXPECT_LE(card->CO[l], card->CO[l - 1]) << code << ": an upgrade never costs more to play";
            }
        }
    }
    // The minimums below apply to collectible cards, whereas ranks was filled from the whole card
    // list.
    for (const auto& [code, card] : M::GetCardInfos("EVERYONE")) collectible[card->Type[0]]++;
    EXPECT_GE(collectible["BATTER"], 12);
    EXPECT_GE(collectible["PITCHER"], 12);
    EXPECT_GE(collectible["ALL"], 6);
    // Comparing sets demands both ranks and nothing else for each position.
    for (const char* tb : {"BATTER", "PITCHER", "ALL"})
        EXPECT_EQ(ranks[tb], (std::set<std::string>{"INSTANT", "REGULAR"})) << tb;
}

TEST_F(GameData, EveryCardNamedElsewhereExistsWithTheRoleItIsUsedIn) {
    struct Named {
        const char* code;
        const char* tb;  // nullptr: pitching side (PITCHER or ALL)
    };
    // The two basic match cards, the tutorial's decks and hands.
    for (const Named& n : {Named{"CARD_WAITING", "BATTER"},    Named{"CARD_FASTBALL", "PITCHER"},
                           Named{"CARD_HIT", "BATTER"},        Named{"CARD_STEALBASE", "BATTER"},
                           Named{"CARD_DOUBLEHIT", "BATTER"},  Named{"CARD_CHASER", "BATTER"},
                           Named{"CARD_HOMERUN", "BATTER"},    Named{"CARD_GUESSHITTING", "BATTER"},
                           Named{"CARD_SUDDEN", "BATTER"},     Named{"CARD_CONTACT", "BATTER"},
                           Named{"CARD_BEANBALL", nullptr},    Named{"CARD_MAXPITCH", nullptr},
                           Named{"CARD_CURVEBALL", nullptr},   Named{"CARD_ADVENTURER", nullptr},
                           Named{"CARD_DOUBLEPLAY", nullptr},  Named{"CARD_INTENTIONALWALK", nullptr},
                           Named{"CARD_SLIDER", nullptr},      Named{"CARD_PITCHOUT", nullptr},
                           Named{"CARD_WINNINGSHOT", nullptr}, Named{"CARD_FAIRYPITTA", nullptr},
                           Named{"CARD_OFFENSIVE", nullptr},   Named{"CARD_RUSSIANROULETTE", nullptr}}) {
        auto card = M::GetCard(n.code);
        // Fatal, because the next check reads through the pointer.
        ASSERT_TRUE(card) << n.code;
        const char* side = n.tb ? n.tb : "PITCHER";
        // An ALL card passes in either role, so a card named for batting may be a BATTER or an
        // ALL.
        EXPECT_TRUE(card->HasType(side) || card->HasType("ALL")) << n.code;
    }
    // The basic cards are always playable and carry no figures.
    for (const char* basic : {"CARD_WAITING", "CARD_FASTBALL"}) {
        // Both codes are in the list above, whose loop has already asserted that they exist.
        auto card = M::GetCard(basic);
        // The empty braces make ten zeros, so the card has to cost nothing at each of its levels.
        EXPECT_EQ(card->CO, (std::array<float, 10>{})) << basic;
        EXPECT_EQ(card->PFCount, 0) << basic;
        EXPECT_TRUE(card->HasType("REGULAR")) << basic;
    }
}

TEST_F(GameData, TheTutorialScriptCanPlayTheCardsItPointsAt) {
    // Level-10 cards: turn 0 offers 5 cost points (the max pitch is pointed at), turn 1 five (the
    // curveball), turn 2 four (the sudden swing); free turns grow to 15.
    auto cost10 = [](const char* code) { return static_cast<int>(M::GetCard(code)->CO[9]); };
    // cost10 truncates to whole points, so a cost of 5.9 counts as 5 and passes.
    EXPECT_LE(cost10("CARD_MAXPITCH"), 5);
    EXPECT_LE(cost10("CARD_CURVEBALL"), 5);
    EXPECT_LE(cost10("CARD_SUDDEN"), 4);
    for (const char* code : {"CARD_WAITING", "CARD_GUESSHITTING", "CARD_SUDDEN", "CARD_HOMERUN"})
        EXPECT_LE(cost10(code), 15) << code;
    // In free turns the sudden swing and the guess hitting are a roulette whose dice lands at
    // PF1 + [2, PF2): the second figure must leave room for it.
    for (const char* code : {"CARD_SUDDEN", "CARD_GUESSHITTING"}) {
        auto card = M::GetCard(code);
        ASSERT_EQ(card->PFCount, 2) << code;
        // PF[9] is level 10. With figures 60 and 40 the dice lands from 62 to 99, inside the
        // second figure's share of the 100.
        EXPECT_EQ(card->PF[9][0] + card->PF[9][1], 100) << code;
        // At 2 the range [2, PF2) would be empty; 3 is the smallest figure that leaves one value
        // in it.
        EXPECT_GT(card->PF[9][1], 2) << code;
    }
}

TEST_F(GameData, EveryCardRunsAKnownScriptWithTheFiguresItExpects) {
    auto scripts = ReadScripts();
    ASSERT_FALSE(scripts.empty());
    // Collects the scripts that cards run, so that the last loop can find listed scripts without a
    // card.
    std::set<std::string> used;
    for (const auto& [code, card] : M::GetCards()) {
        auto it = scripts.find(card->ScriptName);
        ASSERT_NE(it, scripts.end()) << code << " runs the unknown script " << card->ScriptName;
        used.insert(card->ScriptName);
        const std::string& kind = it->second;
        // A kind outside the three would be counted as a roulette here, but ReadScripts has
        // already failed the test for it.
        EXPECT_EQ(card->PFCount, kind == "none"     ? 0
                                 : kind == "chance" ? 1
                                                    : 2)
            << code << " (" << kind << ")";
        EXPECT_LE(card->PFCount, 2) << code << ": a card in play carries two figures";
        // Cards without figures skip the loop, since their PF vectors would have nothing at the
        // indexes read below.
        for (int l = 0; l < 10 && card->PFCount > 0; ++l) {
            const auto& pf = card->PF[l];
            // With a roulette's two figures adding up to 100, excluding 0 also keeps the other
            // figure below 100, so neither outcome is certain.
            for (int32_t v : pf) EXPECT_TRUE(v > 0 && v <= 100) << code << " level " << l + 1;
            if (kind == "roulette") {
                EXPECT_EQ(pf[0] + pf[1], 100) << code << " level " << l + 1;
            }
            if (l > 0) {
                // A chance card has its figure at index 0. In a roulette the second figure must
                // not fall, so the first cannot rise: 60 and 40 may become 55 and 45, but not 65
                // and 35.
                size_t better = kind == "roulette" ? 1 : 0;  // the effect's own chance grows with the level
                EXPECT_GE(pf[better], card->PF[l - 1][better]) << code << " level " << l + 1;
            }
        }
    }
    for (const auto& [name, kind] : scripts) EXPECT_TRUE(used.count(name)) << "no card runs " << name;
}

TEST_F(GameData, TheUpgradeLadderHasNineGrowingSteps) {
    // One card serves as the model. Its steps are checked for growth here, and the loop at the end
    // compares the other cards with it, which carries the result over to them.
    auto card = M::GetCard("CARD_HIT");
    ASSERT_TRUE(card);
    for (int i = 0; i < 9; ++i) {
        EXPECT_GT(card->Up_Count[i], 0);
        EXPECT_GT(card->Price_AP[i], 0);
        if (i > 0) {
            EXPECT_GT(card->Up_Count[i], card->Up_Count[i - 1]);
            EXPECT_GT(card->Price_AP[i], card->Price_AP[i - 1]);
        }
    }
    for (const auto& [code, other] : M::GetCards()) {
        EXPECT_EQ(other->Up_Count, card->Up_Count) << code;
        EXPECT_EQ(other->Price_AP, card->Price_AP) << code;
    }
}

TEST_F(GameData, TheStartDeckIsTenDistinctCollectibleCardsInABalancedDeck) {
    auto deck = M::GetStartDeck();
    ASSERT_EQ(deck.size(), 10u);
    auto collectible = M::GetCardInfos("EVERYONE");
    // A repeated code collapses in the set and leaves fewer than ten.
    EXPECT_EQ(std::set<std::string>(deck.begin(), deck.end()).size(), 10u);
    int pitchers = 0, batters = 0, regular = 0, instant = 0;
    float cost = 0;
    for (const auto& code : deck) {
        // Checked before GetCard, so that a code missing from the tables stops the test and is not
        // read through.
        ASSERT_TRUE(collectible.Contains(code)) << code;
        auto card = M::GetCard(code);
        // An ALL card counts on both sides, so these two counts may add up to more than ten. The
        // rank counts always add up to ten.
        if (card->HasType("PITCHER") || card->HasType("ALL")) ++pitchers;
        if (card->HasType("BATTER") || card->HasType("ALL")) ++batters;
        (card->HasType("INSTANT") ? instant : regular)++;
        cost += card->CO[0];
    }
    // The deck summary's advice badges stay quiet for the deck a new player gets.
    EXPECT_GT(pitchers, 3);
    EXPECT_GT(batters, 3);
    // Out of ten cards, these two lines allow just 7 regular with 3 instant, or 8 with 2.
    EXPECT_GT(regular, 6);
    EXPECT_GT(instant, 1);
    // A tenth of the sum is the average cost of the ten cards at level 1, so the sum must lie
    // above 40 and below 79.
    EXPECT_GT(cost * 0.1f, 4.0f);
    EXPECT_LT(cost * 0.1f, 7.9f);
}

TEST_F(GameData, CodesAreUniqueAcrossCardsGoodsAndPacks) {
    // The three tables share one count, so a code used in two of them reaches 2. A lookup by code
    // alone, such as GetData, would then have two rows to choose from.
    std::map<std::string, int> seen;
    for (const auto& [code, row] : M::GetCards()) seen[code]++;
    for (const auto& [code, row] : M::GetGoods()) seen[code]++;
    for (const auto& [code, row] : M::GetPacks()) seen[code]++;
    for (const auto& [code, n] : seen) EXPECT_EQ(n, 1) << code;
}

TEST_F(GameData, EveryCurrencyHasAGood) {
    for (const char* code : {"COIN", "GEM", "HOMEPLATE", "Trophy"})
        EXPECT_TRUE(M::GetGoods().Contains(code)) << code;
    // The hobby board swaps these two images for its own.
    EXPECT_EQ(M::GetData("COIN")->ImageName, "ap");
    EXPECT_EQ(M::GetData("GEM")->ImageName, "cash");
}

TEST_F(GameData, PacksDrawFromCardsThatExistAndTheNamedPacksAreThere) {
    for (const auto& [code, pack] : M::GetPacks()) {
        // Type[0] is the word the pack draws by, and an empty result would leave it no card to
        // give.
        EXPECT_FALSE(M::GetCardInfos(pack->Type[0]).empty()) << code << " draws from " << pack->Type[0];
        // A pack may hold cards, coins or gems alone, and the sum rejects one that holds nothing.
        // The next two checks keep a negative amount of coins or gems from hiding behind a
        // positive count.
        EXPECT_GT(pack->GetCardCount + pack->AP + pack->CASH, 0) << code;
        EXPECT_GE(pack->AP, 0) << code;
        EXPECT_GE(pack->CASH, 0) << code;
        EXPECT_FALSE(pack->ImageName.empty()) << code;
    }
    for (const char* code : {"HOBBY_PACK", "SURPRISE_PACK", "homeplateReward", "TRIPLE_PACK_EXCHANGE"})
        EXPECT_TRUE(M::GetPacks().Contains(code)) << code;
    // The pack popup tells the hobby and surprise packs apart by image alone.
    for (const char* special : {"HOBBY_PACK", "SURPRISE_PACK"}) {
        std::string image = M::GetPack(special)->ImageName;
        // The comparison takes in the other special pack too, so the hobby and surprise images
        // must also differ from each other.
        for (const auto& [code, pack] : M::GetPacks())
            if (code != special) {
                EXPECT_NE(pack->ImageName, image) << code << " looks like " << special;
            }
    }
    // The personal shop draws distinct cards of these types for its lots 1 to 4.
    for (const char* type : {"BATTER", "PITCHER", "REGULAR", "INSTANT"})
        EXPECT_GE(M::GetCardInfos(type).size(), 5u) << type;
}

TEST_F(GameData, ShopPagesOfferExchangesThatResolveToProductsAndPacks) {
    std::map<std::string, std::vector<std::string>> pages;
    for (const auto& shop : M::GetShopInfos()) {
        ASSERT_TRUE(shop);
        // emplace would silently drop a second page with the same id, so its result is checked.
        EXPECT_TRUE(pages.emplace(shop->ShopID, shop->Exchanges).second)
            << "shop page twice: " << shop->ShopID;
    }
    for (const char* page : {"CARD_PACK", "GEM_EXCHANGE", "COIN_EXCHANGE"}) {
        // Has to come before pages[page], which would insert an empty page for a missing id.
        ASSERT_TRUE(pages.count(page)) << page;
        EXPECT_FALSE(pages[page].empty()) << page;
    }
    // Gathers the ids from the pages, so that the last two loops can find products and exchanges
    // that no page offers.
    std::set<std::string> offered;
    int triple = 0;
    for (const auto& [page, ids] : pages) {
        for (const auto& id : ids) {
            offered.insert(id);
            // One id has to resolve twice: the exchange says what is paid and received, the
            // product what buying it does.
            auto exchange = M::GetExchange(id);
            auto product = M::GetProduct(id);
            ASSERT_TRUE(exchange) << id;
            ASSERT_TRUE(product) << id;
            ASSERT_FALSE(exchange->giveList.empty()) << id << ": the price is its first give item";
            for (const auto& give : exchange->giveList) {
                EXPECT_TRUE(give.assetCode == "COIN" || give.assetCode == "GEM") << id;
                EXPECT_GT(give.cnt, 0) << id;
            }
            for (const auto& take : exchange->takeList) {
                EXPECT_TRUE(M::GetGoods().Contains(take.assetCode)) << id << " gives " << take.assetCode;
                EXPECT_GT(take.cnt, 0) << id;
            }
            const std::string& type = product->Type[0];
            // This page alone sells packs. Any other page falls to the else branch and must sell
            // goods.
            if (page == "CARD_PACK") {
                ASSERT_EQ(type, "PACK") << id;
                auto pack = M::GetPack(id);
                ASSERT_TRUE(pack) << id << ": a pack exchange opens the pack of its own id";
                // The exchange and the pack both store the contents, so the two must agree. A take
                // list without coins or gems reads as 0 and matches a pack that holds none.
                EXPECT_EQ(exchange->CardCnt, pack->GetCardCount) << id;
                EXPECT_EQ(exchange->GetAssetCntInTakeList("COIN"), pack->AP) << id;
                EXPECT_EQ(exchange->GetAssetCntInTakeList("GEM"), pack->CASH) << id;
                // Matched by Name and not by id, and the count after the loops demands exactly one
                // such exchange.
                if (exchange->Name == "TRIPLE_PACK_EXCHANGE") ++triple;
            } else {
                ASSERT_EQ(type, "GOOD") << id;
                // Pages other than GEM_EXCHANGE are taken to sell coins.
                const char* gets = page == "GEM_EXCHANGE" ? "GEM" : "COIN";
                EXPECT_GT(exchange->GetAssetCntInTakeList(gets), 0) << id;
            }
        }
    }
    EXPECT_EQ(triple, 1);
    for (const auto& [id, row] : M::GetProducts())
        EXPECT_TRUE(offered.count(id)) << "product on no page: " << id;
    for (const auto& [id, row] : M::GetExchanges())
        EXPECT_TRUE(offered.count(id)) << "exchange on no page: " << id;
}

TEST_F(GameData, CurrencyExchangesMakeNothingOutOfARoundTrip) {
    // The start values give way to the first real rate. If there is no exchange in one direction,
    // its start value stays and the final check passes, as no round trip is possible.
    double dearestSale = 0, cheapestBuy = 1e18;  // coins per gem
    for (const auto& [id, exchange] : M::GetExchanges()) {
        // A rate needs one item on each side, so exchanges with longer or empty lists are left
        // out.
        if (exchange->giveList.size() != 1 || exchange->takeList.size() != 1) continue;
        const auto &give = exchange->giveList[0], &take = exchange->takeList[0];
        // Paying 1200 coins for 10 gems is a rate of 120. The cast to double below keeps the
        // fraction that integer division would lose.
        if (give.assetCode == "COIN" && take.assetCode == "GEM")
            cheapestBuy = std::min(cheapestBuy, double(give.cnt) / take.cnt);
        if (give.assetCode == "GEM" && take.assetCode == "COIN")
            dearestSale = std::max(dearestSale, double(take.cnt) / give.cnt);
    }
    // Buying a gem for 120 coins and selling it for 100 loses 20. Equal rates fail as well, since
    // the trip would then cost nothing.
    EXPECT_GT(cheapestBuy, dearestSale);
}

TEST_F(GameData, StadiumsUnlockInOrderAndThePersonalSlotShowsWhatItsMatchesUse) {
    auto stadiums = M::GetStadiums();
    // Fatal, because the checks below index rows 0, 4 and 5 directly.
    ASSERT_EQ(stadiums.size(), 6u);
    for (const auto& s : stadiums) ASSERT_TRUE(s);
    // The first stadium is open to a player without trophies.
    EXPECT_EQ(stadiums[0]->TrophyPrice, 0);
    for (size_t i = 0; i < stadiums.size(); ++i) {
        const auto& s = *stadiums[i];
        if (i > 0) {
            EXPECT_GT(s.TrophyPrice, stadiums[i - 1]->TrophyPrice) << i;
        }
        EXPECT_GE(s.Cost, 0) << i;
        EXPECT_GT(s.Reward, s.Cost) << i << ": a win pays more than the entry";
        EXPECT_GT(s.Win_Trophy, 0) << i;
        EXPECT_GE(s.Lose_Trophy, 0) << i;
    }
    // Personal-stadium matches are entered and paid by row 4; row 5 only prices the slot.
    EXPECT_EQ(stadiums[5]->Cost, stadiums[4]->Cost);
    EXPECT_EQ(stadiums[5]->Reward, stadiums[4]->Reward);
    EXPECT_EQ(stadiums[5]->Win_Trophy, stadiums[4]->Win_Trophy);
    EXPECT_EQ(stadiums[5]->Lose_Trophy, stadiums[4]->Lose_Trophy);
    // Index 6 is the first past the six rows, and it must give nothing rather than the last row.
    EXPECT_FALSE(M::GetStadium(6));
}

// A reward row grants coins or gems (other goods grant nothing), a pack that exists, or (daily
// check only) emoticon set 1.
void ExpectGrantable(const std::string& where, const std::string& code, const std::string& type, int count,
                     bool emoticonAllowed) {
    // The where text names the table and row in a failure, since several tables share this check.
    // A positive count is demanded of goods alone; for packs and emoticons the count is not looked
    // at.
    if (type == "GOOD") {
        EXPECT_TRUE(code == "COIN" || code == "GEM") << where << ": " << code;
        EXPECT_GT(count, 0) << where;
    } else if (type == "PACK") {
        EXPECT_TRUE(M::GetPacks().Contains(code)) << where << ": " << code;
    } else if (type == "EMOTICON" && emoticonAllowed) {
        EXPECT_EQ(code, "EmoticonOwner_1") << where;
    } else {
        // An EMOTICON row ends up here as well when emoticonAllowed is false, as it is for free
        // rewards and the personal shop.
        ADD_FAILURE() << where << ": type " << type;
    }
}

TEST_F(GameData, RewardTablesHoldTheirRowsAndGrantWhatExists) {
    auto free = M::GetFreeRewards();
    ASSERT_EQ(free.size(), 6u);
    for (size_t i = 0; i < free.size(); ++i) {
        // Fatal, so that an empty entry is not read through on the next line.
        ASSERT_TRUE(free[i]);
        ExpectGrantable("FREE_REWARD " + std::to_string(i), free[i]->AssetCode, free[i]->ItemType,
                        free[i]->Count, false);
    }
    auto days = M::GetDailyChecks();
    ASSERT_EQ(days.size(), 21u);
    for (size_t i = 0; i < days.size(); ++i) {
        ASSERT_TRUE(days[i]);
        ExpectGrantable("DAILY_CHECK " + std::to_string(i), days[i]->AssetCode, days[i]->ItemType,
                        days[i]->Count, true);
    }
    auto personal = M::GetPersonalShop();
    int chances = 0;
    for (const auto& [id, row] : personal) {
        ExpectGrantable("PERSONALSHOP " + id, row->AssetCode, row->ItemType, row->Count, false);
        EXPECT_GT(row->Chance, 0) << id;
        EXPECT_FALSE(row->ImageName.empty()) << id;
        chances += row->Chance;
    }
    // The weights may add up to less than 100. With a sum of 90, a tenth of the percent range
    // belongs to no row, which is why the coin row below has to exist.
    EXPECT_LE(chances, 100);
    EXPECT_TRUE(personal.Contains("COIN")) << "the draw falls back on the coin row";

    auto places = M::GetPlayerCollections();
    ASSERT_EQ(places.size(), 10u);
    EXPECT_EQ(places[0]->Name, "Collection_001");  // catcher
    EXPECT_EQ(places[1]->Name, "Collection_002");  // pitcher
    EXPECT_EQ(places[2]->Name, "Collection_003");  // batter
    for (size_t i = 0; i < places.size(); ++i) {
        ASSERT_TRUE(places[i]);
        // The three names fixed above must not turn up again from the fourth place on, so each of
        // them points to one place.
        for (const char* id : {"Collection_001", "Collection_002", "Collection_003"})
            if (i > 2) {
                EXPECT_NE(places[i]->Name, id) << i;
            }
        if (i > 0) {
            EXPECT_GT(places[i]->Price, places[i - 1]->Price) << i;
        }
    }
}

TEST_F(GameData, TextIdsListEveryIdTheTablesUseAndNoOther) {
    // Starts with two ids that no table column holds: they name the cost and cost return rows that
    // GetStatFeatures builds.
    std::set<std::string> used{"PopupCardinfo_attr_CO", "PopupCardinfo_attr_CR"};
    std::map<std::string, int32_t> figuresOf;  // description id -> figures it may use
    for (const auto& [code, card] : M::GetCards()) {
        used.insert({card->Name, card->ActiveString, card->ErrorID});
        // Same form as the row names of GetStatFeatures: the figure HIT needs the text
        // PopupCardinfo_attr_pf_HIT.
        for (const auto& f : card->PFNames) used.insert("PopupCardinfo_attr_pf_" + f);
        // Cards may share a description. operator[] starts a new id at 0 and max keeps the highest
        // figure count among its cards.
        figuresOf[card->ActiveString] = std::max(figuresOf[card->ActiveString], card->PFCount);
    }
    for (const auto& [code, row] : M::GetGoods()) used.insert(row->Name);
    for (const auto& [code, row] : M::GetPacks()) used.insert(row->Name);
    for (const auto& [id, row] : M::GetProducts()) used.insert(row->Name);
    for (const auto& [id, row] : M::GetExchanges()) used.insert({row->Name, row->Descr});
    for (const auto& row : M::GetStadiums()) used.insert(row->Name);
    for (const auto& row : M::GetPlayerCollections()) used.insert(row->Name);
    for (const auto& row : M::GetFreeRewards())
        used.insert(row->AssetCode);  // shown by its code as a text id
    // Here the row id itself is the text id, not the Name.
    for (const auto& [id, row] : M::GetPersonalShop()) used.insert(id);

    auto listed = ReadTextIds();
    // The comparison runs both ways: this loop finds ids the tables use but the list lacks, the
    // next one listed ids without a user.
    for (const auto& id : used) EXPECT_TRUE(listed.count(id)) << "not in text_ids.txt: " << id;
    for (const auto& [id, english] : listed) EXPECT_TRUE(used.count(id)) << "no table uses " << id;
    // A card description fills {n} from the card's figures at its level.
    const std::regex placeholder(R"(\{(\d+)\})");
    for (const auto& [id, figures] : figuresOf) {
        // operator[] adds an empty text for an unlisted id. It holds no placeholder, and the loop
        // over used has already failed the test for it.
        const std::string& english = listed[id];
        // Placeholders count from 0, so a card with two figures may use {0} and {1}, while {2}
        // fails. The default-constructed iterator marks the end of the matches.
        for (std::sregex_iterator it(english.begin(), english.end(), placeholder), end; it != end; ++it)
            EXPECT_LT(std::stoi((*it)[1]), figures) << id << ": " << english;
    }
}

}  // namespace
