#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/BinaryConvertor.h"
#include "data/LocalDataIOManager.h"
#include "data/LocalDataJson.h"
#include "data/LocalData_CARD.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalData_GOOD.h"
#include "data/LocalData_PRICE.h"
#include "data/LocalData_TEXT.h"
#include "data/LocalData_TICKET.h"
#include "data/tests/SaveDataFixture.h"

namespace {

using savedatatest::EncodeAscii;
using savedatatest::SaveDataTest;
using savedatatest::StoppingDisk;

const std::string kHead = "0101010110101000101101";
const std::string kTail = "1001010010001101101010";

// The anchor: a new player's coins, digit for digit.
TEST_F(SaveDataTest, NewPlayersCoinFileHasTheExactForm) {
    auto coin = LocalDataIOManager::Load("COIN");
    ASSERT_TRUE(coin);
    const std::string file = ReadRaw("COIN");
    const std::string json = R"({"freeValue":300,"paidValue":0,"key":"COIN","type":0})";
    ASSERT_EQ(json.size(), 53u);
    EXPECT_EQ(file.size(), 468u);
    EXPECT_EQ(file.substr(0, 22 + 24), kHead + "01111011" + "00100010" + "01100110");
    EXPECT_EQ(file.substr(file.size() - 16 - 22),
              "00110000"
              "01111101" +
                  kTail);
    EXPECT_EQ(file, EncodeAscii(json));
    EXPECT_EQ(BinaryConvertor::BinaryStringToString(file).value(), json);
}

// One record of each kind, as files and the cloud document hold them.
TEST_F(SaveDataTest, EveryKindIsWrittenWithItsMembersInOrder) {
    LocalData_DeckInfo deck("DECK_00");
    deck._DeckList = {{"B_SWING", 0}, {"P_FAST", 1}};
    LocalData_CARD card("B_SWING", 1);
    card.level = 3;
    card.isNoti = true;
    LocalData_TICKET ticket("USER_NAME_FIRSTCHANGE", 1);
    LocalData_TEXT text("USER_NAME", "Player");
    LocalData_PRICE price("PRICE_LEVEL", LocalData_PRICE_Default("EXP", LOCALDATA_TYPE::GOOD,
                                                                 {2, 3, 4, 5, 10, 20, 30, 40, 50}));
    LocalData_GOOD good("GEM", 50);
    good.paidValue = -2;

    struct Case {
        LocalData* record;
        std::string json;
    } cases[] = {
        {&good, R"({"freeValue":50,"paidValue":-2,"key":"GEM","type":0})"},
        {&card,
         R"({"freeValue":1,"paidValue":0,"level":3,"isNoti":true,"isSkipNoti":false,"key":"B_SWING","type":1})"},
        {&deck,
         R"({"_DeckList":[{"assetCode":"B_SWING","no":0},{"assetCode":"P_FAST","no":1}],"key":"DECK_00","type":2})"},
        {&price,
         R"({"needType":0,"needKey":"EXP","prices":[2,3,4,5,10,20,30,40,50],"key":"PRICE_LEVEL","type":3})"},
        {&ticket, R"({"ticketMaxCount":1,"nowTicketCount":0,"key":"USER_NAME_FIRSTCHANGE","type":4})"},
        {&text, R"({"value":"Player","key":"USER_NAME","type":5})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalDataIOManager::RecordText(*c.record), c.json);
        c.record->SetValueChangeTrue();
        ASSERT_TRUE(LocalDataIOManager::Save(*c.record)) << c.record->key;
        EXPECT_FALSE(c.record->IsValueChanged());
        const std::string file = ReadRaw(c.record->key);
        EXPECT_EQ(file, EncodeAscii(c.json)) << c.record->key;
        EXPECT_EQ(file.size(), 8 * c.json.size() + 44);
    }
}

TEST_F(SaveDataTest, TextsOutsidePrintableAsciiAreEscapedByUtf16Unit) {
    struct Case {
        std::string value, json;
    } cases[] = {
        {"\xC3\xA9quipe", R"("\u00E9quipe")"},                        // é, upper-case hex
        {"\xEA\xB9\x80", R"("\uAE40")"},                              // a Hangul syllable
        {"\xF0\x9F\x98\x80", R"("\uD83D\uDE00")"},                    // beyond the basic plane: two units
        {"a\"b\\c/d", R"("a\"b\\c/d")"},                              // quote and backslash, slash as is
        {"\n\r\t\f\b", R"("\n\r\t\f\b")"},                            // the named escapes
        {std::string("\x01\x1F\x7F", 3), R"("\u0001\u001F\u007F")"},  // other controls and DEL
        {"\xFF", R"("\uFFFD")"},                                      // a byte that is no UTF-8
    };
    for (const Case& c : cases) {
        std::string out;
        LocalDataJson::AppendString(out, c.value);
        EXPECT_EQ(out, c.json);
    }
    LocalData_TEXT name("USER_NAME", "\xEA\xB9\x80 \xC3\xA9");
    name.SetValueChangeTrue();
    ASSERT_TRUE(LocalDataIOManager::Save(name));
    const std::string json = R"({"value":"\uAE40 \u00E9","key":"USER_NAME","type":5})";
    EXPECT_EQ(ReadRaw("USER_NAME"), EncodeAscii(json));
    Restart();
    auto back = LocalDataIOManager::Load("USER_NAME");
    ASSERT_TRUE(back);
    EXPECT_EQ(static_cast<LocalData_TEXT&>(*back).value, "\xEA\xB9\x80 \xC3\xA9");
}

TEST_F(SaveDataTest, ARecordReadsBackFieldByField) {
    LocalData_CARD card("P_FAST", 0);
    card.freeValue = 12;
    card.paidValue = 3;
    card.level = 4;
    card.isNoti = true;
    card.isSkipNoti = true;
    card.SetValueChangeTrue();
    ASSERT_TRUE(card.SaveData());
    Restart();
    auto back = LocalDataIOManager::Load("P_FAST");
    ASSERT_TRUE(back);
    auto& c = dynamic_cast<LocalData_CARD&>(*back);
    EXPECT_EQ(c.freeValue, 12);
    EXPECT_EQ(c.paidValue, 3);
    EXPECT_EQ(c.level, 4);
    EXPECT_TRUE(c.isNoti);
    EXPECT_TRUE(c.isSkipNoti);
    EXPECT_FALSE(c.IsValueChanged());
    EXPECT_EQ(c.MetaAssetCard(), nullptr);
}

// The markers are only stripped from the ends; a text that contains one keeps it.
TEST_F(SaveDataTest, ATextHoldingAMarkerKeepsIt) {
    LocalData_TEXT text("USER_NAME", "x" + kHead + "y" + kTail);
    text.SetValueChangeTrue();
    ASSERT_TRUE(text.SaveData());
    Restart();
    auto back = LocalDataIOManager::Load("USER_NAME");
    EXPECT_EQ(static_cast<LocalData_TEXT&>(*back).value, "x" + kHead + "y" + kTail);
}

TEST_F(SaveDataTest, AbsentMembersKeepDefaultsAndTheFileCannotRenameTheRecord) {
    // Members in any case, some missing, a foreign key and kind: the record stays COIN, GOOD.
    WriteRaw("COIN", EncodeAscii(R"({"FREEVALUE":7,"key":"../GEM","type":3,"extra":[1]})"));
    auto coin = LocalDataIOManager::Load("COIN");
    ASSERT_TRUE(coin);
    auto& good = dynamic_cast<LocalData_GOOD&>(*coin);
    EXPECT_EQ(good.freeValue, 7);
    EXPECT_EQ(good.paidValue, 0);
    EXPECT_EQ(good.key, "COIN");
    EXPECT_EQ(good.type, LOCALDATA_TYPE::GOOD);
    // Changed markers are not checked: the middle part decides.
    WriteRaw("GEM", std::string(22, '1') + EncodeAscii(R"({"freeValue":4})").substr(22, 15 * 8) +
                        std::string(22, '0'));
    auto gem = LocalDataIOManager::Load("GEM");
    EXPECT_EQ(dynamic_cast<LocalData_GOOD&>(*gem).freeValue, 4);
}

// A damaged file never stops the client: it is set aside, the key starts from its default and
// its file is written anew.
TEST_F(SaveDataTest, DamagedFilesAreSetAsideAndTheDefaultIsUsed) {
    const std::string good = EncodeAscii(R"({"freeValue":77,"paidValue":0,"key":"COIN","type":0})");
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"shorter than the markers", kHead},
        {"middle of 8n + 3 digits", good.substr(0, good.size() - 22) + "101" + kTail},
        {"a group that is not binary", good.substr(0, 30) + "2" + good.substr(31)},
        {"valid digits that are not JSON", EncodeAscii("freeValue=77")},
        {"JSON that is not an object", EncodeAscii("[1,2,3]")},
        {"a member of the wrong type", EncodeAscii(R"({"freeValue":"77"})")},
        {"a number beyond 32 bits", EncodeAscii(R"({"freeValue":4294967296})")},
        {"bytes that are no UTF-8", EncodeAscii("{\"freeValue\":1,\"key\":\"\xFF\"}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(PathOf("COIN") + ".bad");
        WriteRaw("COIN", c.content);
        errors.clear();
        auto coin = LocalDataIOManager::Load("COIN");
        ASSERT_TRUE(coin);
        EXPECT_EQ(dynamic_cast<LocalData_GOOD&>(*coin).freeValue, 300);
        EXPECT_FALSE(coin->IsValueChanged());
        std::string aside;
        ASSERT_TRUE(LocalDataDisk::System().ReadFile(PathOf("COIN") + ".bad", aside));
        EXPECT_EQ(aside, c.content);
        EXPECT_EQ(ReadRaw("COIN"), EncodeAscii(R"({"freeValue":300,"paidValue":0,"key":"COIN","type":0})"));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("COIN.ldt is damaged"), std::string::npos) << errors[0];
    }
}

TEST_F(SaveDataTest, FirstLoadCreatesTheFolderAndTheDefaultFile) {
    ASSERT_FALSE(std::filesystem::exists(folder));
    auto deck = LocalDataIOManager::Load("DECK_02");
    ASSERT_TRUE(deck);
    EXPECT_FALSE(deck->IsValueChanged());
    auto& d = dynamic_cast<LocalData_DeckInfo&>(*deck);
    EXPECT_EQ(d._DeckList, (std::vector<DeckUnit>{{"B_SWING", 0}, {"P_FAST", 1}, {"A_SPEED", 2}}));
    EXPECT_EQ(ReadRaw("DECK_02"),
              EncodeAscii(R"({"_DeckList":[{"assetCode":"B_SWING","no":0},{"assetCode":"P_FAST","no":1},)"
                          R"({"assetCode":"A_SPEED","no":2}],"key":"DECK_02","type":2})"));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"DECK_02.ldt"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "DeckKEy : DECK_02");
}

