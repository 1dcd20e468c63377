/*
 * Exercises sign-in, saved games and leaderboards of the games client against a backend in this
 * process, then repeats the main saved-game rules on the fake. An account is tied to the token in
 * a token store, so the tests choose who is playing by sharing a store between clients or giving
 * each its own. The helpers block until a call completes and record a failure if it faults; calls
 * expected to fault go through Await directly.
 */
#include "platform/GamesService.h"

#include "LocalBackend.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace std::chrono_literals;

namespace {

class GamesServiceTest : public ::testing::Test {
protected:
    // Two clients given the same store act as two devices, or two runs, of one player. Separate
    // stores make separate players.
    std::unique_ptr<GamesServiceClient> Client(std::shared_ptr<TokenStore> tokens) {
        return std::make_unique<GamesServiceClient>(*Url::Parse(backend.Url()), std::move(tokens));
    }
    // EXPECT does not stop the test, so after a fault the caller goes on with whatever value the
    // result holds.
    LocalUser SignIn(GamesService& games, const std::string& name = "") {
        auto user = Await<LocalUser>([&](auto done) { games.SignInAsync(name, done); });
        EXPECT_TRUE(user.IsCompleted()) << user.error;
        return user.value;
    }
    SavedGameMetadata Open(GamesService& games, const std::string& name) {
        auto r = Await<SavedGameMetadata>([&](auto done) { games.OpenSavedGameAsync(name, done); });
        EXPECT_TRUE(r.IsCompleted()) << r.error;
        return r.value;
    }
    // The opened metadata tells the service which version the caller last saw. Passing an old one
    // is how the tests bring about a conflict.
    SavedGameCommit Commit(GamesService& games, const SavedGameMetadata& opened,
                           std::chrono::milliseconds played, const std::string& bytes) {
        auto r = Await<SavedGameCommit>(
            [&](auto done) { games.CommitSavedGameAsync(opened, played, "Saved at now", bytes, done); });
        EXPECT_TRUE(r.IsCompleted()) << r.error;
        return r.value;
    }
    std::string Read(GamesService& games, const std::string& name) {
        auto r = Await<SavedGameData>([&](auto done) { games.ReadSavedGameAsync(name, done); });
        EXPECT_TRUE(r.IsCompleted()) << r.error;
        return r.value.bytes;
    }

    LocalBackend backend;
};

}  // namespace

TEST_F(GamesServiceTest, SignInMakesALocalAccountAndTheStoredTokenSignsInSilently) {
    auto tokens = std::make_shared<MemoryTokenStore>();
    auto first = Client(tokens);
    // With nothing stored, the silent way faults and does not create an account; that is left to
    // SignInAsync.
    EXPECT_TRUE(Await<LocalUser>([&](auto done) { first->SilentSignInAsync(done); }).IsFaulted());
    LocalUser user = SignIn(*first, "Slugger");
    EXPECT_EQ(user.displayName, "Slugger");
    EXPECT_TRUE(first->IsAuthenticated());
    EXPECT_EQ(tokens->Load().size(), 32u);  // 128 random bits in hex
    EXPECT_EQ(first->Token(), tokens->Load());

    auto later = Client(tokens);  // the next run of the app
    auto silent = Await<LocalUser>([&](auto done) { later->SilentSignInAsync(done); });
    ASSERT_TRUE(silent.IsCompleted()) << silent.error;
    EXPECT_EQ(silent.value.id, user.id);

    // Signing out ends the session but must keep the stored token, since the sign-in at the end
    // has to find the same account again.
    later->SignOut();
    EXPECT_FALSE(later->IsAuthenticated());
    EXPECT_TRUE(Await<SavedGameMetadata>([&](auto done) {
                    later->OpenSavedGameAsync("SaveData_x", done);
                }).IsFaulted());
    EXPECT_EQ(SignIn(*later).id, user.id);  // signing in again returns to the same account
}

