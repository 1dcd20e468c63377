// Crash safety of the services: each is killed with SIGKILL at random moments while clients write to
// it, then started again on the same folder. What it acknowledged before a kill must be in its files,
// nothing it never received may be, and every file it keeps must read: the backend's league records,
// saved games and mailbox messages, and the game server's replay documents (each whole or absent).

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "match/replay/ReplayLibrary.h"
#include "match/replay/ReplayListInfo.h"
#include "platform/Codec.h"
#include "platform/Random.h"
#include "server/backend/tests/TempDir.h"
#include "server/loadgen/LoadRunner.h"

// Runs the real backend and game server as child processes, kills them again and again under load,
// and compares the files left on disk with a record of what the clients sent and were told.
// Service owns a process, BackendClients owns the writing threads and that record, and the Expect
// functions read the folder while the process that writes it is down. Each round has the same
// order: wait for progress, pause for a random moment, kill, check, start again. The record is
// kept as bounds rather than exact values, because a kill can fall between a write and its reply.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

// DIAMOND_BIN_DIR in the environment wins over the folder compiled in as DIAMOND_DEFAULT_BIN_DIR.
std::string Executable(const char* name) {
    const char* bin = std::getenv("DIAMOND_BIN_DIR");
    return (fs::path(bin ? bin : DIAMOND_DEFAULT_BIN_DIR) / name).string();
}

// A service process: started with its arguments and environment, its port read from the line it prints
// once it serves, stopped by SIGKILL only.
class Service {
public:
    Service(std::string exe, std::vector<std::string> args, std::vector<std::string> env)
        : exe_(std::move(exe)), args_(std::move(args)), env_(std::move(env)) {}
    // No service outlives its test, also when a failed ASSERT returns early.
    ~Service() { Kill(); }

    // The port it listens on, or 0 when it did not come up.
    int Start() {
        // O_CLOEXEC keeps both pipe ends out of the other processes this test spawns. The child
        // still gets its output, because the copy that dup2 makes on descriptor 1 does not carry
        // the flag.
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // argv holds pointers into exe_ and args_, not copies, so neither may change before
        // posix_spawn has returned.
        std::vector<char*> argv{exe_.data()};
        for (auto& a : args_) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The service's own variables go ahead of the inherited ones, so a lookup that scans from
        // the front finds them first.
        std::vector<std::string> envText = env_;
        for (char** e = environ; *e; ++e) envText.emplace_back(*e);
        // The pointers are gathered only once envText is complete. Taken while it still grew, they
        // would dangle as soon as the vector moved its strings.
        std::vector<char*> envp;
        for (auto& e : envText) envp.push_back(e.data());
        envp.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, exe_.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its write end: otherwise fgets below would wait forever for a
        // child that died without printing, as the pipe would never reach its end.
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            pid_ = 0;
            return 0;
        }
        // The rest of its output is not read; the pipe is left open so that it never blocks on a write.
        lines_ = fdopen(out[0], "r");
        char buffer[256] = {};
        // From here on a failed start returns 0 but keeps pid_ and lines_, so the next Kill or the
        // destructor still ends the process and closes the pipe.
        if (!fgets(buffer, sizeof buffer, lines_)) return 0;
        const std::string line(buffer);
        // The port is what follows the last colon, so colons earlier in the address do no harm:
        // "listening on host:40123" gives 40123, and atoi stops at the newline.
        const auto colon = line.rfind(':');
        if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos) return 0;
        return std::atoi(line.c_str() + colon + 1);
    }
    // May be called at any time, also twice or after a failed start, as both members are reset
    // once released. Call it before another Start, which overwrites them.
    void Kill() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            int status = 0;
            // Waiting does more than reap the child: once it returns the process is gone and can
            // write nothing more, so the files can be checked at once.
            waitpid(pid_, &status, 0);
            pid_ = 0;
        }
        if (lines_) {
            fclose(lines_);
            lines_ = nullptr;
        }
    }

private:
    std::string exe_;
    std::vector<std::string> args_;
    std::vector<std::string> env_;
    pid_t pid_ = 0;
    FILE* lines_ = nullptr;
};