// No outside text becomes a path: a key the registry does not hold is neither read nor written.
TEST_F(SaveDataTest, UnregisteredKeysNeverBecomeFiles) {
    EXPECT_EQ(LocalDataIOManager::Load("NOT_A_KEY"), nullptr);
    EXPECT_EQ(LocalDataIOManager::Load("../COIN"), nullptr);
    LocalData_GOOD stray("../../escape", 1);
    stray.SetValueChangeTrue();
    EXPECT_FALSE(stray.SaveData());
    EXPECT_TRUE(stray.IsValueChanged());
    LocalData_TEXT wrongKind("COIN", "300");  // a registered key, but of another kind
    wrongKind.SetValueChangeTrue();
    EXPECT_FALSE(LocalDataIOManager::Save(wrongKind));
    EXPECT_FALSE(std::filesystem::exists(root / "escape.ldt"));
    EXPECT_FALSE(std::filesystem::exists(PathOf("COIN")));
    EXPECT_EQ(LocalDataIOManager::ParseRecordText("NOT_A_KEY", R"({"freeValue":1})"), nullptr);
    EXPECT_TRUE(LocalDataIOManager::ResetDataFile("NOT_A_KEY"));  // nothing there, nothing done
    EXPECT_FALSE(LocalDataIOManager::ResetDataFile("../COIN"));
}