TEST_F(GamesServiceTest, ARefusedTokenMakesANewAccountButAnOutageDoesNot) {
    auto tokens = std::make_shared<MemoryTokenStore>();
    // Has the length of a real token, but this new backend never issued it. The silent sign-in
    // just faults; the full one makes a new account and overwrites the stored token.
    tokens->Save("ffffffffffffffffffffffffffffffff");
    auto games = Client(tokens);
    EXPECT_TRUE(Await<LocalUser>([&](auto done) { games->SilentSignInAsync(done); }).IsFaulted());
    LocalUser fresh = SignIn(*games);
    EXPECT_FALSE(fresh.id.empty());
    EXPECT_NE(tokens->Load(), "ffffffffffffffffffffffffffffffff");

    std::string kept = tokens->Load();
    // Same store, but no server to reach. Nobody has refused the token here, so it must stay:
    // replacing it would cut the player off from the account.
    GamesServiceClient offline(*Url::Parse("http://127.0.0.1:1"), tokens);
    EXPECT_TRUE(Await<LocalUser>([&](auto done) { offline.SignInAsync("", done); }).IsFaulted());
    EXPECT_EQ(tokens->Load(), kept);
}

// Two devices of one player save the same game: in a conflict the longer played time is kept.
TEST_F(GamesServiceTest, SavedGameConflictsKeepTheLongestPlayedTime) {
    auto tokens = std::make_shared<MemoryTokenStore>();
    auto phone = Client(tokens);
    SignIn(*phone);
    auto tablet = Client(tokens);
    SignIn(*tablet);

    // Opening a name that was never saved is not an error: it gives revision 0, and reading it
    // gives no bytes.
    SavedGameMetadata fresh = Open(*phone, "SaveData_g1");
    EXPECT_EQ(fresh.revision, 0);
    EXPECT_EQ(Read(*phone, "SaveData_g1"), "");

    // Both devices open before either commits, so they start from the same version. The phone's
    // commit then makes the tablet's metadata stale.
    SavedGameMetadata phoneOpen = Open(*phone, "SaveData_g1");
    SavedGameMetadata tabletOpen = Open(*tablet, "SaveData_g1");
    SavedGameCommit first = Commit(*phone, phoneOpen, 5000ms, "phone v1");
    EXPECT_TRUE(first.accepted);
    EXPECT_FALSE(first.conflict);

    // The tablet's 3000 ms lose against the stored 5000 ms. The commit call still completes: the
    // loss shows in accepted, and kept describes the save that won.
    SavedGameCommit shorter = Commit(*tablet, tabletOpen, 3000ms, "tablet v1");
    EXPECT_TRUE(shorter.conflict);
    EXPECT_FALSE(shorter.accepted);
    EXPECT_EQ(shorter.kept.playedTime, 5000ms);
    EXPECT_EQ(Read(*tablet, "SaveData_g1"), "phone v1");

    // The metadata is still the stale one, so this is a conflict again, but 8000 ms beat 5000 ms.
    // The explicit length of 11 keeps the zero byte in the middle, which shows that saves are
    // handled as bytes and not as C strings.
    SavedGameCommit longer = Commit(*tablet, tabletOpen, 8000ms, std::string("tablet \0 v2", 11));
    EXPECT_TRUE(longer.conflict);
    EXPECT_TRUE(longer.accepted);
    EXPECT_EQ(Read(*phone, "SaveData_g1"), std::string("tablet \0 v2", 11));

    // Without a conflict a save always goes in, even with a shorter played time.
    SavedGameCommit next = Commit(*phone, Open(*phone, "SaveData_g1"), 1000ms, "phone v2");
    // 1000 ms is far below the stored 8000 ms. It goes in because the phone opened the game again
    // just before and so had the current version.
    EXPECT_TRUE(next.accepted);
    EXPECT_FALSE(next.conflict);
    EXPECT_EQ(Read(*tablet, "SaveData_g1"), "phone v2");
    EXPECT_EQ(Open(*tablet, "SaveData_g1").description, "Saved at now");

    // A name that would climb out of a folder is refused with a fault.
    EXPECT_TRUE(Await<SavedGameMetadata>([&](auto done) {
                    phone->OpenSavedGameAsync("../escape", done);
                }).IsFaulted());
}

