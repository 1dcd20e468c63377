/*
 * Drives a whole load run: RunLoad asks the matchmaking service for tickets, polls them until they
 * complete, and starts one Client per matched player on a small set of io threads. Each Client
 * owns a socket and a ProtocolPlayer; bytes read are cut into frames and handed to the player,
 * whose answers come back through Send. A client's state belongs to the one thread that runs its
 * io_context, so it needs no lock, while results meet in Totals under its mutex or in atomics.
 * RunLoad keeps the number of players topped up, then stops the clients or waits for them, joins
 * the threads and turns the totals into a LoadReport.
 */
#include "server/loadgen/LoadRunner.h"

#include <httplib.h>

#include <algorithm>
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "data/LocalMetaDataManager.h"
#include "engine/Guid.h"
#include "engine/Random.h"
#include "match/net/NetMessages.h"
#include "server/loadgen/ProtocolPlayer.h"

namespace loadgen {

using asio::ip::tcp;
using Json = nlohmann::json;
using namespace match::net;

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock never jumps with the wall clock, so these values can be subtracted for
// latencies and compared with LoadOptions::DeadlineUs, which is on the same clock.
std::int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

// What the run adds up; shared by every client thread.
struct Totals {
    // Guards the plain counters and containers below. The atomics are used without it, and
    // deadlineUs is set before the first client starts and only read afterwards.
    std::mutex mutex;
    int playersCompleted = 0;
    int playersFinished = 0;  // completed or failed
    std::int64_t messages = 0;
    std::vector<std::int64_t> latencies;
    int errors = 0;
    std::vector<std::string> firstErrors;
    std::map<std::string, int> sessionsDone;  // game session -> players that finished cleanly
    std::atomic<bool> ending{false};          // a timed run is being stopped: lost opponents are expected
    // The end of a timed run, on the steady clock (µs). Past it, a client whose opponent leaves is no
    // error either: the opponent may be in another process of the same run, stopped a moment earlier.
    std::int64_t deadlineUs = std::numeric_limits<std::int64_t>::max();
    int gamesFinished = 0;                        // games seen to their end, summed over players
    std::vector<std::function<void()>> stoppers;  // ends a live client (timed runs stop them at the end)
    std::atomic<std::int64_t> liveMessages{0};    // in and out, counted as they pass
    std::atomic<std::int64_t> steadyFromUs{0};    // timed runs: when all their matches were playing

    // Takes the mutex itself, so a caller must not hold it already. Every error is counted but
    // only the first 20 texts are kept: 35 errors give a count of 35 and 20 lines.
    void Error(const std::string& e) {
        std::lock_guard lock(mutex);
        ++errors;
        if (firstErrors.size() < 20) firstErrors.push_back(e);
    }
};

// One player's connection. It has no owner once started: each pending handler holds a shared_ptr
// to it, and it is destroyed when the last handler is gone.
class Client : public std::enable_shared_from_this<Client> {
public:
    Client(asio::io_context& io, Totals& totals, ProtocolPlayer::Options options, std::string session)
        : socket_(io), totals_(totals), session_(std::move(session)) {
        // These callbacks may hold a bare this because the player is a member and cannot outlive
        // the client.
        player_ = std::make_unique<ProtocolPlayer>(
            std::move(options), [this](const std::string& payload) { Send(payload); },
            [] { return NowUs(); });
        player_->SetLater([this](int delayMs, std::function<void()> action) {
            auto timer = std::make_shared<asio::steady_timer>(socket_.get_executor(),
                                                              std::chrono::milliseconds(delayMs));
            // The handler holds the timer as well as the client, since destroying the timer would
            // cancel the wait. A wait that fires after Finish does nothing, but until then it
            // keeps its io_context running.
            timer->async_wait(
                [self = shared_from_this(), timer, action = std::move(action)](const asio::error_code& ec) {
                    if (!ec && !self->done_) action();
                });
        });
    }