TEST_F(SaveDataTest, SaveWritesOnlyChangedRecordsAndResetDeletes) {
    auto coin = LocalDataIOManager::Load("COIN");
    StoppingDisk disk;
    LocalDataIOManager::SetDisk(&disk);
    EXPECT_TRUE(coin->SaveData());
    EXPECT_EQ(disk.operations, 0);  // unchanged: nothing written
    coin->AddData(5, true);
    EXPECT_TRUE(coin->SaveData());
    EXPECT_GT(disk.operations, 0);
    EXPECT_TRUE(LocalDataIOManager::ExistDataFile("COIN"));
    EXPECT_TRUE(LocalDataIOManager::ResetDataFile("COIN"));
    EXPECT_FALSE(LocalDataIOManager::ExistDataFile("COIN"));
    EXPECT_TRUE(LocalDataIOManager::ResetDataFile("COIN"));  // no file: nothing to do
}

// A write that fails part way leaves the old file as it was and the record still changed, so the
// next save writes it; a save whose rename cannot be flushed to the disk counts as not done either.
TEST_F(SaveDataTest, AnInterruptedWriteLeavesTheOldFileIntact) {
    auto coin = LocalDataIOManager::Load("COIN");
    const std::string before = ReadRaw("COIN");
    StoppingDisk disk;
    LocalDataIOManager::SetDisk(&disk);
    coin->AddData(1000, true);
    // The write of the new text, its rename into place, the flush of the folder.
    for (long step : {0L, 1L, 2L}) {
        disk.operations = 0;
        disk.failFrom = step;
        disk.failOnlyOnce = true;
        EXPECT_FALSE(coin->SaveData());
        EXPECT_TRUE(coin->IsValueChanged());
        if (step < 2) {
            EXPECT_EQ(ReadRaw("COIN"), before);
        }
    }
    disk.failFrom = -1;
    EXPECT_TRUE(coin->SaveData());
    EXPECT_FALSE(coin->IsValueChanged());
    Restart();
    EXPECT_EQ(dynamic_cast<LocalData_GOOD&>(*LocalDataIOManager::Load("COIN")).freeValue, 1300);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"COIN.ldt"});
}