// A missing file and one that does not parse both give nullopt. The third argument of parse turns
// exceptions off, so damaged text comes back as a discarded value instead of ending the test.
std::optional<json> ReadJsonFile(const fs::path& path) {
    auto text = engine::ReadWholeFile(path);
    if (!text) return std::nullopt;
    auto doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}

// Every JSON file the backend keeps reads, and it never had to set a damaged one aside.
void ExpectEveryStoredFileReads(const fs::path& dir) {
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << "set aside as damaged: " << entry.path();
        // Only names that end in .json must parse. For a name like a.json.tmp the extension is
        // .tmp, so a file cut off under such a name does not fail the check.
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            EXPECT_TRUE(ReadJsonFile(entry.path())) << "does not read: " << entry.path();
        }
    }
}

// What one client has sent and what the backend acknowledged, by version: writes of one kind go out one
// at a time with growing versions, so the stored version lies between the acknowledged one and the
// last one sent.
struct Player {
    std::string id, token;
    // The Sent counter goes up before the request leaves and the Acked one after a good reply, so
    // leagueAcked <= leagueSent holds at every moment, and likewise for the saves. If write 7 gets
    // no reply after 6 was acknowledged, the file may hold 6 or 7.
    int leagueSent = 0, leagueAcked = 0;
    int saveSent = 0, saveAcked = 0;
    // The revision the backend reported for the last accepted save, sent as the base of the next
    // one.
    std::int64_t revision = 0;
    // Mailbox messages by number: posted by the operator, then taken (deleted) by the player.
    enum class Step { None, Sent, Acked };
    // Sent means the outcome is unknown: the change may or may not have reached the files, and the
    // check accepts both.
    struct Message {
        Step posted = Step::None, taken = Step::None;
    };
    // Entries are never erased, also not when a message is taken, so numbers run from 1 without
    // gaps and are not used twice.
    std::map<int, Message> messages;
};

// A JSON text stored as one string inside the record. Each league write carries the same deck, so
// anything but an exact match shows a damaged record.
const std::string kDeck = R"({"_Deck":["CARD_HIT","CARD_BUNT","CARD_FASTBALL"]})";
// Made afresh for each run and handed to the backend through its environment. The clients post
// messages with this one.
const std::string kOperator = "crash-operator-" + platform::RandomHex(8);
const std::string kService = "crash-service-" + platform::RandomHex(8);

// Writes to the backend with one thread per player. Call SignUp before Start, as it fills players_
// without the lock and the threads index into it. After that each thread changes only its own
// player through Update, and the test reads copies through Snapshot while the threads go on.
class BackendClients {
public:
    // Keeps a reference to the caller's port, which must outlive this object. The test stores a
    // new value there after each restart.
    explicit BackendClients(std::atomic<int>& port) : port_(port) {}

    // Stops at the first refusal and returns false; the players signed up until then stay in the
    // list.
    bool SignUp(int count) {
        for (int i = 0; i < count; ++i) {
            auto res =
                Client().Post("/games/v1/accounts", json{{"displayName", "P" + std::to_string(i)}}.dump(),
                              "application/json");
            if (!res || res->status != 200) return false;
            auto body = json::parse(res->body);
            Player p;
            p.id = body["userId"];
            p.token = body["token"];
            players_.push_back(p);
        }
        return true;
    }
    void Start() {
        stop_ = false;
        for (std::size_t i = 0; i < players_.size(); ++i) threads_.emplace_back([this, i] { Run(i); });
    }
    // Returns only when each thread has finished the request it has in hand, by a reply or by
    // failing. From then on the record no longer changes.
    void Stop() {
        stop_ = true;
        for (auto& t : threads_) t.join();
        threads_.clear();
    }
    int Acks() const { return acks_; }
    // A copy of what was sent and acknowledged so far.
    std::vector<Player> Snapshot() {
        std::lock_guard lock(mutex_);
        return players_;
    }

private:
    // A new client for each request picks up the current port, since the backend is started with
    // port 0 and may listen elsewhere after a restart. The connection timeout is 0 seconds plus
    // 300000 microseconds, so 0.3 s.
    httplib::Client Client() {
        httplib::Client c("127.0.0.1", port_.load());
        c.set_connection_timeout(0, 300000);
        c.set_read_timeout(5, 0);
        c.set_write_timeout(5, 0);
        return c;
    }
    template <class F>
    void Update(std::size_t i, F&& f) {
        // f runs under the lock, which is not recursive: it must not call Update or Snapshot.
        // Requests are made outside it, so a slow reply holds up neither the other players nor the
        // test.
        std::lock_guard lock(mutex_);
        f(players_[i]);
    }