    // Ends the client where it stands; only what it checked so far counts (the end of a timed run).
    void Stop() {
        // Called from the thread of RunLoad, so the work is posted to the client's own thread,
        // where done_ and the socket may be touched without a lock.
        asio::post(socket_.get_executor(), [self = shared_from_this()] {
            // Set before Finish, which reads it to tell a stopped client from one that ended
            // without a game.
            self->stopped_ = true;
            self->Finish("");
        });
    }

    void Connect(const std::string& ip, int port) {
        asio::error_code ec;
        auto address = asio::ip::make_address(ip, ec);
        if (ec) return Finish("bad server address " + ip);
        auto self = shared_from_this();
        socket_.async_connect(tcp::endpoint(address, static_cast<unsigned short>(port)),
                              [self](const asio::error_code& e) {
                                  if (e) return self->Finish("connect: " + e.message());
                                  asio::error_code ignored;
                                  // Without this the system may hold back small frames to merge
                                  // them, and that wait would show up in the measured turn
                                  // latencies.
                                  self->socket_.set_option(tcp::no_delay(true), ignored);
                                  self->player_->OnConnected();
                                  self->Read();
                              });
    }

private:
    // Only one write may be in flight on the socket. A message sent meanwhile gathers in out_ and
    // leaves with the next write, so order is kept and several messages can share one write.
    void Send(const std::string& payload) {
        if (done_) return;
        totals_.liveMessages.fetch_add(1, std::memory_order_relaxed);
        AppendFrame(out_, payload);
        if (!writing_) Write();
    }

    void Write() {
        if (out_.empty()) return;
        writing_ = true;
        // The bytes under asio::buffer must not move or change until the write completes, so new
        // messages go into out_ while sending_ stays untouched.
        sending_.swap(out_);
        out_.clear();
        auto self = shared_from_this();
        asio::async_write(socket_, asio::buffer(sending_), [self](const asio::error_code& ec, std::size_t) {
            self->writing_ = false;
            self->sending_.clear();
            if (ec) return self->Finish("write: " + ec.message());
            self->Write();
        });
    }

    void Read() {
        auto self = shared_from_this();
        socket_.async_read_some(asio::buffer(buffer_), [self](const asio::error_code& ec, std::size_t n) {
            // Finish closes the socket, which completes a pending read with an error. That late
            // completion must not be taken for a lost connection.
            if (self->done_) return;
            if (ec) {
                // The player records the error itself if its game was still open, so Finish gets
                // an empty text and the loss is reported once.
                self->player_->OnDisconnected();
                return self->Finish("");
            }
            self->reader_.Append(self->buffer_.data(), n);
            std::string payload;
            // A read may bring several frames or only part of one. The loop takes out each whole
            // frame, and the rest waits in reader_ for the next read.
            for (;;) {
                auto status = self->reader_.Next(payload);
                if (status == FrameReader::Status::NeedMore) break;
                if (status == FrameReader::Status::BadHeader)
                    return self->Finish("bad frame header from the server");
                self->totals_.liveMessages.fetch_add(1, std::memory_order_relaxed);
                self->player_->OnPayload(payload);
                if (self->player_->Done()) return self->Finish("");
            }
            self->Read();
        });
    }