// A save of several records that dies at any step leaves, after the next start, either every old
// record or every new one, and no leftovers.
TEST_F(SaveDataTest, AMultiRecordSaveStoppedAtAnyStepIsAllOrNothing) {
    const std::vector<std::string> keys = {"COIN", "GEM", "DECK_00", "B_BUNT"};
    auto loadAll = [&] {
        std::vector<std::unique_ptr<LocalData>> records;
        for (const auto& k : keys) records.push_back(LocalDataIOManager::Load(k));
        return records;
    };
    auto change = [](std::vector<std::unique_ptr<LocalData>>& records) {
        records[0]->AddData(1, true);
        records[1]->UseData(10);
        dynamic_cast<LocalData_DeckInfo&>(*records[2]).ChangeCard("P_FAST", "B_BUNT");
        records[3]->AddData(2, false);
    };
    auto texts = [&] {
        std::vector<std::string> out;
        for (const auto& k : keys) out.push_back(ReadRaw(k));
        return out;
    };
    auto pointers = [](std::vector<std::unique_ptr<LocalData>>& records) {
        std::vector<LocalData*> out;
        for (auto& r : records) out.push_back(r.get());
        return out;
    };

    auto records = loadAll();
    const std::vector<std::string> oldTexts = texts();
    change(records);
    std::vector<std::string> newTexts;
    for (auto& r : records) newTexts.push_back(LocalDataIOManager::FileText(*r));

    StoppingDisk disk;
    LocalDataIOManager::SetDisk(&disk);
    ASSERT_TRUE(LocalDataIOManager::SaveAll(pointers(records)));
    const long steps = disk.operations;
    EXPECT_GE(steps, 2 * static_cast<long>(keys.size()) + 2);

    bool sawOld = false, sawNew = false;
    for (long stop = 0; stop <= steps; ++stop) {
        SCOPED_TRACE("stopped at step " + std::to_string(stop));
        // Back to the old files, then the save again, stopped at `stop`.
        Restart();
        for (std::size_t i = 0; i < keys.size(); ++i) WriteRaw(keys[i], oldTexts[i]);
        auto fresh = loadAll();
        change(fresh);
        StoppingDisk stopping;
        stopping.failFrom = stop;
        LocalDataIOManager::SetDisk(&stopping);
        // Once every record is in place the save counts as done, even if tidying up fails.
        const bool saved = LocalDataIOManager::SaveAll(pointers(fresh));
        for (auto& r : fresh) EXPECT_EQ(r->IsValueChanged(), !saved);

        Restart();  // the next start: the journal is completed before anything is read
        auto reloaded = loadAll();
        const std::vector<std::string> after = texts();
        const bool allOld = after == oldTexts, allNew = after == newTexts;
        EXPECT_TRUE(allOld || allNew);
        if (saved) {
            EXPECT_TRUE(allNew);
        }
        sawOld |= allOld;
        sawNew |= allNew;
        for (const auto& name : FolderNames())
            EXPECT_TRUE(name.size() > 4 && name.substr(name.size() - 4) == ".ldt") << name;
    }
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
}

