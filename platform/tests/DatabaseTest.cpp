/*
 * Drives the database client against a real backend in this process, and once against an in-memory
 * transport. The fixture signs users in through the games service, because the token it yields is
 * what the database checks access with. Its helpers turn the callback calls into blocking ones, so
 * a test reads as a plain sequence of writes and reads. The tests cover data shape, access rules,
 * local refusal of bad input, failure texts and the lifetime of handles.
 */
#include "platform/Database.h"
#include "platform/GamesService.h"

#include "LocalBackend.h"

#include <gtest/gtest.h>

using namespace platform;
using nlohmann::json;
using Done = AsyncResult<void>;
using Snapshot = AsyncResult<DataSnapshot>;

namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own backend, port and
// data folder and sees no writes of another test.
class DatabaseTest : public ::testing::Test {
protected:
    // A signed-in user of the local games service: its id and token.
    LocalUser SignIn(std::string* token) {
        // The token store is new on each call, so two calls give two different accounts. The
        // client ends with this function; the id and the token are what the tests go on with.
        GamesServiceClient games(*Url::Parse(backend.Url()), std::make_shared<MemoryTokenStore>());
        auto user = Await<LocalUser>([&](auto done) { games.SignInAsync("", done); });
        EXPECT_TRUE(user.IsCompleted()) << user.error;
        *token = games.Token();
        return user.value;
    }
    Snapshot Get(const DatabaseReference& ref) {
        return Await<DataSnapshot>([&](auto done) { ref.GetValueAsync(done); });
    }
    Done Set(const DatabaseReference& ref, const std::string& raw) {
        return Await<void>([&](auto done) { ref.SetRawJsonValueAsync(raw, done); });
    }
    Done Update(const DatabaseReference& ref, const json& children) {
        return Await<void>([&](auto done) { ref.UpdateChildrenAsync(children, done); });
    }
    Done Remove(const DatabaseReference& ref) {
        return Await<void>([&](auto done) { ref.RemoveValueAsync(done); });
    }

    // Destroyed after the locals of the test body, so the server is still there while their
    // databases wind down.
    LocalBackend backend;
};

}  // namespace

TEST_F(DatabaseTest, ReadsTheStatusNodeWithoutSigningIn) {
    // No token is passed, so this read is anonymous.
    Database db(backend.Url());
    auto status = Get(db.RootReference().Child("ServerStatus"));
    ASSERT_TRUE(status.IsCompleted()) << status.error;
    EXPECT_EQ(status.value.Key(), "ServerStatus");
    EXPECT_TRUE(status.value.Exists());
    EXPECT_EQ(status.value.Child("AOS_DIST_VERSION").Value(), "1.4.1");
    // Compares the whole list, so an extra or missing child fails as well as a wrong name.
    EXPECT_EQ(status.value.ChildKeys(), (std::vector<std::string>{"AOS_DIST_VERSION", "AOS_QA_VERSION"}));
}

TEST_F(DatabaseTest, SetGetUpdateRemoveRoundTrip) {
    std::string token;
    LocalUser me = SignIn(&token);
    Database db(backend.Url(), token);
    DatabaseReference mine = db.RootReference().Child("LeagueUserDatas").Child(me.id);

    // The name carries escaped quotes and _Deck is a string that itself holds JSON. The comparison
    // of parsed values below shows that neither is unescaped or expanded into a node on the way.
    std::string record = R"({"_UserName":"Team \"A\"","_Homeplate":3,"_Deck":"{\"_Deck\":[\"CARD_A\"]}"})";
    ASSERT_TRUE(Set(mine, record).IsCompleted());
    auto read = Get(mine);
    ASSERT_TRUE(read.IsCompleted()) << read.error;
    EXPECT_EQ(read.value.Key(), me.id);
    EXPECT_EQ(read.value.Value(), json::parse(record));

    // An update merges into the node instead of replacing it. Here _Homeplate goes from 3 to 9,
    // the key with a slash creates inner beneath _Extra, the null removes _Deck, and _UserName,
    // which is not mentioned, stays.
    ASSERT_TRUE(Update(mine, {{"_Homeplate", 9}, {"_Extra/inner", true}, {"_Deck", nullptr}}).IsCompleted());
    read = Get(mine);
    EXPECT_EQ(read.value.Child("_Homeplate").Value(), 9);
    EXPECT_EQ(read.value.Child("_Extra/inner").Value(), true);
    EXPECT_FALSE(read.value.HasChild("_Deck"));
    EXPECT_EQ(read.value.Child("_UserName").Value(), "Team \"A\"");

    ASSERT_TRUE(Remove(mine).IsCompleted());
    read = Get(mine);
    // Reading a node that is gone is a success without data, not a fault: the call completes,
    // Exists is false and the raw text is empty.
    ASSERT_TRUE(read.IsCompleted());
    EXPECT_FALSE(read.value.Exists());
    EXPECT_EQ(read.value.GetRawJsonValue(), "");
}