    // The single exit of a client, reached from errors, a normal end and Stop. The done_ check
    // makes it count once, which RunLoad needs because it compares playersFinished with the number
    // of launched clients.
    void Finish(const std::string& error) {
        if (done_) return;
        done_ = true;
        auto errors = player_->Errors();
        if (!error.empty()) errors.push_back(error);
        bool clean = errors.empty() && player_->GamesFinished() > 0;
        // A player without errors who also saw no game end is a failure, except when the run is
        // being stopped or its time is over.
        if (!clean && errors.empty() && !stopped_ && !totals_.ending && NowUs() < totals_.deadlineUs)
            errors.push_back("no game finished");
        {
            std::lock_guard lock(totals_.mutex);
            ++totals_.playersFinished;
            totals_.gamesFinished += player_->GamesFinished();
            totals_.messages += player_->MessagesIn() + player_->MessagesOut();
            // Timed runs count the turns played once all their matches were under way.
            const auto& l = player_->TurnLatenciesUs();
            const auto& ends = player_->TurnEndsUs();
            // Zero until the steady part begins, so an untimed run keeps every turn. In a timed
            // run a turn that started earlier still counts if it ended at or after this moment. l
            // and ends are parallel arrays.
            const std::int64_t from = totals_.steadyFromUs.load();
            for (std::size_t i = 0; i < l.size(); ++i) {
                if (ends[i] >= from) totals_.latencies.push_back(l[i]);
            }
            if (clean) {
                ++totals_.playersCompleted;
                ++totals_.sessionsDone[session_];
            }
        }
        // Outside the block above on purpose: Error locks the same mutex, which is not recursive.
        for (const auto& e : errors) totals_.Error(session_ + ": " + e);
        asio::error_code ec;
        // Failures are ignored because the socket may never have been connected or may already be
        // closed by the server.
        socket_.shutdown(tcp::socket::shutdown_both, ec);
        socket_.close(ec);
    }

    tcp::socket socket_;
    Totals& totals_;
    std::string session_;
    std::unique_ptr<ProtocolPlayer> player_;
    std::array<char, 16384> buffer_{};
    FrameReader reader_;
    std::string out_, sending_;
    bool writing_ = false;
    bool done_ = false;
    bool stopped_ = false;
};

// A ticket from its start until it completes, fails or is given up. The index also picks the
// player's policy, seed and team name.
struct Pending {
    std::string ticketId;
    std::string playerId;  // as matchmaking knows it
    std::string uid;       // as the login carries it
    int index = 0;
};

// The matchmaking service's JSON API on the backend.
class Matchmaker {
public:
    explicit Matchmaker(const std::string& base) : client_(base) {
        // One kept-alive connection per thread: the backend answers without delay.
        client_.set_keep_alive(true);
        client_.set_tcp_nodelay(true);
        client_.set_connection_timeout(5, 0);
        client_.set_read_timeout(30, 0);
    }

    // Returns the reply only for HTTP 200 with a JSON object; otherwise it returns nothing and
    // fills error. Parsing runs without exceptions, so a broken body ends in the same error path,
    // with at most 200 bytes of it quoted.
    std::optional<Json> Call(const std::string& action, const Json& body, std::string* error) {
        auto res = client_.Post("/", {{"X-Amz-Target", "GameLift." + action}}, body.dump(),
                                "application/x-amz-json-1.1");
        if (!res) {
            *error = action + ": " + httplib::to_string(res.error());
            return std::nullopt;
        }
        Json reply = Json::parse(res->body, nullptr, false);
        if (res->status != 200 || !reply.is_object()) {
            *error = action + ": HTTP " + std::to_string(res->status) + " " + res->body.substr(0, 200);
            return std::nullopt;
        }
        return reply;
    }

private:
    httplib::Client client_;
};

// Runs fn(i) for i in [0, n) on up to `threads` threads, each with its own connection to the backend.
template <class Fn>
void ParallelFor(int n, int threads, const std::string& base, Fn fn) {
    // Workers draw the next index from this counter, so each i is handled exactly once and a slow
    // call does not hold up the others. With n = 3 and 16 threads, three workers start; with n =
    // 0, none do.
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < std::min(n, threads); ++t) {
        pool.emplace_back([&] {
            Matchmaker mm(base);
            for (int i = next++; i < n; i = next++) fn(mm, i);
        });
    }
    // The callers' lambdas capture locals by reference, and the results are read right after the
    // call, so it has to block until all workers are done.
    for (auto& th : pool) th.join();
}

// The start deck gets random levels, drawn from the run's generator on the thread of RunLoad only;
// the two added cards stay at level 1.
std::vector<TacticCard> MakeDeck(engine::RandomGenerator& random) {
    std::vector<TacticCard> deck;
    for (const auto& name : LocalMetaDataManager::GetStartDeck()) {
        TacticCard card;
        card.Name = name;
        card.Lv = random.Range(1, 11);
        deck.push_back(card);
    }
    for (auto name : {LocalMetaDataManager::kFastballCard, LocalMetaDataManager::kWaitingCard}) {
        TacticCard card;
        card.Name = std::string(name);
        card.Lv = 1;
        deck.push_back(card);
    }
    return deck;
}

