// The game server under load, against the ceiling of a bare framed echo server.
//
// BM_GameServerLoad/N/T: the backend and the game server run as their own processes (release build in
// build/bin or this build's bin), as deployed (replays written); N concurrent matches of two
// protocol-level players are kept going through the backend's matchmaking (DIAMOND_BENCH_SECONDS; by
// default 30 s without think time, else longer than a whole match). T is the players' think time in ms
// before each turn ready (0: they answer at once, so the run finds the most the server takes, on nine
// innings and two rematches a pair; else they think before each turn ready, as long as a client shows
// a play, and the matches play the game's three innings to their end). Reports messages per second (in
// and out, all players, while all N matches play, after the ramp-up through matchmaking), p50/p99 turn
// latency (CS_Play to SC_PlayResult), the servers' peak memory above idle per match playing, the same
// 12 s after the players left, and the replays written.
// BM_EchoCeiling/N/T: the same number of connections (two per match) against diamond-bench-echo, each
// sending the messages of a recorded match in their order and sizes, one at a time, with the same
// think time before every second one (a player thinks once a turn and sends two messages); the echo
// comes back as the answer, for 30 s (DIAMOND_BENCH_ECHO_SECONDS). The ratio game/echo is printed at
// the end.
//
// A process holds at most RLIMIT_NOFILE descriptors. When the connections of a run do not fit in one,
// the run is split into lanes: that many game servers (or echo servers) behind the one backend, and
// as many client processes, each with its share of the matches; their figures are added up.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "match/net/FrameCodec.h"
#include "server/loadgen/LoadRunner.h"

namespace fs = std::filesystem;
using asio::ip::tcp;

namespace {

// How long a run keeps its matches going. Paced runs last longer than a whole match (three innings
// take about 90 s at a 0.5 s think time and 300 s at 2 s), so their memory covers every moment of a
// match, from the match start to the replay's last turn, and matches ending and starting.
double Seconds(int thinkMs) {
    if (const char* env = std::getenv("DIAMOND_BENCH_SECONDS")) return std::atof(env);
    return thinkMs <= 0 ? 30.0 : thinkMs <= 500 ? 120.0 : 360.0;
}

// The echo's rate settles within seconds at any pacing.
double EchoSeconds() {
    const char* env = std::getenv("DIAMOND_BENCH_ECHO_SECONDS");
    return env ? std::atof(env) : 30.0;
}

int LoadThreads() {
    const char* env = std::getenv("DIAMOND_BENCH_THREADS");
    return env ? std::max(1, std::atoi(env)) : 6;
}

std::string BinDir() {
    // Prefer the release build's services.
    for (std::string dir : {std::string(DIAMOND_SOURCE_DIR) + "/build/bin", std::string(DIAMOND_BIN_DIR)}) {
        if (fs::exists(dir + "/diamond-gameserver") && fs::exists(dir + "/diamond-backend")) return dir;
    }
    return DIAMOND_BIN_DIR;
}

// Raises the soft descriptor limit to the hard one and says how many connections one process may hold.
int ConnectionsPerProcess() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    long usable = static_cast<long>(std::min<rlim_t>(limit.rlim_cur, 1 << 20)) - 1000;
    return static_cast<int>(std::max(1000L, usable));
}

int Lanes(int matches) {
    int per = ConnectionsPerProcess();
    return std::max(1, (2 * matches + per - 1) / per);
}

struct Process {
    pid_t pid = -1;
    int port = 0;
    ~Process() { Stop(); }
    void Stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
            pid = -1;
        }
    }
};

// Starts a service and waits for its "listening on HOST:PORT" line.
bool Spawn(Process& p, std::vector<std::string> args) {
    int out[2];
    if (pipe(out) != 0) return false;
    p.pid = fork();
    if (p.pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    auto colon = line.rfind(':');
    if (line.rfind("listening on", 0) != 0 || colon == std::string::npos) return false;
    p.port = std::atoi(line.c_str() + colon + 1);
    return p.port > 0;
}

long RssKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (in >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            in >> kb;
            return kb;
        }
        std::getline(in, key);
    }
    return 0;
}