    void Run(std::size_t i) {
        // The seed differs per player (1 for the first, 7920 for the second) and drives only the
        // pauses after a failure.
        std::mt19937 random(static_cast<unsigned>(i) * 7919u + 1);
        // This copy serves for the id and token, which stay fixed after sign-up. The counters in
        // it go stale at once and must be read through Update.
        const Player me = Snapshot()[i];
        const std::string auth = "?auth=" + me.token;
        int step = 0;
        while (!stop_) {
            bool ok = false;
            // The four kinds of write take turns. A failed one is not repeated: its turn comes
            // round again with the next number.
            switch (step++ % 4) {
                case 0: {  // the league record
                    int v = 0;
                    // Counting before sending is essential: were it done afterwards, a kill in
                    // between could leave a stored version above leagueSent, which the check would
                    // report as a record nobody sent.
                    Update(i, [&](Player& p) { v = ++p.leagueSent; });
                    const json record = {{"_UserName", "P" + std::to_string(i)},
                                         {"_Homeplate", v},
                                         {"_LastConnectedData", "2024-05-01 10:00:00"},
                                         {"_NowReague", 3},
                                         {"_Country", "KR"},
                                         {"_Deck", kDeck}};
                    auto res = Client().Put("/LeagueUserDatas/" + me.id + ".json" + auth, record.dump(),
                                            "application/json");
                    ok = res && res->status == 200;
                    if (ok) Update(i, [&](Player& p) { p.leagueAcked = v; });
                    break;
                }
                case 1: {  // the saved game, a few kilobytes so that its writes take a moment
                    int v = 0;
                    std::int64_t base = 0;
                    Update(i, [&](Player& p) {
                        v = ++p.saveSent;
                        base = p.revision;
                    });
                    // The version goes into both the data and the description, so the check can
                    // tell whether the two parts come from the same write.
                    const std::string data = "save " + std::to_string(v) + " " + std::string(4096, 'x');
                    const json commit = {{"baseRevision", base},
                                         {"playedTimeMillis", v * 1000},
                                         {"description", "v" + std::to_string(v)},
                                         {"data", platform::Base64Encode(data)}};
                    auto res = Client().Put("/games/v1/savedgames/SaveData_" + me.id,
                                            {{"Authorization", "Bearer " + me.token}}, commit.dump(),
                                            "application/json");
                    ok = res && res->status == 200;
                    if (ok) {
                        auto reply = json::parse(res->body);
                        // Status 200 is not enough here: the reply must also say the commit was
                        // accepted before it counts as acknowledged and its revision is taken
                        // over.
                        ok = reply.value("accepted", false);
                        if (ok)
                            Update(i, [&](Player& p) {
                                p.saveAcked = v;
                                p.revision = reply["kept"]["revision"];
                            });
                    }
                    break;
                }
                case 2: {  // a message posted by the operator
                    int n = 0;
                    Update(i, [&](Player& p) {
                        // With two messages in the map the next is number 3. The entry is made
                        // before the request, so a message that arrives without a reply is still
                        // known to the check.
                        n = static_cast<int>(p.messages.size()) + 1;
                        p.messages[n].posted = Player::Step::Sent;
                    });
                    const json message = {{"ID", "M" + std::to_string(n)},
                                          {"Title", "M" + std::to_string(n)},
                                          {"Text", "Compensation"},
                                          {"ShowPopup", false},
                                          {"Type", 0},
                                          {"IsSet", false},
                                          {"Key", "COIN"},
                                          {"Value", std::to_string(n)}};
                    auto res = Client().Put(
                        "/Messages/" + me.id + "/M" + std::to_string(n) + ".json?auth=" + kOperator,
                        message.dump(), "application/json");
                    ok = res && res->status == 200;
                    if (ok) Update(i, [&](Player& p) { p.messages[n].posted = Player::Step::Acked; });
                    break;
                }
                case 3: {  // the player takes every other message it was sent
                    int n = 0;
                    Update(i, [&](Player& p) {
                        for (auto& [k, m] : p.messages) {
                            // Takes the lowest even number whose posting was acknowledged and
                            // which was not tried before. Odd ones are left alone, so the check
                            // also has messages that must survive every kill. Marking it Sent
                            // first means a failed delete is not tried again and its outcome stays
                            // open.
                            if (k % 2 == 0 && m.posted == Player::Step::Acked &&
                                m.taken == Player::Step::None) {
                                n = k;
                                m.taken = Player::Step::Sent;
                                break;
                            }
                        }
                    });
                    // Nothing to take yet: goes straight on to the league write, with no
                    // acknowledgement counted and no pause.
                    if (n == 0) continue;
                    auto res =
                        Client().Delete("/Messages/" + me.id + "/M" + std::to_string(n) + ".json" + auth);
                    ok = res && res->status == 200;
                    if (ok) Update(i, [&](Player& p) { p.messages[n].taken = Player::Step::Acked; });
                    break;
                }
            }
            if (ok)
                ++acks_;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 20));
        }
    }

    std::atomic<int>& port_;
    // Guards players_ once the threads run; the flags and counters below are atomic and need no
    // lock.
    std::mutex mutex_;
    std::vector<Player> players_;
    std::vector<std::thread> threads_;
    std::atomic<bool> stop_{false};
    // Acknowledged writes of all kinds and players together, which the test watches to see that
    // the backend is making progress.
    std::atomic<int> acks_{0};
};