// Takes microseconds and returns milliseconds, picking an existing value rather than
// interpolating. With 100 values and p = 0.99, 0.99 * 99 = 98.01 gives index 98 in sorted order.
// The vector is left partly reordered.
double Percentile(std::vector<std::int64_t>& values, double p) {
    if (values.empty()) return 0;
    std::size_t k = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return static_cast<double>(values[k]) / 1000.0;
}

}  // namespace

std::string LoadReport::Summary() const {
    char line[512];
    std::snprintf(line, sizeof line,
                  "matches completed: %d\nplayers completed: %d of %d (at most %d playing at "
                  "once)\nmessages: %lld in %.1f s (%.0f per second)\n",
                  MatchesCompleted, PlayersCompleted, PlayersStarted, PeakPlayers,
                  static_cast<long long>(Messages), Seconds, MessagesPerSecond);
    std::string text = line;
    // Left out when the run never reached its steady part. The line buffer can be reused because
    // its text has already been copied.
    if (SteadySeconds > 0) {
        std::snprintf(line, sizeof line, "while all matches played: %.0f per second over %.1f s\n",
                      SteadyMessagesPerSecond, SteadySeconds);
        text += line;
    }
    std::snprintf(line, sizeof line, "turn latency p50: %.2f ms, p99: %.2f ms\nerrors: %d\n", TurnP50Ms,
                  TurnP99Ms, Errors);
    text += line;
    for (const auto& e : FirstErrors) text += "  " + e + "\n";
    return text;
}