// A scratch folder for one run, removed after it.
struct Scratch {
    std::string dir;
    Scratch() {
        static int runs = 0;
        dir = (fs::temp_directory_path() /
               ("diamond-bench-" + std::to_string(getpid()) + "-" + std::to_string(runs++)))
                  .string();
        fs::create_directories(dir);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// What one client process hands back.
struct LaneResult {
    std::int64_t messages = 0;
    double seconds = 0;
    std::int64_t matches = 0;
    std::int64_t peakPlayers = 0;
    std::int64_t errors = 0;
    double steadyRate = 0;  // messages per second while all matches played
    std::vector<std::int64_t> latenciesUs;
};

void WriteResult(const std::string& path, const LaneResult& r) {
    std::ofstream out(path, std::ios::binary);
    std::int64_t count = static_cast<std::int64_t>(r.latenciesUs.size());
    out.write(reinterpret_cast<const char*>(&r.messages), sizeof r.messages);
    out.write(reinterpret_cast<const char*>(&r.seconds), sizeof r.seconds);
    out.write(reinterpret_cast<const char*>(&r.matches), sizeof r.matches);
    out.write(reinterpret_cast<const char*>(&r.peakPlayers), sizeof r.peakPlayers);
    out.write(reinterpret_cast<const char*>(&r.errors), sizeof r.errors);
    out.write(reinterpret_cast<const char*>(&r.steadyRate), sizeof r.steadyRate);
    out.write(reinterpret_cast<const char*>(&count), sizeof count);
    out.write(reinterpret_cast<const char*>(r.latenciesUs.data()),
              static_cast<std::streamsize>(count * sizeof(std::int64_t)));
}

bool ReadResult(const std::string& path, LaneResult& r) {
    std::ifstream in(path, std::ios::binary);
    std::int64_t count = 0;
    in.read(reinterpret_cast<char*>(&r.messages), sizeof r.messages);
    in.read(reinterpret_cast<char*>(&r.seconds), sizeof r.seconds);
    in.read(reinterpret_cast<char*>(&r.matches), sizeof r.matches);
    in.read(reinterpret_cast<char*>(&r.peakPlayers), sizeof r.peakPlayers);
    in.read(reinterpret_cast<char*>(&r.errors), sizeof r.errors);
    in.read(reinterpret_cast<char*>(&r.steadyRate), sizeof r.steadyRate);
    in.read(reinterpret_cast<char*>(&count), sizeof count);
    if (!in || count < 0) return false;
    r.latenciesUs.resize(static_cast<std::size_t>(count));
    in.read(reinterpret_cast<char*>(r.latenciesUs.data()),
            static_cast<std::streamsize>(count * sizeof(std::int64_t)));
    return static_cast<bool>(in);
}

// Runs `work(lane)` in one child process per lane, each writing its result to `dir`/lane-N; calls
// `tick` every 200 ms while they run; adds the results up.
template <class Work, class Tick>
LaneResult RunLanes(int lanes, const std::string& dir, Work work, Tick tick) {
    std::vector<pid_t> children;
    for (int lane = 0; lane < lanes; ++lane) {
        pid_t pid = fork();
        if (pid == 0) {
            WriteResult(dir + "/lane-" + std::to_string(lane), work(lane));
            _exit(0);
        }
        children.push_back(pid);
    }
    std::size_t running = children.size();
    while (running > 0) {
        tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        int status = 0;
        while (running > 0 && waitpid(-1, &status, WNOHANG) > 0) --running;
    }
    LaneResult total;
    for (int lane = 0; lane < lanes; ++lane) {
        LaneResult r;
        if (!ReadResult(dir + "/lane-" + std::to_string(lane), r)) {
            ++total.errors;
            continue;
        }
        total.messages += r.messages;
        total.seconds = std::max(total.seconds, r.seconds);
        total.matches += r.matches;
        total.peakPlayers += r.peakPlayers;
        total.errors += r.errors;
        total.steadyRate += r.steadyRate;
        total.latenciesUs.insert(total.latenciesUs.end(), r.latenciesUs.begin(), r.latenciesUs.end());
    }
    return total;
}

double PercentileMs(std::vector<std::int64_t>& values, double p) {
    if (values.empty()) return 0;
    std::size_t k = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return static_cast<double>(values[k]) / 1000.0;
}

// Counts and removes the finished replay documents of the runs' game servers, and empties the
// recordings of the matches still playing once they pass 64 KB, so a long run of 10,000 matches (some
// 6 GB of recordings at any moment) does not fill a shared disk. The servers append to their files
// as before; only what lies on the disk is less.
long TakeReplays(const std::string& dir, int lanes) {
    long taken = 0;
    for (int i = 0; i < lanes; ++i) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir + "/gs" + std::to_string(i) + "/replays", ec)) {
            std::error_code e;
            if (entry.path().extension() == ".json") {
                if (fs::remove(entry.path(), e)) ++taken;
            } else if (entry.path().extension() == ".part" && entry.file_size(e) > 65536) {
                fs::resize_file(entry.path(), 0, e);
            }
        }
    }
    return taken;
}