// A failure after the journal is committed (a rename refused, the process still running) is
// completed before the next write, so a later save of one of those records is never undone.
TEST_F(SaveDataTest, ACommittedSaveIsCompletedBeforeTheNextWrite) {
    auto coin = LocalDataIOManager::Load("COIN");
    auto gem = LocalDataIOManager::Load("GEM");
    StoppingDisk disk;
    LocalDataIOManager::SetDisk(&disk);
    coin->AddData(1, true);
    gem->AddData(1, true);
    // Two record writes, the journal's write, rename and sync: the next step renames COIN.
    disk.failFrom = 5;
    disk.failOnlyOnce = true;
    EXPECT_FALSE(LocalDataIOManager::SaveAll({coin.get(), gem.get()}));
    EXPECT_TRUE(FileExists("save.journal"));
    coin->AddData(1, true);
    EXPECT_TRUE(coin->SaveData());  // completes the journal first, then writes 302
    EXPECT_FALSE(FileExists("save.journal"));
    Restart();
    EXPECT_EQ(dynamic_cast<LocalData_GOOD&>(*LocalDataIOManager::Load("COIN")).freeValue, 302);
    EXPECT_EQ(dynamic_cast<LocalData_GOOD&>(*LocalDataIOManager::Load("GEM")).freeValue, 51);
}

TEST(BinaryConvertor, IntsAndRoundTrips) {
    EXPECT_EQ(BinaryConvertor::IntToBinaryString(-12), EncodeAscii("-12"));
    EXPECT_EQ(BinaryConvertor::BinaryStringToInt(EncodeAscii("-12")), -12);
    EXPECT_EQ(BinaryConvertor::BinaryStringToInt(EncodeAscii("12a")), std::nullopt);
    EXPECT_EQ(BinaryConvertor::BinaryStringToString(kHead + kTail), "");
    EXPECT_EQ(BinaryConvertor::BinaryStringToString(kHead + kTail.substr(1)), std::nullopt);
}

}  // namespace