TEST_F(DatabaseTest, AccessRulesTable) {
    std::string mineToken, otherToken;
    LocalUser me = SignIn(&mineToken);
    LocalUser other = SignIn(&otherToken);
    Database anonymous(backend.Url());
    Database user(backend.Url(), mineToken);
    Database op(backend.Url(), backend.Server().OperatorToken());
    // The operator leaves a message for each user first.
    ASSERT_TRUE(Set(op.Reference("Messages/" + me.id + "/Notice"), R"({"Title":"Notice"})").IsCompleted());
    ASSERT_TRUE(Set(op.Reference("Messages/" + other.id + "/Notice"), R"({"Title":"Notice"})").IsCompleted());

    enum class Op { Get, Set, Remove };
    struct Row {
        const char* what;
        Database* db;
        Op op;
        std::string path;
        bool allowed;
    };
    // The rows run in order on one backend, so a row sees what earlier ones wrote or removed. The
    // user's own Notice is there until its removal row; the other user's Notice has to survive to
    // the check after the loop.
    std::vector<Row> rows = {
        {"own league record", &user, Op::Set, "LeagueUserDatas/" + me.id, true},
        {"another user's record", &user, Op::Set, "LeagueUserDatas/" + other.id, false},
        {"the whole league node", &user, Op::Set, "LeagueUserDatas", false},
        {"league records, signed in", &user, Op::Get, "LeagueUserDatas", true},
        {"league records, anonymous", &anonymous, Op::Get, "LeagueUserDatas", false},
        {"status, anonymous", &anonymous, Op::Get, "ServerStatus", true},
        {"status write by a user", &user, Op::Set, "ServerStatus/AOS_DIST_VERSION", false},
        {"status write by the operator", &op, Op::Set, "ServerStatus/AOS_QA_VERSION", true},
        {"own messages", &user, Op::Get, "Messages/" + me.id, true},
        {"another user's messages", &user, Op::Get, "Messages/" + other.id, false},
        {"a message to oneself", &user, Op::Set, "Messages/" + me.id + "/Gift", false},
        {"a message to another user", &user, Op::Set, "Messages/" + other.id + "/Gift", false},
        {"removing a read message", &user, Op::Remove, "Messages/" + me.id + "/Notice", true},
        {"removing the whole mailbox", &user, Op::Remove, "Messages/" + me.id, false},
        {"removing another's message", &user, Op::Remove, "Messages/" + other.id + "/Notice", false},
        {"a message by the operator", &op, Op::Set, "Messages/" + other.id + "/Gift", true},
    };
    for (const auto& row : rows) {
        DatabaseReference ref = row.db->Reference(row.path);
        AsyncResult<void> result;
        if (row.op == Op::Get) {
            auto r = Get(ref);
            // The three operations share one result type, so a read drops its snapshot and passes
            // on just success or the error text.
            result = r.IsCompleted() ? Done::Done() : Done::Fault(r.error);
        } else if (row.op == Op::Set) {
            result = Set(ref, R"({"v":1})");
        } else {
            result = Remove(ref);
        }
        EXPECT_EQ(result.IsCompleted(), row.allowed) << row.what << ": " << result.error;
        if (!row.allowed) {
            // A known user without the right gets 403; a token the server does not know gets 401,
            // as a later test shows.
            EXPECT_EQ(result.error, "Permission denied (HTTP 403)") << row.what;
        }
    }
    // A refusal must also leave the data alone. The user's write to this version and the removal
    // of the other user's Notice were both denied, so the seeded value and the message are still
    // in the server's tree.
    EXPECT_EQ(backend.Server().Database().Get({"ServerStatus", "AOS_DIST_VERSION"}), "1.4.1");
    EXPECT_TRUE(backend.Server().Database().Get({"Messages", other.id, "Notice"}).is_object());
}