using RunKey = std::pair<int, int>;  // matches, think ms
std::map<RunKey, double> gameRate, echoRate;

void BM_GameServerLoad(benchmark::State& state) {
    const int matches = static_cast<int>(state.range(0));
    const int think = static_cast<int>(state.range(1));
    const int lanes = Lanes(matches);
    for (auto _ : state) {
        Scratch scratch;
        const std::string& dir = scratch.dir;
        // The server as it is deployed, replays included. Without think time, nine innings and two
        // rematches a pair, so the matches, not the matchmaking, make the load; paced matches play the
        // game's three innings to their end.
        std::ofstream(dir + "/settings.json") << (think <= 0 ? R"({"Innings": 9})" : R"({})");
        setenv("DIAMOND_SERVICE_TOKEN", "bench-service-token", 1);
        std::signal(SIGPIPE, SIG_IGN);
        const std::string bin = BinDir();
        Process backend;
        std::vector<Process> servers(static_cast<std::size_t>(lanes));
        bool ok = Spawn(backend, {bin + "/diamond-backend", "--port", "0", "--data-dir", dir + "/backend"});
        for (int i = 0; ok && i < lanes; ++i) {
            ok = Spawn(servers[static_cast<std::size_t>(i)],
                       {bin + "/diamond-gameserver", "--port", "0", "--backend",
                        "http://127.0.0.1:" + std::to_string(backend.port), "--data-dir",
                        dir + "/gs" + std::to_string(i), "--settings", dir + "/settings.json"});
        }
        if (!ok) return state.SkipWithError(("the services did not start (binaries in " + bin + ")").c_str());
        auto serverKb = [&] {
            long kb = 0;
            for (auto& s : servers) kb += RssKb(s.pid);
            return kb;
        };
        const long idle = serverKb();
        long peak = idle;
        long replays = 0;
        int ticks = 0;
        const int share = matches / lanes;
        // The lanes stop together, so no lane counts its players' opponents in another as lost.
        const std::int64_t deadlineUs = std::chrono::duration_cast<std::chrono::microseconds>(
                                            std::chrono::steady_clock::now().time_since_epoch())
                                            .count() +
                                        static_cast<std::int64_t>(Seconds(think) * 1e6);
        auto result = RunLanes(
            lanes, dir,
            [&](int lane) {
                loadgen::LoadOptions options;
                options.Backend = "http://127.0.0.1:" + std::to_string(backend.port);
                options.Matches = share;
                options.DeadlineUs = deadlineUs;
                options.Threads = LoadThreads();
                options.Rematches = think <= 0 ? 2 : 0;
                options.Quiet = true;
                options.ThinkMs = think;
                options.KeepLatencies = true;
                options.Seed = static_cast<std::uint32_t>(lane + 1);
                auto report = loadgen::RunLoad(options);
                if (report.Errors > 0) std::fprintf(stderr, "%s", report.Summary().c_str());
                LaneResult r;
                r.messages = report.Messages;
                r.seconds = report.Seconds;
                r.matches = report.MatchesCompleted;
                r.peakPlayers = report.PeakPlayers;
                r.errors = report.Errors;
                r.steadyRate = report.SteadyMessagesPerSecond;
                r.latenciesUs = std::move(report.TurnLatenciesUs);
                return r;
            },
            [&] {
                peak = std::max(peak, serverKb());
                if (++ticks % 5 == 0) replays += TakeReplays(dir, lanes);  // once a second
            });
        // Once every player has gone, the server gives back what the matches held.
        std::this_thread::sleep_for(std::chrono::seconds(12));
        const long after = serverKb();
        replays += TakeReplays(dir, lanes);
        const double whole = result.seconds > 0 ? static_cast<double>(result.messages) / result.seconds : 0;
        const double rate = result.steadyRate > 0 ? result.steadyRate : whole;
        state.counters["lanes"] = lanes;
        state.counters["msgs_per_s"] = rate;
        state.counters["run_msgs_per_s"] = whole;
        state.counters["turn_p50_ms"] = PercentileMs(result.latenciesUs, 0.50);
        state.counters["turn_p99_ms"] = PercentileMs(result.latenciesUs, 0.99);
        state.counters["matches_done"] = static_cast<double>(result.matches);
        state.counters["peak_matches"] = static_cast<double>(result.peakPlayers) / 2.0;
        state.counters["errors"] = static_cast<double>(result.errors);
        const double playing = std::max(1.0, static_cast<double>(result.peakPlayers) / 2.0);
        state.counters["server_kb_per_match"] = static_cast<double>(peak - idle) / playing;
        state.counters["server_kb_after_per_match"] = static_cast<double>(after - idle) / playing;
        state.counters["replays"] = static_cast<double>(replays);
        gameRate[{matches, think}] = rate;
    }
}