// The backend's files against what the clients were told, while the backend is down.
void ExpectAcknowledgedWritesStored(const fs::path& dir, const std::vector<Player>& players) {
    // Must come first: below, a file that does not parse is treated like a missing one, and only
    // this call tells the two apart.
    ExpectEveryStoredFileReads(dir);
    const json database = ReadJsonFile(dir / "database.json").value_or(json::object());
    const json accounts = ReadJsonFile(dir / "accounts.json").value_or(json::object());
    // The node at a path of keys, or null.
    auto node = [](const json& root, std::initializer_list<std::string> path) -> const json* {
        // Walks down one key at a time and returns a pointer into root, so root must outlive the
        // result. The contains check is needed because operator[] on a const object is undefined
        // for an absent key.
        const json* at = &root;
        for (const auto& key : path) {
            if (!at->is_object() || !at->contains(key)) return nullptr;
            at = &(*at)[key];
        }
        return at;
    };
    for (const Player& p : players) {
        SCOPED_TRACE(p.id);
        EXPECT_TRUE(node(accounts, {"users", p.id})) << "a signed-up player is gone";

        const json* league = node(database, {"LeagueUserDatas", p.id});
        if (!league) {
            // No record is fine as long as none was acknowledged; the first write may have been
            // cut off.
            EXPECT_EQ(p.leagueAcked, 0) << "an acknowledged league record is gone";
        } else {
            // A record without a version reads as -1, which is below any acknowledged count and so
            // fails the next line.
            const int v = (*league).value("_Homeplate", -1);
            EXPECT_GE(v, p.leagueAcked) << "an acknowledged league record was lost";
            EXPECT_LE(v, p.leagueSent) << "a league record nobody sent";
            EXPECT_EQ((*league).value("_Deck", ""), kDeck) << "a league record is torn";
        }

        const json saves = ReadJsonFile(dir / "savedgames" / (p.id + ".json")).value_or(json::object());
        const json* save = node(saves, {"SaveData_" + p.id});
        if (!save) {
            EXPECT_EQ(p.saveAcked, 0) << "an acknowledged saved game is gone";
        } else {
            const std::string description = save->value("description", "");
            // Skips the leading letter: "v12" gives 12. A description too short to hold a number
            // gives -1 and fails like a lost save.
            const int v = description.size() > 1 ? std::atoi(description.c_str() + 1) : -1;
            EXPECT_GE(v, p.saveAcked) << "an acknowledged saved game was lost";
            EXPECT_LE(v, p.saveSent) << "a saved game nobody sent";
            const auto data = platform::Base64Decode(save->value("data", ""));
            // ASSERT rather than EXPECT, since the next line dereferences data. It ends the whole
            // function, so the remaining players are not checked.
            ASSERT_TRUE(data) << "a saved game's data does not decode";
            // The space after the number matters: without it, version 1 would also match data that
            // begins with "save 12".
            EXPECT_EQ(data->rfind("save " + std::to_string(v) + " ", 0), 0u) << "a saved game is torn";
        }

        for (const auto& [n, m] : p.messages) {
            const std::string title = "M" + std::to_string(n);
            const json* message = node(database, {"Messages", p.id, title});
            const bool stored = message != nullptr;
            if (stored) {
                EXPECT_EQ(message->value("Value", ""), std::to_string(n)) << "a message is torn";
            }
            // Only the two settled cases are checked: an acknowledged delete must have removed the
            // message, and an acknowledged post with no delete tried must have kept it. A delete
            // sent without a reply allows either.
            if (m.taken == Player::Step::Acked) {
                EXPECT_FALSE(stored) << title << " was taken, yet it is there";
            }
            if (m.posted == Player::Step::Acked && m.taken == Player::Step::None) {
                EXPECT_TRUE(stored) << title << " was posted, yet it is gone";
            }
            if (m.posted == Player::Step::None) {
                EXPECT_FALSE(stored) << title << " was never posted";
            }
        }
    }
}

