/*
 * Runs the mail tool's two compensation campaigns and checks whom they pay, what they write and
 * what a repeated run does. A campaign reads the players under LeagueUserDatas, writes each
 * message to Messages, then player id, then title, and notes what was handled in an SQLite-style
 * store file. That file, not the mailbox, decides who is still owed something, because players
 * empty their mailboxes. The tests use an in-memory database, one wrapped to refuse a single
 * write, and finally a local backend that checks credentials.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "league/LeagueUserData.h"
#include "league/SQLManager.h"
#include "league/mailtool/FirebaseMessageSender_Editor.h"
#include "platform/Database.h"
#include "server/backend/BackendServer.h"

namespace {

class MailToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "diamond-mailtool-XXXXXX").string();
        // mkdtemp overwrites the X characters in place with a unique name, so it needs a writable
        // buffer. A folder per test keeps one test's tool.db from marking players as handled in
        // another.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        folder = pattern;
        transport = std::make_shared<platform::MemoryDatabaseTransport>();
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a failed clean-up cannot hide the
        // test's own result.
        std::filesystem::remove_all(folder, ec);
    }
    // `count` players p000.. with the given countries in turn.
    void SetPlayers(int count, std::vector<std::string> countries = {""}) {
        nlohmann::json users = nlohmann::json::object();
        for (int i = 0; i < count; ++i) {
            char id[16];
            std::snprintf(id, sizeof id, "p%03d", i);
            // Players pass through the game's own serialiser, so the tool reads the form it would
            // meet in real data. Countries repeat in turn: with five of them, player 5 gets the
            // first again. The list must not be empty, since its size is the divisor.
            users[id] = nlohmann::json::parse(
                LeagueUserData("T", 1, "", 0, countries[static_cast<std::size_t>(i) % countries.size()], "")
                    .ToJson());
        }
        // The whole tree is read, changed in one node and put back, so messages from an earlier
        // run survive a change of players.
        auto tree = transport->Tree();
        tree["LeagueUserDatas"] = users;
        transport->SetTree(tree);
    }
    nlohmann::json Messages() {
        auto tree = transport->Tree();
        // A missing node is returned as an empty object, so callers can ask for empty() or index
        // it without a check of their own.
        return tree.contains("Messages") ? tree["Messages"] : nlohmann::json::object();
    }
    FirebaseMessageSender_Editor Sender(SQLManager& store) {
        platform::Database database(transport);
        return FirebaseMessageSender_Editor(database.RootReference(), store);
    }

    std::filesystem::path folder;
    std::shared_ptr<platform::MemoryDatabaseTransport> transport;
};

TEST_F(MailToolTest, TheFirstCampaignNeedsMoreThanAHundredPlayersAndPaysEachOnce) {
    SQLManager store((folder / "tool.db").string());
    auto sender = Sender(store);
    SetPlayers(100);
    auto report = sender.Error_2021_8_3_1();
    EXPECT_EQ(report.players, 100);
    // With exactly 100 players the campaign reports them but writes nothing; the limit has to be
    // passed, not reached.
    EXPECT_EQ(report.sent, 0);
    EXPECT_TRUE(Messages().empty());

    SetPlayers(101);
    report = sender.Error_2021_8_3_1();
    // Two messages for each of 101 players. The full number also shows that the run below the
    // limit marked nobody as handled.
    EXPECT_EQ(report.sent, 202);
    auto gem = Messages()["p100"]["Notice"];
    EXPECT_EQ(
        gem,
        nlohmann::json::parse(
            R"({"ID":"p100","Title":"Notice","Text":"error compensation","ShowPopup":true,"Type":0,"IsSet":false,"Key":"GEM","Value":"100"})"));
    // The title is the node's key inside a mailbox, so the second message needs another title or
    // it would overwrite the first.
    EXPECT_EQ(Messages()["p000"]["Notice1"]["Key"], "COIN");
    EXPECT_EQ(Messages()["p000"]["Notice1"]["Value"], "500");

    // A second run (the players may have taken their messages since) pays no one again.
    auto tree = transport->Tree();
    tree.erase("Messages");
    transport->SetTree(tree);
    report = sender.Error_2021_8_3_1();
    EXPECT_EQ(report.sent, 0);
    // Skipped counts players while sent counts messages, hence 101 here against 202 above.
    EXPECT_EQ(report.skipped, 101);
}

TEST_F(MailToolTest, TheSecondCampaignResetsTheLeagueOncePerPlayerInHisLanguage) {
    SetPlayers(5, {"kr", "jp", "tw", "", "es"});
    struct Expect {
        const char* id;
        const char* title;
        const char* text;
    };
    // Three countries have their own wording; an empty country and "es" both get the English text.
    // Only the title and text of the gem message vary, while "League test" keeps its title for
    // everyone.
    const Expect expects[] = {
        {"p000", "오류에 대한 보상", "리그 랭크 오류 보상입니다. (100 보석)"},
        {"p001", "エラーの補償", "リーグランク誤差補正。 (100宝石)"},
        {"p002", "錯誤補償", "聯賽排名誤差補償。 (100寶石)"},
        {"p003", "compensation for errors", "League rank error compensation. (100 Gems)"},
        {"p004", "compensation for errors", "League rank error compensation. (100 Gems)"},
    };
    {
        // The inner block destroys the store before the same file is opened again below, so the
        // second run can only know what was written to disk.
        SQLManager store((folder / "tool.db").string());
        auto report = Sender(store).Error_2021_6_3_16_20_1();
        EXPECT_EQ(report.sent, 10);
    }
    for (const auto& e : expects) {
        SCOPED_TRACE(e.id);
        const auto mine = Messages()[e.id];
        EXPECT_EQ(mine["League test"]["Key"], "League_Status");
        EXPECT_EQ(mine["League test"]["IsSet"], true);
        EXPECT_EQ(mine["League test"]["Value"], "0");
        // Indexing a const JSON object with a missing key is undefined, so presence is asserted
        // before the fields are read.
        ASSERT_TRUE(mine.contains(e.title));
        EXPECT_EQ(mine[e.title]["Text"], e.text);
        EXPECT_EQ(mine[e.title]["ShowPopup"], true);
    }
    // The handled ids are in the tool's own file: a later run, with one new player, sends only his.
    SetPlayers(6, {"kr", "jp", "tw", "", "es"});
    SQLManager store((folder / "tool.db").string());
    auto report = Sender(store).Error_2021_6_3_16_20_1();
    EXPECT_EQ(report.skipped, 5);
    EXPECT_EQ(report.sent, 2);
}

// Refuses the writes of one mailbox node and hands everything else to the memory database.
class RefusingTransport : public platform::DatabaseTransport {
public:
    explicit RefusingTransport(std::shared_ptr<platform::MemoryDatabaseTransport> next)
        : next_(std::move(next)) {}
    void Send(Method method, const std::vector<std::string>& path, std::string body, Callback done) override {
        // The path has to match in full, so the same player's other message still goes through.
        // Once the list is cleared, only a request for the root itself could match.
        if (path == refused) return done(platform::AsyncResult<nlohmann::json>::Fault("refused"));
        next_->Send(method, path, std::move(body), std::move(done));
    }
    std::vector<std::string> refused;

private:
    std::shared_ptr<platform::MemoryDatabaseTransport> next_;
};

// One of a player's two messages fails: the other, sent and perhaps applied since, is not sent again.
TEST_F(MailToolTest, ARunAfterAFailedMessageSendsOnlyWhatIsMissing) {
    SetPlayers(2);
    auto refusing = std::make_shared<RefusingTransport>(transport);
    refusing->refused = {"Messages", "p000", "League test"};
    SQLManager store((folder / "tool.db").string());
    platform::Database database(refusing);
    FirebaseMessageSender_Editor sender(database.RootReference(), store);
    auto report = sender.Error_2021_6_3_16_20_1();
    // Two players with two messages each make four writes: three succeed and one is refused.
    EXPECT_EQ(report.sent, 3);
    EXPECT_EQ(report.failed, 1);
    // The player takes the gems that did arrive; the client removes the message.
    auto tree = transport->Tree();
    ASSERT_TRUE(tree["Messages"]["p000"].contains("compensation for errors"));
    tree["Messages"]["p000"].erase("compensation for errors");
    transport->SetTree(tree);

    refusing->refused.clear();
    report = sender.Error_2021_6_3_16_20_1();
    // The record is kept per message: p000 gets only the one that failed, and p001, who has both,
    // is the one player skipped.
    EXPECT_EQ(report.sent, 1);
    EXPECT_EQ(report.skipped, 1);
    EXPECT_EQ(report.failed, 0);
    EXPECT_TRUE(Messages()["p000"].contains("League test"));
    EXPECT_FALSE(Messages()["p000"].contains("compensation for errors")) << "the gems went out once";
    // With the missing message delivered, p000 is complete too and both players are skipped.
    report = sender.Error_2021_6_3_16_20_1();
    EXPECT_EQ(report.sent, 0);
    EXPECT_EQ(report.skipped, 2);
}

TEST_F(MailToolTest, BadPlayerIdsAndAFailedReadSendNothing) {
    SQLManager store((folder / "tool.db").string());
    auto sender = Sender(store);
    std::string why;
    // Player id and title both become keys in the database path. A slash would lead to a deeper
    // node, a dot is not allowed in a key, and an empty id would name no mailbox.
    EXPECT_FALSE(sender.SendMessage("a/b", "T", "x", false, LOCALDATA_TYPE::GOOD, false, "GEM", "1", &why));
    EXPECT_FALSE(
        sender.SendMessage("ok", "bad.title", "x", false, LOCALDATA_TYPE::GOOD, false, "GEM", "1", &why));
    EXPECT_FALSE(sender.SendMessage("", "T", "x", false, LOCALDATA_TYPE::GOOD, false, "GEM", "1", &why));
    EXPECT_TRUE(Messages().empty());

    // The next request is the campaign's read of the players. Its failure is reported separately,
    // so it cannot be mistaken for a database without players.
    transport->FailNext("Permission denied");
    auto report = sender.Error_2021_6_3_16_20_1();
    EXPECT_TRUE(report.readFailed);
    EXPECT_EQ(report.error, "Permission denied");
    EXPECT_EQ(report.sent, 0);
}

// Against the local backend: only the operator's credential may write players' mailboxes.
TEST_F(MailToolTest, TheBackendTakesMessagesOnlyWithTheOperatorCredential) {
    backend::BackendConfig config;
    config.dataDir = (folder / "backend").string();
    std::filesystem::create_directories(config.dataDir);
    config.tickInterval = std::chrono::milliseconds(0);
    backend::BackendServer services(config);
    ASSERT_GT(services.Start(0), 0) << services.LastError();
    auto& tree = services.Database();
    // The players are put straight into the server's tree, so this step needs no credential and
    // only the campaign's own requests are tested.
    ASSERT_TRUE(tree.Set({"LeagueUserDatas"},
                         {{"p1", nlohmann::json::parse(LeagueUserData("T", 1, "", 0, "kr", "").ToJson())},
                          {"p2", nlohmann::json::parse(LeagueUserData("T", 1, "", 0, "jp", "").ToJson())}}));

    struct Case {
        const char* name;
        std::string token;
        int sent;
    };
    const Case cases[] = {{"no credential", "", 0},
                          {"a wrong one", "not-the-token", 0},
                          {"the operator's", services.OperatorToken(), 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own store file, so nothing recorded under one credential can make the
        // next case skip a player.
        SQLManager store((folder / (std::string(c.name) + ".db")).string());
        platform::Database database(services.BaseUrl(), c.token);
        FirebaseMessageSender_Editor sender(database.RootReference(), store);
        auto report = sender.Error_2021_6_3_16_20_1();
        // The two refused cases come first and have to send nothing; the operator then sends two
        // messages to each of two players.
        EXPECT_EQ(report.sent, c.sent) << report.error;
    }
    auto messages = tree.Get({"Messages"});
    EXPECT_EQ(messages["p1"]["오류에 대한 보상"]["Value"], "100");
    EXPECT_EQ(messages["p2"]["League test"]["Key"], "League_Status");
}

}  // namespace