// The payload sizes of one recorded match, server and client messages in their order.
std::vector<std::size_t> RecordedSizes() {
    std::ifstream in(std::string(DIAMOND_SOURCE_DIR) + "/server/gameserver/tests/golden/bot_match_seed7.txt");
    std::vector<std::size_t> sizes;
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("\"MsgType\":3048") != std::string::npos) continue;  // once per match
        sizes.push_back(line.size());
        sizes.push_back(line.find("\"MsgType\":3049") != std::string::npos ? 700 : 30);  // the answer
    }
    if (sizes.empty()) sizes = {30, 2900, 700, 2200};
    return sizes;
}

class EchoLoop : public std::enable_shared_from_this<EchoLoop> {
public:
    EchoLoop(asio::io_context& io, const std::vector<std::string>& payloads, std::atomic<long>& messages,
             std::atomic<bool>& running, std::size_t offset, int think, std::vector<std::int64_t>& latencies)
        : socket_(io),
          timer_(io),
          payloads_(payloads),
          messages_(messages),
          running_(running),
          next_(offset),
          think_(think),
          latencies_(latencies),
          random_(static_cast<unsigned>(offset)) {}
    void Start(int port) {
        socket_.async_connect(
            tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)),
            [self = shared_from_this()](const asio::error_code& ec) {
                if (ec) return;
                asio::error_code e;
                self->socket_.set_option(tcp::no_delay(true), e);
                self->SendNext();
                self->Read();
            });
    }

private:
    // A player sends two messages a turn (turn ready, play) and thinks once: so does the loop.
    void SendNext() {
        if (!running_) return;
        if (think_ <= 0 || ++sent_ % 2 == 1) return SendNow();
        std::uniform_int_distribution<int> ms(think_ / 2, think_ * 3 / 2);
        timer_.expires_after(std::chrono::milliseconds(ms(random_)));
        timer_.async_wait([self = shared_from_this()](const asio::error_code& ec) {
            if (!ec) self->SendNow();
        });
    }
    void SendNow() {
        if (!running_) return;
        frame_ = match::net::EncodeFrame(payloads_[next_++ % payloads_.size()]);
        sentAt_ = std::chrono::steady_clock::now();
        asio::async_write(socket_, asio::buffer(frame_),
                          [self = shared_from_this()](const asio::error_code&, std::size_t) {});
    }
    void Read() {
        socket_.async_read_some(
            asio::buffer(buffer_), [self = shared_from_this()](const asio::error_code& ec, std::size_t n) {
                if (ec || !self->running_) return;
                self->reader_.Append(self->buffer_.data(), n);
                std::string payload;
                while (self->reader_.Next(payload) == match::net::FrameReader::Status::Frame) {
                    self->messages_ += 2;
                    self->latencies_.push_back(std::chrono::duration_cast<std::chrono::microseconds>(
                                                   std::chrono::steady_clock::now() - self->sentAt_)
                                                   .count());
                    self->SendNext();
                }
                self->Read();
            });
    }
    tcp::socket socket_;
    asio::steady_timer timer_;
    const std::vector<std::string>& payloads_;
    std::atomic<long>& messages_;
    std::atomic<bool>& running_;
    std::size_t next_;
    std::size_t sent_ = 0;
    int think_;
    std::vector<std::int64_t>& latencies_;  // of this loop's io thread
    std::minstd_rand random_;
    std::chrono::steady_clock::time_point sentAt_;
    std::string frame_;
    std::array<char, 16384> buffer_{};
    match::net::FrameReader reader_;
};