// Polls every 2 ms and tests the condition before the time, so one that already holds succeeds
// whatever the limit. The steady clock keeps changes of the system time out of it.
bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// The clients run through all the kills and are not paused while the backend is down, so their
// requests then simply fail and only raise the Sent counts.
TEST(CrashSafety, TheBackendKeepsWhatItAcknowledgedThroughKills) {
    TempDir dir;
    const std::string data = dir.Path().string();
    Service backend(Executable("diamond-backend"), {"--port", "0", "--data-dir", data},
                    {"DIAMOND_OPERATOR_TOKEN=" + kOperator, "DIAMOND_SERVICE_TOKEN=" + kService});
    std::atomic<int> port = backend.Start();
    ASSERT_GT(port, 0);
    BackendClients clients(port);
    ASSERT_TRUE(clients.SignUp(4));
    clients.Start();

    // A fixed seed repeats the same series of delays; where a kill falls within a write still
    // depends on the machine.
    std::mt19937 random(20240501);
    constexpr int kKills = 60;
    int survived = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        // Writes have gone through since the last start, and more are on their way when it dies.
        const int acks = clients.Acks();
        // At least three more acknowledgements are needed, so a backend that starts but cannot
        // store anything fails here after 60 seconds.
        ASSERT_TRUE(WaitFor([&] { return clients.Acks() > acks + 2; }, 60s)) << "no writes are acknowledged";
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 60));
        backend.Kill();
        // The snapshot must follow the kill. Taken before it, it could miss a write sent in
        // between, and the stored version would then look too new. Writes tried after the kill
        // only raise the upper bound.
        ExpectAcknowledgedWritesStored(dir.Path(), clients.Snapshot());
        if (HasFailure()) break;
        // Storing the port is what brings the clients back, as each new request reads it.
        port = backend.Start();
        ASSERT_GT(port, 0) << "the backend does not start again after kill " << kill + 1;
        ++survived;
    }
    // The clients stop while the backend is still up, so their last requests can be answered
    // before the final kill and check.
    clients.Stop();
    backend.Kill();
    ExpectAcknowledgedWritesStored(dir.Path(), clients.Snapshot());
    std::printf("crash safety: the backend survived %d kills (%d writes acknowledged)\n", survived,
                clients.Acks());
    EXPECT_EQ(survived, kKills);
}

// sin_port stays zero, so bind lets the system pick a port and getsockname tells which. Returns 0
// when either fails.
int FreePort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(s);
    return port;
}

// The documents under a replay's final name ("replay-<id>.json").
int CountReplays(const fs::path& folder) {
    int named = 0;
    // With an error code the iterator does not throw when the folder does not exist, as may be the
    // case before the first replay: the loop is empty and the count 0.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        int id = 0;
        char tail = 0;
        // The extra %c catches anything after the name: "replay-12.json" converts one item and
        // counts, "replay-12.json.tmp" converts two and does not.
        if (std::sscanf(entry.path().filename().c_str(), "replay-%d.json%c", &id, &tail) == 1) ++named;
    }
    return named;
}