// Blocks until the run is over. The calling thread does all the matchmaking and bookkeeping; the
// io threads only play.
LoadReport RunLoad(const LoadOptions& options) {
    const int perMatch = options.Bot ? 1 : 2;
    const std::string configuration = options.Bot ? "korrinball-se-normal-bot" : "korrinball-se-normal";
    Totals totals;
    engine::RandomGenerator random(options.Seed);

    std::vector<std::unique_ptr<asio::io_context>> ios;
    // The guards keep run() from returning while no client has been posted yet, or in a lull
    // between clients.
    std::vector<std::unique_ptr<asio::executor_work_guard<asio::io_context::executor_type>>> guards;
    std::vector<std::thread> threads;
    for (int i = 0; i < std::max(1, options.Threads); ++i) {
        ios.push_back(std::make_unique<asio::io_context>());
        guards.push_back(std::make_unique<asio::executor_work_guard<asio::io_context::executor_type>>(
            ios.back()->get_executor()));
    }
    // One thread per io_context, which is what lets a Client go without locks or a strand. The
    // captured reference stays valid because ios does not change from here on.
    for (auto& io : ios) threads.emplace_back([&io] { io->run(); });

    const auto start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    const bool timed = options.DurationSec > 0 || options.DeadlineUs > 0;
    if (timed) {
        totals.deadlineUs = options.DeadlineUs > 0
                                ? options.DeadlineUs
                                : NowUs() + static_cast<std::int64_t>(options.DurationSec * 1e6);
    }
    auto pastDeadline = [&] { return NowUs() >= totals.deadlineUs; };
    // An untimed run has a fixed number of players, such as 200 * 2 = 400 for 200 paired matches.
    // A timed run gets a bound it will not reach in practice, still small enough for int
    // arithmetic.
    const int total = timed ? 1 << 30 : options.Matches * perMatch;

    // Player ids differ from any earlier run's that may still be searching at the backend.
    const std::string run = engine::Guid::NewGuid().substr(0, 8);
    std::deque<Pending> searching;
    int started = 0, launched = 0, nextIo = 0;
    // The steady part of a timed run: from the moment all its matches play to its end.
    std::int64_t steadyFromUs = 0, steadyFromMessages = 0;
    double nextProgress = 5;
    int peakPlaying = 0;
    for (;;) {
        int finished;
        {
            std::lock_guard lock(totals.mutex);
            // Copied once per pass, so the decisions below all work with the same number even
            // while clients go on finishing.
            finished = totals.playersFinished;
        }
        bool stopStarting = timed ? pastDeadline() : started >= total;
        if (timed && stopStarting) break;
        if (!options.Quiet && elapsed() >= nextProgress) {
            nextProgress += 5;
            std::fprintf(stderr,
                         "loadgen: %.0f s: %d players started, %zu searching, %d playing, %d finished\n",
                         elapsed(), started, searching.size(), launched - finished, finished);
        }
        // An untimed run ends when every player has been started, no ticket is open and every
        // launched client has finished.
        if (stopStarting && searching.empty() && finished >= launched) break;
        const bool overdue =
            timed ? NowUs() > totals.deadlineUs + static_cast<std::int64_t>(options.TimeoutSec * 1e6)
                  : elapsed() > options.TimeoutSec;
        if (overdue) {
            totals.Error("run timed out with " + std::to_string(launched - finished) +
                         " players still playing");
            break;
        }
        // Keep Matches matches going: start tickets for the players that are missing.
        int running = launched - finished + static_cast<int>(searching.size());
        peakPlaying = std::max(peakPlaying, launched - finished);
        // Waits for 95 percent rather than all, since some players are always between two matches.
        // For 200 paired matches that is 400 * 95 / 100 = 380 players.
        if (timed && steadyFromUs == 0 && launched - finished >= options.Matches * perMatch * 95 / 100) {
            steadyFromUs = NowUs();
            steadyFromMessages = totals.liveMessages.load();
            // Published for the io threads, where Finish uses it to choose which turn latencies
            // count.
            totals.steadyFromUs = steadyFromUs;
        }
        // A batch of starts at a time, so completed tickets are seen (and joined) soon after they complete.
        int want = std::min({options.Matches * perMatch - running, total - started, 2000,
                             options.MaxLiveTickets - static_cast<int>(searching.size())});
        if (!stopStarting && want > 0) {
            std::vector<Pending> batch(static_cast<std::size_t>(want));
            // char instead of bool because the workers write neighbouring elements at once, and
            // vector<bool> packs those into shared bytes.
            std::vector<char> ok(batch.size(), 0);
            for (int i = 0; i < want; ++i) {
                Pending& p = batch[static_cast<std::size_t>(i)];
                p.index = started + i;
                p.uid = run + "-" + std::to_string(p.index);
                p.playerId = "Loadgen-" + p.uid;
                p.ticketId = engine::Guid::NewGuid();
            }
            ParallelFor(want, 16, options.Backend, [&](Matchmaker& m, int i) {
                const Pending& p = batch[static_cast<std::size_t>(i)];
                Json body = {{"ConfigurationName", configuration},
                             {"TicketId", p.ticketId},
                             {"Players",
                              {{{"PlayerId", p.playerId},
                                {"PlayerAttributes", {{"elo", {{"N", 0}}}, {"room", {{"N", 0}}}}}}}}};
                std::string why;
                if (m.Call("StartMatchmaking", body, &why)) {
                    ok[static_cast<std::size_t>(i)] = 1;
                } else {
                    totals.Error("start matchmaking: " + why);
                }
            });
            // Done after the workers have joined, since the deque has no lock.
            for (int i = 0; i < want; ++i) {
                if (ok[static_cast<std::size_t>(i)]) searching.push_back(batch[static_cast<std::size_t>(i)]);
            }
            // Refused tickets count too, which keeps the indexes, and so the player ids, unique
            // within the run.
            started += want;
        }
        // Describe the searching tickets, ten to a call, on several connections.
        std::vector<std::vector<Pending>> batches;
        while (!searching.empty()) {
            std::vector<Pending> batch;
            // For example, 25 tickets become calls of 10, 10 and 5.
            while (!searching.empty() && batch.size() < 10) {  // the service describes at most ten
                batch.push_back(searching.front());
                searching.pop_front();
            }
            batches.push_back(std::move(batch));
        }
        // Sized beforehand so each worker writes only its own slot and needs no lock.
        std::vector<std::optional<Json>> replies(batches.size());
        ParallelFor(static_cast<int>(batches.size()), 16, options.Backend, [&](Matchmaker& m, int b) {
            Json ids = Json::array();
            for (const auto& p : batches[static_cast<std::size_t>(b)]) ids.push_back(p.ticketId);
            std::string why;
            replies[static_cast<std::size_t>(b)] = m.Call("DescribeMatchmaking", {{"TicketIds", ids}}, &why);
            if (!replies[static_cast<std::size_t>(b)]) totals.Error("describe matchmaking: " + why);
        });
        std::deque<Pending> still;
        for (std::size_t b = 0; b < batches.size(); ++b) {
            auto& batch = batches[b];
            auto& reply = replies[b];
            if (!reply) continue;  // counted as an error; the tickets are given up
            // Tickets are looked up by id, so the order of the reply does not matter.
            std::map<std::string, Json> byId;
            if (reply->contains("TicketList") && (*reply)["TicketList"].is_array()) {
                for (const auto& t : (*reply)["TicketList"]) {
                    if (t.is_object()) byId[t.value("TicketId", "")] = t;
                }
            }
            for (auto& p : batch) {
                auto it = byId.find(p.ticketId);
                if (it == byId.end()) {
                    totals.Error("ticket vanished");
                    continue;
                }
                std::string status = it->second.value("Status", "");
                if (status == "COMPLETED") {
                    const Json& info = it->second["GameSessionConnectionInfo"];
                    std::string psess;
                    for (const auto& m : info.value("MatchedPlayerSessions", Json::array())) {
                        // The session lists the players of the match, so the player's own entry is
                        // found by the id the ticket was started with.
                        if (m.value("PlayerId", "") == p.playerId) psess = m.value("PlayerSessionId", "");
                    }
                    // Both players of a pair get the same key here, and sessionsDone uses it to
                    // see that both finished.
                    std::string session = info.value("GameSessionArn", info.value("IpAddress", ""));
                    ProtocolPlayer::Options o;
                    o.PlayerSessionId = psess;
                    o.PlayerId = p.uid;
                    o.TeamName = "Load " + std::to_string(p.index);
                    o.Level = random.Range(1, 30);
                    o.Elo = random.Range(0, 2000);
                    o.Deck = MakeDeck(random);
                    // Indexes 0, 3, 6 and so on play at random; the other two thirds take the
                    // first usable effect card.
                    o.Play = p.index % 3 == 0 ? ProtocolPlayer::Policy::Random
                                              : ProtocolPlayer::Policy::FirstEffect;
                    // Gives each player its own repeatable seed: with Seed 1, index 5 gets 7919 +
                    // 5 = 7924.
                    o.Seed = options.Seed * 7919u + static_cast<std::uint32_t>(p.index);
                    o.Rematches = options.Rematches;
                    o.ChatEvery = options.ChatEvery;
                    o.KeepTranscript = false;
                    if (options.ThinkMs > 0) {
                        // ThinkMs = 1000 gives 500 to 1500 ms.
                        o.ThinkMinMs = options.ThinkMs / 2;
                        o.ThinkMaxMs = options.ThinkMs * 3 / 2;
                    }
                    // Clients are dealt to the io threads in turn, which spreads the load evenly.
                    auto& io = *ios[nextIo++ % ios.size()];
                    auto client = std::make_shared<Client>(io, totals, std::move(o), session);
                    std::string ip = info.value("IpAddress", "127.0.0.1");
                    int port = info.value("Port", 0);
                    {
                        std::lock_guard lock(totals.mutex);
                        // A weak pointer, so this list does not keep finished clients and their
                        // buffers alive for the whole run.
                        totals.stoppers.push_back([weak = std::weak_ptr<Client>(client)] {
                            if (auto c = weak.lock()) c->Stop();
                        });
                    }
                    // The posted lambda keeps the client alive until Connect hands it on to the
                    // connect handler, and it starts the client on its own thread.
                    asio::post(io, [client, ip, port] { client->Connect(ip, port); });
                    ++launched;
                } else if (status == "FAILED" || status == "TIMED_OUT" || status == "CANCELLED") {
                    totals.Error("ticket " + status + ": " + it->second.value("StatusMessage", ""));
                } else {
                    still.push_back(p);
                }
            }
        }
        searching = std::move(still);
        // Open tickets are polled every 100 ms or so to spare the backend; with none open, the
        // shorter wait notices finished players sooner.
        std::this_thread::sleep_for(std::chrono::milliseconds(searching.empty() ? 20 : 100));
    }
    const double seconds = elapsed();
    // Taken before the shutdown below, so its time and messages stay out of the steady rate.
    // liveMessages is needed here because totals.messages grows only when a client finishes.
    const std::int64_t steadyToUs = NowUs(), steadyToMessages = totals.liveMessages.load();
    if (timed && !searching.empty()) {
        // Tickets still searching are withdrawn, so they pair with nobody after the run.
        std::vector<Pending> left(searching.begin(), searching.end());
        ParallelFor(static_cast<int>(left.size()), 16, options.Backend, [&](Matchmaker& m, int i) {
            std::string why;
            m.Call("StopMatchmaking", {{"TicketId", left[static_cast<std::size_t>(i)].ticketId}}, &why);
        });
    }
    if (timed) {
        // The end of a timed run: every client still playing stops where it is.
        std::vector<std::function<void()>> stoppers;
        // Set before any client is stopped, so a player whose opponent goes first is not reported
        // for finishing no game.
        totals.ending = true;
        {
            std::lock_guard lock(totals.mutex);
            // Taken out under the lock and called after it is released, so no outside code runs
            // while the mutex is held.
            stoppers.swap(totals.stoppers);
        }
        for (auto& stop : stoppers) stop();
    }
    // Without its guard, run() returns once its remaining handlers are done. The stops are posted
    // before this, and the joins must come before the report because clients write to totals, a
    // local of this function.
    for (auto& g : guards) g->reset();
    for (auto& t : threads) t.join();

    LoadReport report;
    std::lock_guard lock(totals.mutex);
    report.PlayersStarted = started;
    report.PeakPlayers = peakPlaying;
    report.PlayersCompleted = totals.playersCompleted;
    // A match counts when all its players finished cleanly: for a pair, a session with one clean
    // player adds nothing.
    for (const auto& [session, done] : totals.sessionsDone)
        report.MatchesCompleted += done >= perMatch ? 1 : 0;
    // Each player of a pair reports the same game, so 401 games seen make 200 matches.
    if (timed) report.MatchesCompleted = totals.gamesFinished / perMatch;  // rematches count as matches
    report.Messages = totals.messages;
    report.Seconds = seconds;
    report.MessagesPerSecond = seconds > 0 ? static_cast<double>(totals.messages) / seconds : 0;
    if (steadyFromUs > 0 && steadyToUs > steadyFromUs) {
        report.SteadySeconds = static_cast<double>(steadyToUs - steadyFromUs) / 1e6;
        report.SteadyMessagesPerSecond =
            static_cast<double>(steadyToMessages - steadyFromMessages) / report.SteadySeconds;
    }
    // Copied before Percentile reorders the vector, so the values are handed back in the order
    // they were gathered.
    if (options.KeepLatencies) report.TurnLatenciesUs = totals.latencies;
    report.TurnP50Ms = Percentile(totals.latencies, 0.50);
    report.TurnP99Ms = Percentile(totals.latencies, 0.99);
    report.Errors = totals.errors;
    report.FirstErrors = totals.firstErrors;
    // Only an untimed run promises a number of matches, so only there is a shortfall an error of
    // its own.
    if (!timed && report.MatchesCompleted < options.Matches) {
        ++report.Errors;
        report.FirstErrors.push_back("only " + std::to_string(report.MatchesCompleted) + " of " +
                                     std::to_string(options.Matches) + " matches completed");
    }
    return report;
}

}  // namespace loadgen