void BM_EchoCeiling(benchmark::State& state) {
    const int matches = static_cast<int>(state.range(0));
    const int think = static_cast<int>(state.range(1));
    const int lanes = Lanes(matches);
    std::vector<std::string> payloads;
    for (auto size : RecordedSizes()) payloads.emplace_back(size, 'x');
    for (auto _ : state) {
        Scratch scratch;
        std::vector<Process> echoes(static_cast<std::size_t>(lanes));
        for (auto& echo : echoes) {
            if (!Spawn(echo, {std::string(DIAMOND_BENCH_DIR) + "/diamond-bench-echo", "--port", "0"}))
                return state.SkipWithError("the echo server did not start");
        }
        const int connections = 2 * (matches / lanes);
        auto result = RunLanes(
            lanes, scratch.dir,
            [&](int lane) {
                std::atomic<long> messages{0};
                std::atomic<bool> running{true};
                const int threads = LoadThreads();
                std::vector<std::unique_ptr<asio::io_context>> ios;
                std::vector<std::vector<std::int64_t>> latencies(static_cast<std::size_t>(threads));
                for (int i = 0; i < threads; ++i) ios.push_back(std::make_unique<asio::io_context>());
                for (int c = 0; c < connections; ++c) {
                    std::size_t t = static_cast<std::size_t>(c) % ios.size();
                    std::make_shared<EchoLoop>(*ios[t], payloads, messages, running,
                                               static_cast<std::size_t>(c) * 7, think, latencies[t])
                        ->Start(echoes[static_cast<std::size_t>(lane)].port);
                }
                std::vector<std::thread> pool;
                for (auto& io : ios)
                    pool.emplace_back([&io] {
                        io->run_for(std::chrono::milliseconds(static_cast<long>(EchoSeconds() * 1000)));
                    });
                auto start = std::chrono::steady_clock::now();
                for (auto& t : pool) t.join();
                running = false;
                LaneResult r;
                r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                r.messages = messages;
                for (auto& l : latencies) r.latenciesUs.insert(r.latenciesUs.end(), l.begin(), l.end());
                return r;
            },
            [] {});
        const double rate = result.seconds > 0 ? static_cast<double>(result.messages) / result.seconds : 0;
        state.counters["lanes"] = lanes;
        state.counters["msgs_per_s"] = rate;
        state.counters["echo_p50_ms"] = PercentileMs(result.latenciesUs, 0.50);
        state.counters["echo_p99_ms"] = PercentileMs(result.latenciesUs, 0.99);
        echoRate[{matches, think}] = rate;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Throughput (no think time), then the paced runs that give the turn latency a player sees; each
    // game run is followed by its echo run, so both meet the machine in the same state.
    for (int think : {0, 500, 2000}) {
        for (int matches : {1000, 10000}) {
            for (auto [name, fn] : {std::pair{"BM_GameServerLoad", &BM_GameServerLoad},
                                    std::pair{"BM_EchoCeiling", &BM_EchoCeiling}}) {
                benchmark::RegisterBenchmark(name, fn)
                    ->Args({matches, think})
                    ->Iterations(1)
                    ->UseRealTime()
                    ->Unit(benchmark::kSecond);
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (auto [key, rate] : gameRate) {
        if (echoRate.count(key) && echoRate[key] > 0) {
            std::printf("matches %d, think %d ms: game %.0f msgs/s, echo %.0f msgs/s, ratio %.2f\n",
                        key.first, key.second, rate, echoRate[key], rate / echoRate[key]);
        }
    }
    benchmark::Shutdown();
    return 0;
}