TEST_F(DatabaseTest, BadKeysAreRefusedBeforeAnythingIsSent) {
    Database db(backend.Url(), backend.Server().OperatorToken());
    // The count is compared again at the end: equal numbers prove that the refusals came from the
    // client. The operator's token keeps missing rights from being the reason.
    auto before = backend.Server().RequestCount();
    // The control character is built with an explicit length of 2: the letter and the byte 1.
    const std::vector<std::string> keys = {"a.b", "a#b", "a$b", "a[b", "a]b", std::string("a\x01", 2), ""};
    for (const auto& key : keys) {
        auto result = Set(db.RootReference().Child("LeagueUserDatas").Child(key), "1");
        EXPECT_TRUE(result.IsFaulted()) << key;
        EXPECT_NE(result.error.find("invalid database key"), std::string::npos) << result.error;
    }
    // Update keys are paths, so the check has to look at each part: ok passes, fi.ne fails for its
    // dot.
    EXPECT_TRUE(Update(db.RootReference(), {{"ok/fi.ne", 1}}).IsFaulted());
    // Keys nested inside the value are checked too, and there a slash is not a separator but a bad
    // character.
    EXPECT_TRUE(Set(db.Reference("LeagueUserDatas"), R"({"x":{"bad/key":1}})").IsFaulted());
    EXPECT_TRUE(Set(db.Reference("LeagueUserDatas"), "{not json").IsFaulted());
    EXPECT_EQ(backend.Server().RequestCount(), before);
}

TEST_F(DatabaseTest, FailuresComeBackFaultedWithAReason) {
    // ServerStatus can be read with no token at all, yet an unknown token is refused: it does not
    // fall back to anonymous access.
    Database unknownToken(backend.Url(), "0123456789abcdef0123456789abcdef");
    auto refused = Get(unknownToken.Reference("ServerStatus"));
    EXPECT_TRUE(refused.IsFaulted());
    EXPECT_EQ(refused.error, "Permission denied (HTTP 401)");

    // Nothing is expected to listen on this port, so the connection itself fails and there is no
    // HTTP status to report.
    Database nowhere("http://127.0.0.1:1");
    auto unreachable = Get(nowhere.Reference("ServerStatus"));
    EXPECT_TRUE(unreachable.IsFaulted());
    EXPECT_NE(unreachable.error.find("failed"), std::string::npos) << unreachable.error;

    // An unsupported scheme does not throw from the constructor. The object reports itself
    // invalid, and calls through it still complete, with a fault.
    Database broken("ftp://example");
    EXPECT_FALSE(broken.IsValid());
    EXPECT_TRUE(Get(broken.Reference("ServerStatus")).IsFaulted());
}

TEST(MemoryDatabase, KeepsTheSameShapeAndCanFail) {
    auto memory = std::make_shared<MemoryDatabaseTransport>();
    Database db(memory);
    auto ref = db.Reference("Messages/u1");
    ASSERT_TRUE(Await<void>([&](auto d) {
                    ref.UpdateChildrenAsync({{"a", {{"x", 1}}}, {"b", 2}}, d);
                }).IsCompleted());
    auto read = Await<DataSnapshot>([&](auto d) { ref.GetValueAsync(d); });
    EXPECT_EQ(read.value.ChildKeys(), (std::vector<std::string>{"a", "b"}));
    // Arms a single failure: the next read takes it, and the removals after that complete again.
    memory->FailNext("offline");
    auto failed = Await<DataSnapshot>([&](auto d) { ref.GetValueAsync(d); });
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_EQ(failed.error, "offline");
    ASSERT_TRUE(Await<void>([&](auto d) { ref.Child("a").RemoveValueAsync(d); }).IsCompleted());
    ASSERT_TRUE(Await<void>([&](auto d) { ref.Child("b").RemoveValueAsync(d); }).IsCompleted());
    // Removing the last child also removes its emptied parents, so neither u1 nor Messages is left
    // as an empty object.
    EXPECT_EQ(memory->Tree(), json::object());
}

// A completion may hold the last handle of its database: the adapter then winds down by itself.
TEST_F(DatabaseTest, ACompletionMayDropTheLastHandle) {
    auto db = std::make_unique<Database>(backend.Url());
    DatabaseReference ref = db->Reference("ServerStatus");
    // From here the reference alone has to keep the connection usable.
    db.reset();
    // A std::promise cannot be copied; sharing it keeps the lambda copyable.
    auto finished = std::make_shared<std::promise<bool>>();
    auto future = finished->get_future();
    auto holder = std::make_shared<DatabaseReference>(ref);
    ref = DatabaseReference();
    holder->GetValueAsync([holder, finished](AsyncResult<DataSnapshot> r) mutable {
        holder.reset();
        finished->set_value(r.IsCompleted());
    });
    // The test thread now has no handle left, so one that still exists is the callback's own. The
    // bounded wait below turns a worker stuck in its own shutdown into a failure instead of a
    // hang.
    holder.reset();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(future.get());
}