// Each replay document must be a whole replay the client can play.
int ExpectEveryReplayReads(const fs::path& folder) {
    // Counts by name and then reads through the client's own library: a document that has its
    // final name but is missing from the list makes the numbers differ.
    const int named = CountReplays(folder);
    const auto list = ReplayLibrary::ReadList(folder.string());
    EXPECT_EQ(static_cast<int>(list.replays->size()), named) << "a stored replay does not read whole";
    return named;
}

// Only the game server is killed in the rounds; the backend stays up throughout, so the players
// can go on asking it for matches.
TEST(CrashSafety, TheGameServersReplaysAreWholeOrAbsentThroughKills) {
    TempDir dir;
    const fs::path backendDir = dir.Path() / "backend", serverDir = dir.Path() / "gameserver";
    fs::create_directories(backendDir);
    fs::create_directories(serverDir);
    Service backend(Executable("diamond-backend"), {"--port", "0", "--data-dir", backendDir.string()},
                    {"DIAMOND_OPERATOR_TOKEN=" + kOperator, "DIAMOND_SERVICE_TOKEN=" + kService});
    const int backendPort = backend.Start();
    ASSERT_GT(backendPort, 0);
    const std::string backendUrl = "http://127.0.0.1:" + std::to_string(backendPort);
    // The same token the backend received through its environment. The unnamed stream is closed at
    // the end of the statement, so the file is complete before the server starts.
    std::ofstream(dir.Path() / "service_token") << kService << "\n";
    // Short matches with quick bots, so that replays are written often.
    std::ofstream(dir.Path() / "settings.json")
        << R"({"Innings":1,"BotPlayDelayMinMs":1,"BotPlayDelayMaxMs":5,"BotRematchDelayMinMs":1,)"
        << R"("BotRematchDelayMaxMs":5})";
    // Chosen once and passed on the command line, so the server must come back on the same port
    // after each kill, which the checks on Start require.
    const int serverPort = FreePort();
    ASSERT_GT(serverPort, 0);
    Service server(
        Executable("diamond-gameserver"),
        {"--port", std::to_string(serverPort), "--backend", backendUrl, "--data-dir", serverDir.string(),
         "--shards", "2", "--settings", (dir.Path() / "settings.json").string(), "--service-token-file",
         (dir.Path() / "service_token").string()},
        {});
    ASSERT_EQ(server.Start(), serverPort);

    // Bot matches, four at a time, until the kills are done; new players take the places of those a
    // kill cut off.
    std::atomic<bool> done{false};
    std::thread players([&] {
        engine::Log::SetEcho(false);
        // The flag is read only between runs, so the join at the end waits for the current run to
        // return. The report is ignored, because matches cut off by a kill are expected to fail.
        while (!done) {
            loadgen::LoadOptions options;
            options.Backend = backendUrl;
            options.Matches = 4;
            options.Bot = true;
            options.DurationSec = 8;
            options.TimeoutSec = 10;
            options.Threads = 2;
            options.Quiet = true;
            loadgen::RunLoad(options);
        }
    });

    const fs::path replays = serverDir / "replays";
    std::mt19937 random(20240502);
    constexpr int kKills = 10;
    int survived = 0, written = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        // Replays are being written when it dies: one more has come since the last start.
        const int before = CountReplays(replays);
        const bool progressed = WaitFor([&] { return CountReplays(replays) > before; }, 120s);
        // Records the failure without leaving the test, so the round still kills and checks, and
        // the break below leads to the join of the players' thread.
        if (!progressed) ADD_FAILURE() << "no replay was written after kill " << kill;
        // A pause of 0 to 399 ms moves the kill to different points between one replay and the
        // next.
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 400));
        server.Kill();
        written = ExpectEveryReplayReads(replays);
        if (HasFailure()) break;
        ASSERT_EQ(server.Start(), serverPort)
            << "the game server does not start again after kill " << kill + 1;
        ++survived;
    }
    // Must be set before the join, or the thread would go on starting new runs and never end.
    done = true;
    players.join();
    server.Kill();
    written = ExpectEveryReplayReads(replays);
    std::printf("crash safety: the game server survived %d kills (%d replays stored)\n", survived, written);
    EXPECT_EQ(survived, kKills);
}

}  // namespace