TEST_F(GamesServiceTest, LeaderboardKeepsBestScoresHighestFirst) {
    std::vector<std::unique_ptr<GamesServiceClient>> players;
    std::vector<LocalUser> users;
    for (const char* name : {"Ann", "Ben", "Cat"}) {
        players.push_back(Client(std::make_shared<MemoryTokenStore>()));
        users.push_back(SignIn(*players.back(), name));
    }
    // Returns the service's answer, which holds the player's standing best and rank, not
    // necessarily the score just sent.
    auto report = [&](int who, std::int64_t score) {
        auto r = Await<LeaderboardScore>(
            [&](auto done) { players[who]->ReportScoreAsync("trophies", score, done); });
        EXPECT_TRUE(r.IsCompleted()) << r.error;
        return r.value;
    };
    auto none = Await<std::optional<LeaderboardScore>>(
        [&](auto done) { players[0]->LoadPlayerScoreAsync("trophies", done); });
    // Having no score yet is a completed call with an empty optional, so callers can tell it from
    // a failure.
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_FALSE(none.value.has_value());

    report(0, 120);
    report(1, 300);
    report(2, 0);
    LeaderboardScore lower = report(1, 50);  // a lower score does not replace the best
    // Ben sent 50, but the answer carries his best of 300, which still ranks first.
    EXPECT_EQ(lower.value, 300);
    EXPECT_EQ(lower.rank, 1);

    auto top = Await<std::vector<LeaderboardScore>>(
        [&](auto done) { players[2]->LoadTopScoresAsync("trophies", 2, done); });
    ASSERT_TRUE(top.IsCompleted()) << top.error;
    // The limit of 2 cuts off Cat, who is asking: the list is Ben with 300, then Ann with 120.
    ASSERT_EQ(top.value.size(), 2u);
    EXPECT_EQ(top.value[0].displayName, "Ben");
    EXPECT_EQ(top.value[0].rank, 1);
    EXPECT_EQ(top.value[0].formattedValue, "300");
    EXPECT_EQ(top.value[1].displayName, "Ann");
    EXPECT_EQ(top.value[1].rank, 2);

    auto mine = Await<std::optional<LeaderboardScore>>(
        [&](auto done) { players[2]->LoadPlayerScoreAsync("trophies", done); });
    // Cat's 0 is a real score with rank 3, unlike the empty answer before anything was reported.
    ASSERT_TRUE(mine.IsCompleted() && mine.value);
    EXPECT_EQ(mine.value->rank, 3);
    EXPECT_EQ(mine.value->value, 0);
    EXPECT_EQ(mine.value->userId, users[2].id);
}

TEST(FakeGamesService, FollowsTheSameRulesAndCanFail) {
    // The fake needs no server but keeps the rules: calls before sign-in fault, and a commit from
    // stale metadata with 5 ms loses to the stored 10 ms.
    FakeGamesService games;
    EXPECT_TRUE(Await<SavedGameMetadata>([&](auto d) { games.OpenSavedGameAsync("s", d); }).IsFaulted());
    ASSERT_TRUE(Await<LocalUser>([&](auto d) { games.SignInAsync("", d); }).IsCompleted());
    auto opened = Await<SavedGameMetadata>([&](auto d) { games.OpenSavedGameAsync("s", d); }).value;
    ASSERT_TRUE(Await<SavedGameCommit>([&](auto d) {
                    games.CommitSavedGameAsync(opened, 10ms, "", "a", d);
                }).value.accepted);
    EXPECT_FALSE(Await<SavedGameCommit>([&](auto d) {
                     games.CommitSavedGameAsync(opened, 5ms, "", "b", d);
                 }).value.accepted);
    // The hook gets the operation's name without the Async ending. A returned text becomes the
    // error of that call; nullopt lets it run normally.
    games.fault = [](const std::string& op) -> std::optional<std::string> {
        if (op == "ReadSavedGame") return "offline";
        return std::nullopt;
    };
    auto read = Await<SavedGameData>([&](auto d) { games.ReadSavedGameAsync("s", d); });
    EXPECT_TRUE(read.IsFaulted());
    EXPECT_EQ(read.error, "offline");
}
