// The game server under load, against the ceiling of a bare framed echo server.
//
// BM_GameServerLoad/N: the backend and the game server run as their own processes (release build in
// build/bin or this build's bin); N concurrent matches of two protocol-level players are kept going
// through the backend's matchmaking for 30 s (DIAMOND_BENCH_SECONDS). Reports messages per second (in
// and out, all players), p50/p99 turn latency (CS_Play to SC_PlayResult) and server memory per match.
// BM_EchoCeiling/N: the same number of connections (two per match) against diamond-bench-echo, each
// sending in a closed loop the messages of a recorded match, in their order and sizes; the echo
// comes back as the answer. The ratio game/echo is printed at the end.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "match/net/FrameCodec.h"
#include "server/loadgen/LoadRunner.h"

namespace fs = std::filesystem;
using asio::ip::tcp;

namespace {

double Seconds() {
    const char* env = std::getenv("DIAMOND_BENCH_SECONDS");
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

struct Services {
    Process backend, gameserver, echo;
    std::string dir;
    bool ok = false;

    Services() {
        rlimit limit{200000, 200000};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
            getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = limit.rlim_max;
            setrlimit(RLIMIT_NOFILE, &limit);
        }
        std::signal(SIGPIPE, SIG_IGN);
        dir = (fs::temp_directory_path() / ("diamond-bench-" + std::to_string(getpid()))).string();
        fs::create_directories(dir);
        // Nine innings and two rematches a pair: the matches, not the matchmaking, make the load.
        std::ofstream(dir + "/settings.json") << R"({"WriteReplays": false, "Innings": 9})";
        setenv("DIAMOND_SERVICE_TOKEN", "bench-service-token", 1);
        std::string bin = BinDir();
        ok = Spawn(backend, {bin + "/diamond-backend", "--port", "0", "--data-dir", dir + "/backend"}) &&
             Spawn(gameserver, {bin + "/diamond-gameserver", "--port", "0", "--backend",
                                "http://127.0.0.1:" + std::to_string(backend.port), "--data-dir", dir + "/gs",
                                "--settings", dir + "/settings.json"}) &&
             Spawn(echo, {std::string(DIAMOND_BENCH_DIR) + "/diamond-bench-echo", "--port", "0"});
        if (!ok) std::fprintf(stderr, "bench: the services did not start (binaries in %s)\n", bin.c_str());
    }
    ~Services() {
        gameserver.Stop();
        backend.Stop();
        echo.Stop();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Services& TheServices() {
    static Services services;
    return services;
}

std::map<int, double> gameRate, echoRate;

void BM_GameServerLoad(benchmark::State& state) {
    auto& s = TheServices();
    if (!s.ok) return state.SkipWithError("services did not start");
    const int matches = static_cast<int>(state.range(0));
    for (auto _ : state) {
        long idle = RssKb(s.gameserver.pid);
        std::atomic<bool> running{true};
        std::atomic<long> peak{idle};
        std::thread sampler([&] {
            while (running) {
                peak = std::max(peak.load(), RssKb(s.gameserver.pid));
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        });
        loadgen::LoadOptions options;
        options.Backend = "http://127.0.0.1:" + std::to_string(s.backend.port);
        options.Matches = matches;
        options.DurationSec = Seconds();
        options.Threads = LoadThreads();
        options.Rematches = 2;
        options.Quiet = true;
        auto report = loadgen::RunLoad(options);
        running = false;
        sampler.join();
        state.counters["msgs_per_s"] = report.MessagesPerSecond;
        state.counters["turn_p50_ms"] = report.TurnP50Ms;
        state.counters["turn_p99_ms"] = report.TurnP99Ms;
        state.counters["matches_done"] = report.MatchesCompleted;
        state.counters["peak_matches"] = report.PeakPlayers / 2.0;
        state.counters["errors"] = report.Errors;
        state.counters["server_kb_per_match"] =
            static_cast<double>(peak - idle) / std::max(1.0, report.PeakPlayers / 2.0);
        gameRate[matches] = report.MessagesPerSecond;
        if (report.Errors > 0) std::fprintf(stderr, "%s", report.Summary().c_str());
        // Let the last matches drain before the next run.
        std::this_thread::sleep_for(std::chrono::seconds(3));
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
             std::atomic<bool>& running, std::size_t offset)
        : socket_(io), payloads_(payloads), messages_(messages), running_(running), next_(offset) {}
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
    void SendNext() {
        if (!running_) return;
        frame_ = match::net::EncodeFrame(payloads_[next_++ % payloads_.size()]);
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
                    self->SendNext();
                }
                self->Read();
            });
    }
    tcp::socket socket_;
    const std::vector<std::string>& payloads_;
    std::atomic<long>& messages_;
    std::atomic<bool>& running_;
    std::size_t next_;
    std::string frame_;
    std::array<char, 16384> buffer_{};
    match::net::FrameReader reader_;
};

void BM_EchoCeiling(benchmark::State& state) {
    auto& s = TheServices();
    if (!s.ok) return state.SkipWithError("services did not start");
    const int connections = static_cast<int>(state.range(0)) * 2;
    std::vector<std::string> payloads;
    for (auto size : RecordedSizes()) payloads.emplace_back(size, 'x');
    for (auto _ : state) {
        std::atomic<long> messages{0};
        std::atomic<bool> running{true};
        std::vector<std::unique_ptr<asio::io_context>> ios;
        for (int i = 0; i < LoadThreads(); ++i) ios.push_back(std::make_unique<asio::io_context>());
        for (int c = 0; c < connections; ++c) {
            std::make_shared<EchoLoop>(*ios[c % ios.size()], payloads, messages, running,
                                       static_cast<std::size_t>(c) * 7)
                ->Start(s.echo.port);
        }
        std::vector<std::thread> threads;
        for (auto& io : ios)
            threads.emplace_back(
                [&io] { io->run_for(std::chrono::milliseconds(static_cast<long>(Seconds() * 1000))); });
        auto start = std::chrono::steady_clock::now();
        for (auto& t : threads) t.join();
        running = false;
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["msgs_per_s"] = static_cast<double>(messages) / seconds;
        echoRate[static_cast<int>(state.range(0))] = static_cast<double>(messages) / seconds;
    }
}

}  // namespace

BENCHMARK(BM_GameServerLoad)->Arg(1000)->Arg(10000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_EchoCeiling)->Arg(1000)->Arg(10000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (auto [matches, rate] : gameRate) {
        if (echoRate.count(matches) && echoRate[matches] > 0) {
            std::printf("matches %d: game %.0f msgs/s, echo %.0f msgs/s, ratio %.2f\n", matches, rate,
                        echoRate[matches], rate / echoRate[matches]);
        }
    }
    benchmark::Shutdown();
    return 0;
}
