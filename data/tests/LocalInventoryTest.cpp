/*
 * Runs the inventory from end to end: managers are started as in the game, records are edited
 * through LocalInventory, and the result is checked in memory, in the files and in the calls made
 * to the cloud. InventoryTest gives a test its own data folder and resets the static parts (store,
 * registry, hooks) around it. StartManagers starts a run, Restart ends it and reads the files
 * again, and Seed writes files that play an older save. Pointers to records hold for one run, so
 * they are fetched again after Restart.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "data/ExchangeResult.h"
#include "data/InventoryCloud.h"
#include "data/LocalDataIOManager.h"
#include "data/LocalDataTypes.h"
#include "data/LocalData_CARD.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalData_GOOD.h"
#include "data/LocalData_TEXT.h"
#include "data/LocalData_TICKET.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "data/tests/SaveDataFixture.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

using savedatatest::StoppingDisk;

// Stands in for the cloud save: counts what the inventory asks of it.
class CountingCloud : public InventoryCloud {
public:
    // Nothing is sent and no record comes back from LoadFromCloud, so the test of incoming records
    // hands them to LoadCloudRecords directly. A restart makes a new object, and the counts begin
    // at 0 again.
    void SaveInventory(const LocalInventory&) override { ++pushes; }
    void SaveEmpty() override { ++empties; }
    void LoadFromCloud() override { ++loads; }
    int pushes = 0, empties = 0, loads = 0;
};

// A fresh data folder, the real game tables, and the managers built as start-up builds them: the
// inventory's object first, the registry's second (its set-up fills the registry at once), the
// inventory's load on the first frame.
class InventoryTest : public ::testing::Test {
protected:
    InventoryTest() : engine(std::make_unique<engine::ManualClock>()) {
        // Seeded once for the process, so each fixture draws another number and gets a folder of
        // its own.
        static std::mt19937_64 rng(std::random_device{}());
        root = std::filesystem::temp_directory_path() / ("diamond-inventory-" + std::to_string(rng()));
        std::filesystem::create_directories(root);
        engine.App().dataPath = root.string();
        folder = (root / "LocalData").string() + "/";
        // Store, card source, meta data and hooks are static and may still hold what an earlier
        // test set, so they are put back before the first use.
        LocalDataIOManager::SetFolder("");
        LocalDataIOManager::SetDisk(nullptr);
        LocalDataTypes::SetCardSource(nullptr);
        LocalMetaDataManager::Reset();
        LocalInventory::Hooks() = {};
        LocalData_CARD::SetLobbyCardNotice(nullptr);
        engine::Log::SetEcho(false);
        // The lambda writes to errors through this; the destructor therefore has to remove the
        // listener before the fixture goes.
        listener = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) errors.push_back(line);
        });
    }
    ~InventoryTest() override {
        engine::Log::RemoveListener(listener);
        engine::Log::SetEcho(true);
        engine.DestroyAll();
        // Hooks and the random source may hold lambdas with references to locals of the test body,
        // and the disk may be such a local; none may be kept for the next test.
        LocalInventory::Hooks() = {};
        LocalData_CARD::SetLobbyCardNotice(nullptr);
        LocalMetaDataManager::SetRandom(nullptr);
        LocalMetaDataManager::Reset();
        LocalDataIOManager::SetDisk(nullptr);
        LocalDataTypes::_DataTypes.clear();
        // With an error code a failed removal is not thrown; an exception leaving a destructor
        // would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Cloud and inventory sit on the same object, and the cloud is added first, so it is there
    // when the load runs in Step. On return the records are loaded and inventory points to this
    // run's object.
    LocalInventory* StartManagers() {
        managers = engine::GameObject::Create("TibInitManager");
        engine::GameObject* holder = engine::GameObject::Create("localInventory", managers);
        cloud = holder->AddComponent<CountingCloud>();
        inventory = holder->AddComponent<LocalInventory>();
        engine::GameObject::Create("localDataTypes", managers)->AddComponent<LocalDataTypes>();
        engine.Step(1);
        return inventory;
    }
    // Ends the run (the managers go away, the store forgets the folder) and starts a new one.
    LocalInventory* Restart() {
        // The old objects are given a frame to go away before new ones are made. Dropping the disk
        // also takes out a StoppingDisk, so the new run reads and writes the real files.
        engine::Destroy(managers);
        engine.Step(1);
        LocalDataIOManager::SetDisk(nullptr);
        return StartManagers();
    }
    // Writes records as an earlier version left them, before the client starts.
    void Seed(std::initializer_list<LocalData*> records) {
        LocalDataIOManager::SetDisk(nullptr);
        ASSERT_TRUE(LocalDataTypes::Init());
        for (LocalData* r : records) {
            // A newly built record is not marked changed, so it is marked here for Save to write
            // it.
            r->SetValueChangeTrue();
            ASSERT_TRUE(LocalDataIOManager::Save(*r));
        }
        LocalDataIOManager::SetDisk(nullptr);
    }
    int Value(const std::string& key) { return inventory->GetDataInt(key); }
    // Inode and time of last change for each file. Writing in place alters the time and replacing
    // by rename alters the inode, so equal maps mean that no file was written.
    std::map<std::string, std::pair<ino_t, long long>> Stamps() const {
        std::map<std::string, std::pair<ino_t, long long>> out;
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            struct stat st {};
            ::stat(e.path().c_str(), &st);
            out[e.path().filename()] = {st.st_ino, st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec};
        }
        return out;
    }
    // Reads past the disk set by a test, so it shows the real content even while a StoppingDisk
    // refuses reads or writes.
    std::string FileJson(const std::string& key) const {
        std::string raw;
        LocalDataDisk::System().ReadFile(folder + key + ".ldt", raw);
        return BinaryConvertorText(raw);
    }
    // Undoes the stored form by hand, without the code that wrote it: 22 characters at each end
    // are passed over, and in between each group of 8 binary digits is one byte, 01000001 being A.
    // A file of 52 characters gives one byte: the group at 22 is taken, and at 30 the sum 30 + 22
    // is no longer below 52.
    static std::string BinaryConvertorText(const std::string& raw) {
        std::string out;
        // Adding 22 to i, instead of taking it from the size, keeps a short or empty text from
        // wrapping the unsigned size.
        for (std::size_t i = 22; i + 22 < raw.size(); i += 8)
            out += static_cast<char>(std::stoi(raw.substr(i, 8), nullptr, 2));
        return out;
    }
    std::vector<std::string> CardCodes() {
        std::vector<std::string> codes;
        for (const auto& [code, row] : LocalMetaDataManager::GetCardInfos("EVERYONE")) codes.push_back(code);
        return codes;
    }

    std::vector<std::string> errors;
    std::filesystem::path root;
    std::string folder;
    engine::Engine engine;
    engine::GameObject* managers = nullptr;
    LocalInventory* inventory = nullptr;
    CountingCloud* cloud = nullptr;
    int listener = 0;
};

TEST_F(InventoryTest, AFreshInstallCreatesOneFilePerRegisteredKeyWithTheDefaults) {
    StartManagers();
    const auto& registry = LocalDataTypes::_DataTypes;
    ASSERT_EQ(registry.size(), 94u + CardCodes().size());
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path().filename());
    // As many files as keys, and below a file for each key: together these leave no room for a
    // stray file.
    EXPECT_EQ(files.size(), registry.size());
    for (const auto& [key, info] : registry)
        EXPECT_TRUE(std::filesystem::exists(folder + key + ".ldt")) << key;
    EXPECT_EQ(inventory->LocalDatas().size(), registry.size());
    EXPECT_EQ(inventory->LocalDatas().at(0).first, "QuitTime");

    EXPECT_EQ(FileJson("COIN"), R"({"freeValue":300,"paidValue":0,"key":"COIN","type":0})");
    EXPECT_EQ(Value("GEM"), 50);
    EXPECT_EQ(Value("HOMEPLATE"), 9);
    EXPECT_EQ(inventory->GetDataText("USER_NAME"), "Player");
    EXPECT_EQ(Value("EmoticonOwner_0"), 1);
    EXPECT_EQ(Value("EmoticonOwner_1"), 0);
    EXPECT_FALSE(std::filesystem::exists(folder + "CARD_WAITING.ldt"));
    EXPECT_FALSE(std::filesystem::exists(folder + "CARD_FASTBALL.ldt"));

    // The start deck's cards are owned once, the others not; the old single deck moved to preset 0.
    const auto startDeck = LocalMetaDataManager::GetStartDeck();
    ASSERT_EQ(startDeck.size(), 10u);
    for (const auto& code : CardCodes()) {
        const bool starter = std::find(startDeck.begin(), startDeck.end(), code) != startDeck.end();
        EXPECT_EQ(Value(code), starter ? 1 : 0) << code;
    }
    // 1 records that the move from DECK to DECK_00 was done, also on an install that had no old
    // deck.
    EXPECT_EQ(Value("DeckSplited"), 1);
    for (int i = 0; i < 5; ++i) {
        auto* deck = inventory->GetDataAs<LocalData_DeckInfo>(LocalData_DeckInfo::PresetKey(i));
        ASSERT_NE(deck, nullptr);
        ASSERT_EQ(deck->_DeckList.size(), 10u);
        for (int n = 0; n < 10; ++n) EXPECT_EQ(deck->_DeckList[n], DeckUnit(startDeck[n], n));
    }
    EXPECT_EQ(Value("Trophy"), 0);
    EXPECT_EQ(cloud->pushes, 1);
    for (const auto& [key, record] : inventory->LocalDatas()) EXPECT_FALSE(record->IsValueChanged()) << key;
}

TEST_F(InventoryTest, ASecondStartReadsEveryFileAndRewritesNone) {
    StartManagers();
    const auto before = Stamps();
    Restart();
    // This covers the trophy and deck moves as well: they may not write once they have nothing
    // left to do.
    EXPECT_EQ(Stamps(), before);
    EXPECT_EQ(inventory->LocalDatas().size(), LocalDataTypes::_DataTypes.size());
    EXPECT_EQ(Value("COIN"), 300);
}

TEST_F(InventoryTest, TheTrophyMoveOfOlderSaves) {
    // Free and paid trophies of stadiums 0 to 4 are added up: 30 + 12 = 42 in the first case,
    // while the 7 of stadium 5 stay out. A sum above 0 replaces Trophy and AcquiredTrophy and is
    // not added to them; a sum of 0 leaves 5 and 3 as they were.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> stadiums;  // free and paid trophies of stadiums 0..5
        int trophy, acquired;
        int wantTrophy, wantAcquired;
    } cases[] = {
        {"stadiums 0 and 2 replace both totals",
         {{30, 0}, {0, 0}, {12, 0}, {0, 0}, {0, 0}, {7, 0}},
         5,
         3,
         42,
         42},
        {"nothing to move", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {7, 0}}, 5, 3, 5, 3},
        {"a paid part moves once", {{0, 0}, {0, 4}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 5, 3, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder);
        std::vector<LocalData_GOOD> seeds;
        for (int i = 0; i < 6; ++i) {
            seeds.emplace_back("STADIUM_" + std::to_string(i) + "_Trophy", c.stadiums[i].first);
            seeds.back().paidValue = c.stadiums[i].second;
        }
        seeds.emplace_back("Trophy", c.trophy);
        seeds.emplace_back("AcquiredTrophy", c.acquired);
        ASSERT_TRUE(LocalDataTypes::Init());
        // The pointers are taken only once seeds has stopped growing, as growth may move its
        // elements.
        for (auto& s : seeds) Seed({&s});
        // After the first case a run is still alive and has to be ended before the files are read
        // anew.
        if (managers)
            Restart();
        else
            StartManagers();
        EXPECT_EQ(Value("Trophy"), c.wantTrophy);
        EXPECT_EQ(Value("AcquiredTrophy"), c.wantAcquired);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Value("STADIUM_" + std::to_string(i) + "_Trophy"), 0);
        EXPECT_EQ(Value("STADIUM_5_Trophy"), c.stadiums[5].first);
        // The move has emptied its sources, so this start finds a sum of 0 and keeps the total.
        Restart();  // and never again
        EXPECT_EQ(Value("Trophy"), c.wantTrophy);
    }
}

TEST_F(InventoryTest, TheSingleDeckOfOlderSavesMovesToTheFirstPresetOnce) {
    LocalData_DeckInfo old("DECK");
    // The numbers run from 9 down to 0 against the places, so the comparison also shows that the
    // move neither sorts nor renumbers.
    for (int i = 0; i < 10; ++i) old._DeckList.emplace_back(i < 5 ? "CARD_HIT" : "CARD_SLIDER", 9 - i);
    Seed({&old});
    StartManagers();
    EXPECT_EQ(inventory->GetDataAs<LocalData_DeckInfo>("DECK_00")->_DeckList, old._DeckList);
    EXPECT_NE(inventory->GetDataAs<LocalData_DeckInfo>("DECK_01")->_DeckList, old._DeckList);
    EXPECT_EQ(Value("DeckSplited"), 1);

    auto* first = inventory->GetDataAs<LocalData_DeckInfo>("DECK_00");
    // A second move would put the old deck back over this edit, so the new card must still be
    // there after the restart.
    ASSERT_TRUE(first->ChangeCard("CARD_SLIDER", "CARD_SINKER"));
    inventory->SaveInventory(false);
    Restart();
    EXPECT_TRUE(inventory->GetDataAs<LocalData_DeckInfo>("DECK_00")->ExistDeck("CARD_SINKER"));
}

TEST_F(InventoryTest, TwoPresetsFromOneDefaultEditIndependently) {
    StartManagers();
    auto* a = inventory->GetDataAs<LocalData_DeckInfo>("DECK_01");
    auto* b = inventory->GetDataAs<LocalData_DeckInfo>("DECK_02");
    // A copy, taken before a is edited: through a list shared by both presets, b would change
    // along with it.
    const auto original = b->_DeckList;
    ASSERT_TRUE(a->ChangeIndex(original[2].assetCode, original[7].assetCode));
    ASSERT_TRUE(a->ChangeCard(original[0].assetCode, "CARD_SLIDER"));
    inventory->SaveInventory(true);
    Restart();
    a = inventory->GetDataAs<LocalData_DeckInfo>("DECK_01");
    b = inventory->GetDataAs<LocalData_DeckInfo>("DECK_02");
    EXPECT_EQ(b->_DeckList, original);
    EXPECT_EQ(a->_DeckList[0].assetCode, "CARD_SLIDER");
    EXPECT_EQ(a->_DeckList[2], original[7]);  // the number travels with the entry
    EXPECT_EQ(a->_DeckList[7], original[2]);
}

// Spending is not refused here: the total is the caller's check, and the paid part can go below 0.
TEST_F(InventoryTest, SpendingBeyondTheTotalIsSavedAsANegativePaidPart) {
    StartManagers();
    inventory->AddLocalData_GOOD("GEM", 10, false, false);
    // GEM holds 50 free and 10 paid. Spending 100 uses up the 50, and the other 50 come off the
    // paid part: 10 - 50 = -40. The call still returns true; the false below comes from a key that
    // does not exist.
    ASSERT_TRUE(inventory->UseLocalData_GOOD("GEM", 100));
    EXPECT_EQ(FileJson("GEM"), R"({"freeValue":0,"paidValue":-40,"key":"GEM","type":0})");
    EXPECT_EQ(Value("GEM"), -40);
    EXPECT_FALSE(inventory->UseLocalData_GOOD("NO_SUCH_KEY", 1));
}

TEST_F(InventoryTest, AnExchangeIsPaidWholeOrNotAtAll) {
    StartManagers();
    std::vector<int> gemEvents;
    LocalInventory::Hooks().gemsSpent = [&](int n) { gemEvents.push_back(n); };
    LocalMetaData_EXCHANGE exchange;
    // GEM can be paid and COIN cannot, with GEM named first: paying item by item would already
    // have taken the gems. The whole list has to be checked before the first payment.
    exchange.giveList = {{"GEM", 10}, {"COIN", 500}};
    inventory->SetLocalData_GOOD("GEM", 20, true);
    inventory->SetLocalData_GOOD("COIN", 400, true);
    inventory->SaveInventory(false);
    const int pushes = cloud->pushes;

    EXPECT_FALSE(inventory->PaidGiveList(exchange));
    EXPECT_EQ(Value("GEM"), 20);
    EXPECT_EQ(Value("COIN"), 400);
    EXPECT_TRUE(gemEvents.empty());
    EXPECT_EQ(cloud->pushes, pushes);

    // COIN now holds 400 free and 200 paid. The price of 500 takes the 400 and then 100 of the
    // paid part, which leaves 0 and 100.
    inventory->AddLocalData_GOOD("COIN", 200, false, true);
    EXPECT_TRUE(inventory->PaidGiveList(exchange));
    EXPECT_EQ(gemEvents, std::vector<int>{10});
    EXPECT_EQ(Value("GEM"), 10);
    EXPECT_EQ(Value("COIN"), 100);
    EXPECT_EQ(FileJson("COIN"), R"({"freeValue":0,"paidValue":100,"key":"COIN","type":0})");

    // A code named twice must be held twice over.
    LocalMetaData_EXCHANGE twice;
    // Either 60 fits into the 100 held, but the sum of 120 does not.
    twice.giveList = {{"COIN", 60}, {"COIN", 60}};
    EXPECT_FALSE(inventory->PaidGiveList(twice));
    EXPECT_EQ(Value("COIN"), 100);
    LocalMetaData_EXCHANGE unknown;
    unknown.giveList = {{"NOT_A_GOOD", 1}};
    EXPECT_FALSE(inventory->PaidGiveList(unknown));
}

TEST_F(InventoryTest, APackGrantsCoinsGemsThenCardsInFirstDrawnOrder) {
    StartManagers();
    const auto codes = CardCodes();
    auto indexOf = [&](const std::string& code) {
        return static_cast<int>(std::find(codes.begin(), codes.end(), code) - codes.begin());
    };
    // CARD_TRIPLEHIT is not owned at the start, CARD_HIT is (start deck).
    std::vector<int> draws = {indexOf("CARD_TRIPLEHIT"), indexOf("CARD_HIT"), indexOf("CARD_TRIPLEHIT")};
    std::size_t next = 0;
    // The bound passed in is ignored. The draws are places in the card table, and the remainder
    // starts the list over if more than three are asked for.
    LocalMetaDataManager::SetRandom([&](int) { return draws[next++ % draws.size()]; });
    std::vector<std::string> shown;
    bool closed = false;
    LocalInventory::Hooks().openPackPopup = [&](const LocalMetaData_PACK& pack,
                                                const std::vector<ExchangeResult>& r,
                                                std::function<void()> close, bool) {
        shown.push_back(pack.AssetCode + " " + std::to_string(r.size()));
        // Plays the player closing the popup at once; the test expects closed to be set by the
        // end.
        close();
    };
    std::vector<ExchangeResult> got;
    const auto pack = LocalMetaDataManager::GetPack("SURPRISE_PACK");
    ASSERT_TRUE(pack);
    ASSERT_EQ(pack->GetCardCount, 3);
    ASSERT_TRUE(inventory->PackOpen(
        "SURPRISE_PACK", [&](std::vector<ExchangeResult>& r) { got = r; }, [&] { closed = true; }, false));
    // Three draws but two different cards, so the results are coins, gems and two cards, the
    // repeated one with a count of 2.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].assetCode, "COIN");
    EXPECT_EQ(got[0].cnt, pack->AP);
    EXPECT_EQ(got[1].assetCode, "GEM");
    EXPECT_EQ(got[1].cnt, pack->CASH);
    EXPECT_EQ(got[2].assetCode, "CARD_TRIPLEHIT");
    EXPECT_EQ(got[2].cnt, 2);
    // Asked after the two cards are already in the inventory, so the answer has to be settled
    // before they are added.
    EXPECT_TRUE(got[2].IsNew());
    EXPECT_EQ(got[3].assetCode, "CARD_HIT");
    EXPECT_EQ(got[3].cnt, 1);
    EXPECT_FALSE(got[3].IsNew());
    EXPECT_EQ(Value("CARD_TRIPLEHIT"), 2);
    EXPECT_EQ(Value("CARD_HIT"), 2);
    EXPECT_EQ(Value("COIN"), 300 + pack->AP);
    EXPECT_EQ(shown, std::vector<std::string>{"SURPRISE_PACK 4"});
    EXPECT_TRUE(closed);
    EXPECT_EQ(
        FileJson("CARD_TRIPLEHIT"),
        R"({"freeValue":2,"paidValue":0,"level":1,"isNoti":false,"isSkipNoti":false,"key":"CARD_TRIPLEHIT","type":1})");

    // A pack the table does not hold grants nothing and shows nothing.
    EXPECT_FALSE(inventory->GetPack("NO_SUCH_PACK", std::function<void()>{}));
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(Value("COIN"), 300 + pack->AP);
}

// Only a card not owned yet is new; a pack, a currency or a code that is not a key is never asked
// of the saved data (which keeps no record under a pack's code, and would log the miss).
TEST_F(InventoryTest, AResultIsNewOnlyForACardNotOwnedAndNoOtherCodeIsLookedUp) {
    StartManagers();
    errors.clear();
    const std::pair<const char*, bool> cases[] = {{"CARD_TRIPLEHIT", true},
                                                  {"CARD_HIT", false},
                                                  {"HOBBY_PACK", false},
                                                  {"COIN", false},
                                                  {"NOT_A_KEY", false}};
    for (auto [code, isNew] : cases) EXPECT_EQ(ExchangeResult(code, 1).IsNew(), isNew) << code;
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(InventoryTest, GrantsSkipWhatIsNotCountableButPassTheWholeList) {
    StartManagers();
    std::vector<ExchangeResult> results;
    results.emplace_back("PersonalShopBuyed_0", 1);  // a TICKET key
    results.emplace_back("NOT_A_KEY", 5);
    results.emplace_back("HOMEPLATE", 3);
    std::size_t seen = 0;
    // The ticket and the unknown code are passed over and only HOMEPLATE grows, 9 + 3 = 12, but
    // the callback still gets the whole list of 3.
    inventory->AddLocalData(results, [&](std::vector<ExchangeResult>& r) { seen = r.size(); });
    EXPECT_EQ(seen, 3u);
    EXPECT_EQ(Value("HOMEPLATE"), 12);
    EXPECT_EQ(inventory->GetDataAs<LocalData_TICKET>("PersonalShopBuyed_0")->nowTicketCount, 0);
    EXPECT_FALSE(std::filesystem::exists(folder + "NOT_A_KEY.ldt"));
    EXPECT_EQ(inventory->GetData("NOT_A_KEY"), nullptr);
    inventory->Get_GOODItem("GEM", 5);
    EXPECT_EQ(FileJson("GEM"), R"({"freeValue":55,"paidValue":0,"key":"GEM","type":0})");
}

TEST_F(InventoryTest, EditsByKind) {
    StartManagers();
    const int pushes = cloud->pushes;
    inventory->EditLocalData("USER_NAME_FIRSTCHANGE", 5, LOCALDATA_TYPE::TICKET);  // no change, still saved
    EXPECT_EQ(cloud->pushes, pushes + 1);
    EXPECT_EQ(inventory->GetDataAs<LocalData_TICKET>("USER_NAME_FIRSTCHANGE")->ticketMaxCount, 1);
    inventory->EditLocalData("USER_NAME", std::string("Slugger"), LOCALDATA_TYPE::TEXT);
    inventory->EditLocalData("KORRIN_POINT", 1200, LOCALDATA_TYPE::GOOD);
    EXPECT_EQ(FileJson("USER_NAME"), R"({"value":"Slugger","key":"USER_NAME","type":5})");
    EXPECT_EQ(std::get<int>(inventory->GetDataValue("KORRIN_POINT", LOCALDATA_TYPE::GOOD)), 1200);
    EXPECT_EQ(std::get<std::string>(inventory->GetDataValue("USER_NAME", LOCALDATA_TYPE::TEXT)), "Slugger");
    EXPECT_EQ(std::get<int>(inventory->GetDataValue("CARD_HIT", LOCALDATA_TYPE::CARD)), 1);
    errors.clear();
    // Asking for the wrong kind gives an int 0 and one error, not an exception from the variant.
    EXPECT_EQ(std::get<int>(inventory->GetDataValue("USER_NAME", LOCALDATA_TYPE::GOOD)), 0);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(inventory->GetDatasOfType(LOCALDATA_TYPE::DECK).size(), 6u);
    EXPECT_EQ(inventory->GetDatasOfType(LOCALDATA_TYPE::PRICE).size(), 1u);
}

// A save the disk refuses is not forgotten: the records stay changed and go out with the next save.
TEST_F(InventoryTest, AFailedSaveIsWrittenAtTheNextSave) {
    StartManagers();
    StoppingDisk disk;
    disk.failFrom = 0;
    LocalDataIOManager::SetDisk(&disk);
    inventory->AddLocalData_GOOD("COIN", 50, true, false);
    inventory->AddLocalData_GOOD("GEM", 5, true, false);
    EXPECT_FALSE(inventory->SaveInventory(false));
    EXPECT_TRUE(inventory->GetData("COIN")->IsValueChanged());
    EXPECT_EQ(FileJson("COIN"), R"({"freeValue":300,"paidValue":0,"key":"COIN","type":0})");
    disk.failFrom = -1;
    // No new edit is made here: the flags left by the failed save are what bring both records out.
    EXPECT_TRUE(inventory->SaveInventory(false));
    EXPECT_EQ(FileJson("COIN"), R"({"freeValue":350,"paidValue":0,"key":"COIN","type":0})");
    EXPECT_EQ(FileJson("GEM"), R"({"freeValue":55,"paidValue":0,"key":"GEM","type":0})");
}

TEST_F(InventoryTest, SignOutStartsAgainFromTheDefaultsInPlace) {
    StartManagers();
    // Kept to compare later: other code may hold such pointers, so a reset has to refill the
    // records and not replace them.
    LocalData* coin = inventory->GetData("COIN");
    inventory->AddLocalData_GOOD("COIN", 1000);
    inventory->GetDataAs<LocalData_DeckInfo>("DECK_00")->ChangeCard("CARD_HIT", "CARD_SLIDER");
    inventory->EditLocalData("USER_NAME", std::string("Slugger"), LOCALDATA_TYPE::TEXT);
    std::vector<std::string> popups;
    LocalInventory::Hooks().showRestartPopup = [&](const std::string& id) { popups.push_back(id); };
    const int pushes = cloud->pushes;
    // Files of the player that no registered key names: a damaged copy, the backup a cloud load
    // made, a card that a later table no longer has.
    for (const char* name : {"COIN.ldt.bad", "cloud_replaced_local.json", "CARD_RETIRED.ldt"})
        ASSERT_TRUE(LocalDataDisk::System().WriteFile(folder + name, "{\"COIN\":1000}"));

    inventory->ResetData();
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        ++files;
        EXPECT_TRUE(e.path().extension() == ".ldt" && LocalDataTypes::Find(e.path().stem()))
            << e.path().filename() << " outlived the sign-out";
    }
    // With the loop above, exactly one file per registered key is left, and the three planted ones
    // are gone.
    EXPECT_EQ(files, LocalDataTypes::_DataTypes.size());
    EXPECT_EQ(inventory->GetData("COIN"), coin);  // the same record, its values reset
    EXPECT_EQ(Value("COIN"), 300);
    EXPECT_EQ(Value("GEM"), 50);
    EXPECT_EQ(inventory->GetDataText("USER_NAME"), "Player");
    EXPECT_FALSE(inventory->GetDataAs<LocalData_DeckInfo>("DECK_00")->ExistDeck("CARD_SLIDER"));
    // Were this 0, the next start would move DECK over DECK_00 and undo the edit made further
    // down.
    EXPECT_EQ(Value("DeckSplited"), 1);
    EXPECT_EQ(popups, std::vector<std::string>{"Option_Logout_001"});
    EXPECT_EQ(cloud->pushes, pushes);  // the cloud copy is left alone
    EXPECT_EQ(FileJson("COIN"), R"({"freeValue":300,"paidValue":0,"key":"COIN","type":0})");
    for (const auto& [key, record] : inventory->LocalDatas()) EXPECT_FALSE(record->IsValueChanged()) << key;

    // An edit after the reset survives the next start.
    inventory->GetDataAs<LocalData_DeckInfo>("DECK_00")->ChangeCard("CARD_HIT", "CARD_SINKER");
    inventory->SaveInventory(false);
    Restart();
    EXPECT_TRUE(inventory->GetDataAs<LocalData_DeckInfo>("DECK_00")->ExistDeck("CARD_SINKER"));

    inventory->ResetCloudData();
    EXPECT_EQ(cloud->empties, 1);
}

// A file the system refuses to read may be whole: it is neither set aside nor saved over, and its
// default, standing in for it in memory, never reaches the cloud copy.
TEST_F(InventoryTest, AFileThatCannotBeReadIsLeftAsItIsForTheRun) {
    LocalData_GOOD coin("COIN", 777);
    Seed({&coin});
    StoppingDisk disk;
    disk.unreadable = folder + "COIN.ldt";
    LocalDataIOManager::SetDisk(&disk);
    StartManagers();
    EXPECT_EQ(Value("COIN"), 300);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
        return line.find("COIN.ldt cannot be read") != std::string::npos;
    }));
    // Brings the value in memory to 305, but must not reach the file, where 777 still stands.
    inventory->AddLocalData_GOOD("COIN", 5);
    inventory->AddLocalData_GOOD("GEM", 5);
    EXPECT_EQ(FileJson("COIN"), R"({"freeValue":777,"paidValue":0,"key":"COIN","type":0})");
    EXPECT_EQ(FileJson("GEM"), R"({"freeValue":55,"paidValue":0,"key":"GEM","type":0})");
    EXPECT_FALSE(std::filesystem::exists(folder + "COIN.ldt.bad"));
    // A push is given the whole inventory, so a single unread file holds back the pushes of the
    // entire run, even though GEM was changed and saved.
    EXPECT_EQ(cloud->pushes, 0);

    Restart();  // the file reads again
    // 777 and not 782: the 5 were added to the default in memory and end with that run.
    EXPECT_EQ(Value("COIN"), 777);
    EXPECT_EQ(Value("GEM"), 55);
    EXPECT_EQ(cloud->pushes, 1);
}

TEST_F(InventoryTest, CloudRecordsReplaceLocalValuesButOnlyForRegisteredKeysOfTheirKind) {
    StartManagers();
    errors.clear();
    LocalData* coin = inventory->GetData("COIN");
    std::vector<std::unique_ptr<LocalData>> records;
    records.push_back(std::make_unique<LocalData_GOOD>("COIN", 999));
    records.push_back(std::make_unique<LocalData_GOOD>("STADIUM_1_Trophy", 25));
    records.push_back(std::make_unique<LocalData_GOOD>("../../escape", 1));
    records.push_back(std::make_unique<LocalData_GOOD>("USER_NAME", 1));  // a TEXT key sent as a GOOD
    // False although two of the four were taken: the bad key and the wrong kind are refused one by
    // one, each with an error, and do not hold back the rest. The records are handed over by the
    // move, so the vector is not used again.
    EXPECT_FALSE(inventory->LoadCloudRecords(std::move(records)));
    // The values go into the record that was already there, so pointers held elsewhere stay good.
    EXPECT_EQ(inventory->GetData("COIN"), coin);
    EXPECT_EQ(Value("COIN"), 999);
    EXPECT_EQ(Value("Trophy"), 25);  // the trophy move runs after a cloud load
    EXPECT_EQ(inventory->GetDataText("USER_NAME"), "Player");
    EXPECT_EQ(FileJson("COIN"), R"({"freeValue":999,"paidValue":0,"key":"COIN","type":0})");
    EXPECT_FALSE(std::filesystem::exists(root / "escape.ldt"));
    EXPECT_EQ(errors.size(), 2u);
    inventory->LoadInventoryFromCloud();
    EXPECT_EQ(cloud->loads, 1);
}

TEST_F(InventoryTest, KeyboardGrantsExistOnlyInADebugBuild) {
    StartManagers();
    char pressed = 'C';
    // pressed is captured by reference, so the change below reaches the hook, and each key is down
    // for exactly one Step.
    LocalInventory::Hooks().keyWentDown = [&](char key) { return key == pressed; };
    engine.Step(1);
    pressed = 'A';
    engine.Step(1);
#ifdef NDEBUG
    EXPECT_EQ(Value("GEM"), 50);
    EXPECT_EQ(Value("COIN"), 300);
#else
    // 50 + 100 and 300 + 200, each grant made once.
    EXPECT_EQ(Value("GEM"), 150);
    EXPECT_EQ(Value("COIN"), 500);
#endif
}

}  // namespace
