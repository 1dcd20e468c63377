/*
 * Runs the backend's HTTP server: it opens the stores in the data folder, binds the routes,
 * listens, and moves tickets on in the background. The constructor wires tickets, game servers and
 * pairing together; Open adds the stores and routes, and Start begins with Open before it binds a
 * port and starts two threads, one listening and one ticking. Serve feeds request bytes through
 * the same routes without a socket. Stop ends the ticker before the listener and is final, while a
 * Start that fails to bind may be tried again.
 */
#include "server/backend/BackendServer.h"

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "platform/Random.h"
#include "server/backend/JsonFile.h"
#include "server/backend/Replies.h"

#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace backend {
namespace {

// The predicate takes unsigned char because isspace is undefined for negative values. The reverse
// search ends at the last non-space character, and base() turns that into the position just after
// it.
std::string Trim(std::string text) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// A token from the settings, else the one kept in the data folder, else a new one kept there.
bool TokenFromFolder(std::string& token, const std::filesystem::path& file, std::string* error) {
    if (!token.empty()) return true;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        if (auto text = engine::ReadWholeFile(file)) token = Trim(*text);
    }
    // A file holding only whitespace counts as missing and is replaced by a new token.
    if (!token.empty()) return true;
    token = platform::RandomHex(16);
    return engine::WriteFileAtomically(file.string(), token + "\n", error);
}

// A connection's bytes held in memory: requests read from a text, answers written to another.
class ByteStream : public httplib::Stream {
public:
    // Only a view is kept, so the request bytes must outlive the stream.
    explicit ByteStream(std::string_view in) : in_(in) {}

    bool AtEnd() const { return at_ == in_.size(); }
    const std::string& Written() const { return out_; }

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    // Hands out at most what is left: with 10 bytes in all and 7 read, a request for 8 copies 3.
    // At the end it returns 0, which the library takes as a closed connection.
    ssize_t read(char* ptr, size_t size) override {
        const std::size_t n = std::min(size, in_.size() - at_);
        std::memcpy(ptr, in_.data() + at_, n);
        at_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        out_.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 0;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 0;
    }
    // There is no descriptor behind this stream, so code that asks for one gets the invalid value.
    socket_t socket() const override { return INVALID_SOCKET; }

private:
    std::string_view in_;
    std::size_t at_ = 0;
    std::string out_;
};

}  // namespace

// The library's server, which also takes a connection's bytes handed to it directly.
class BackendServer::HttpServer : public httplib::Server {
public:
    // Each pass consumes one request, so requests placed back to back are answered in order into
    // one string. The loop ends when the bytes run out, when a request fails, or when the library
    // marks the connection closed, for example after "Connection: close"; bytes after that point
    // are not served.
    std::string Process(std::string_view requests) {
        ByteStream stream(requests);
        bool closed = false;
        while (!closed && !stream.AtEnd()) {
            if (!process_request(stream, false, closed, nullptr)) break;
        }
        return stream.Written();
    }
};

// The order follows the dependencies: the registry refers to the ticket store, and the pairing
// hook refers to the registry. registry_ stays the sole owner; the shared pointer given to the
// hook has a deleter that does nothing, so dropping the hook does not free the registry a second
// time.
BackendServer::BackendServer(BackendConfig config) : config_(std::move(config)) {
    tickets_ = std::make_unique<TicketStore>(config_.matchmaking, config_.now);
    registry_ = std::make_unique<GameServerRegistry>(*tickets_, config_.gameServers, config_.now);
    rules_ = std::make_shared<RulePairingHook>(
        std::shared_ptr<SessionCreator>(registry_.get(), [](SessionCreator*) {}), config_.pairing);
    tickets_->SetPairingHook(rules_);
}

// Destroying a std::thread that is still joinable ends the process, so the threads are joined here
// first.
BackendServer::~BackendServer() {
    Stop();
}

void BackendServer::SetPairingHook(std::shared_ptr<PairingHook> hook) {
    tickets_->SetPairingHook(std::move(hook));
}

std::string BackendServer::BaseUrl() const {
    return "http://" + config_.host + ":" + std::to_string(port_);
}

// Works on copies, leaving config_ as given. A token from the settings is used as it is and not
// written to the folder.
bool BackendServer::ResolveTokens() {
    std::filesystem::path dir(config_.dataDir);
    operatorToken_ = config_.operatorToken;
    serviceToken_ = config_.serviceToken;
    std::string error;
    if (!TokenFromFolder(operatorToken_, dir / "operator_token", &error) ||
        !TokenFromFolder(serviceToken_, dir / "service_token", &error)) {
        lastError_ = "cannot keep the service tokens: " + error;
        return false;
    }
    return true;
}

// http_ doubles as the mark of an open backend. It is set only after every store is ready, so a
// failed Open leaves it null and the next call does the work again.
bool BackendServer::Open() {
    if (http_) return true;
    lastError_.clear();
    if (stopped_) {
        lastError_ = "a stopped backend does not start again; make a new one";
        return false;
    }
    if (config_.dataDir.empty()) {
        lastError_ = "no data folder given";
        return false;
    }
    std::filesystem::path dir(config_.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dir / "savedgames", ec);
    if (ec) {
        lastError_ = "cannot create the data folder " + dir.string() + ": " + ec.message();
        return false;
    }
    if (!ResolveTokens()) return false;

    std::string warning;
    tree_ = std::make_unique<JsonTree>((dir / "database.json").string());
    // A database that fails to load stops the opening, while a warning with a successful load is
    // only logged. Accounts and leaderboards below are treated more mildly: their load errors are
    // logged and the server goes on.
    if (!tree_->Load(&warning)) {
        lastError_ = warning;
        return false;
    }
    if (!warning.empty()) engine::Log::Error("backend: " + warning);
    if (!config_.seedPath.empty()) {
        auto text = engine::ReadWholeFile(config_.seedPath);
        std::string why;
        // A file that cannot be read and one that does not parse both leave seed empty; text tells
        // them apart for the message.
        auto seed = text ? ParseJsonBody(*text, &why) : std::nullopt;
        if (!seed || !seed->is_object()) {
            lastError_ =
                "seed file " + config_.seedPath + (text ? " is not a JSON object" : " cannot be read");
            return false;
        }
        if (!tree_->Seed(*seed, config_.reseed, &why)) {
            lastError_ = "cannot store the seed: " + why;
            return false;
        }
    }
    accounts_ = std::make_unique<Accounts>((dir / "accounts.json").string());
    warning.clear();
    accounts_->Load(&warning);
    if (!warning.empty()) engine::Log::Error("backend: " + warning);
    savedGames_ = std::make_unique<SavedGames>((dir / "savedgames").string());
    leaderboards_ = std::make_unique<Leaderboards>((dir / "leaderboards.json").string());
    warning.clear();
    leaderboards_->Load(&warning);
    if (!warning.empty()) engine::Log::Error("backend: " + warning);

    http_ = std::make_unique<HttpServer>();
    Routes();
    return true;
}

std::string BackendServer::Serve(std::string_view requests) {
    return http_ ? http_->Process(requests) : std::string();
}

// A running server just returns its port, whatever port is asked for.
int BackendServer::Start(int port) {
    if (running_) return port_;
    if (!Open()) return -1;
    // The library keeps the callback after Start returns, so the descriptor lives in shared memory
    // rather than in a local variable. Start needs it to enlarge the queue and to close the socket
    // if no listener can be made.
    auto listening = std::make_shared<int>(-1);
    http_->set_socket_options([listening](socket_t sock) {
        // Setting a callback replaces the library's default one, so the defaults are applied by
        // hand.
        httplib::default_socket_options(sock);
        *listening = sock;
    });
    // With the default configuration -1 gives 7750, 0 lets the system choose, and 8000 is used as
    // it is.
    int wanted = port < 0 ? config_.port : port;
    int bound = -1;
    if (wanted == 0)
        bound = http_->bind_to_any_port(config_.host);
    else if (http_->bind_to_port(config_.host, wanted))
        bound = wanted;
    if (bound <= 0) {
        lastError_ = "cannot listen on " + config_.host + ":" + std::to_string(wanted);
        // Dropping the server makes the next Start open everything afresh instead of finding a
        // half-made one.
        http_.reset();
        return -1;
    }
    // The library listens with a queue of five: a burst of new connections (every service and load
    // client at once) overflows it, and the connections it drops fail their first request.
    if (*listening >= 0) ::listen(*listening, SOMAXCONN);
    port_ = bound;
    // A thread that cannot be made (a machine out of threads or memory) leaves the server stopped
    // with the reason. Marked running without its listener, the server would wait for ever, when
    // it stops, for a listener that never was.
    try {
        // Cleared before the thread exists: a listener that ended at once would otherwise have its
        // true overwritten, and Stop would loop for ever.
        listenerDone_ = false;
        listener_ = std::thread([this] {
            // An exception that escapes a thread function ends the whole process, so it is logged
            // here and the flag below is still set.
            try {
                http_->listen_after_bind();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("backend: the listener stopped: ") + e.what());
            }
            listenerDone_ = true;
        });
    } catch (const std::system_error& e) {
        listenerDone_ = true;
        lastError_ = std::string("cannot start the listener: ") + e.what();
        // The library leaves a socket that never listened open.
        if (*listening >= 0) ::close(*listening);
        http_.reset();
        return -1;
    }
    // Set before the ticker starts, because Stop does nothing unless this is true and the failure
    // path below depends on it.
    running_ = true;
    if (config_.tickInterval.count() > 0) {
        {
            std::lock_guard lock(tickMutex_);
            stopTicking_ = false;
        }
        try {
            ticker_ = std::thread([this] { TickLoop(); });
        } catch (const std::system_error& e) {
            // Unlike a failed bind, this goes through Stop, so the object cannot be started again.
            Stop();
            lastError_ = std::string("cannot start the ticket clock: ") + e.what();
            return -1;
        }
    }
    return port_;
}

void BackendServer::Stop() {
    // The exchange lets exactly one caller do the shutdown; another returns at once without
    // waiting for it. A backend that was opened but not started stays open.
    if (!running_.exchange(false)) return;
    stopped_ = true;
    {
        // Changed under the mutex so that the ticker cannot check the flag, miss the notification
        // and then sleep a full interval.
        std::lock_guard lock(tickMutex_);
        stopTicking_ = true;
    }
    tickWake_.notify_all();
    // The ticker uses the registry, so it has ended before the registry is shut down.
    if (ticker_.joinable()) ticker_.join();
    registry_->Shutdown();
    // The listener may not have begun to listen yet, and a stop before that is lost: repeat it
    // until the listener has ended.
    while (!listenerDone_) {
        http_->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (listener_.joinable()) listener_.join();
    // Released only after the listener thread is joined, since that thread runs inside this
    // object. From here on Serve returns an empty string.
    http_.reset();
}

// The mutex guards only the flag and is released during the work, so Stop does not wait for a tick
// just to set it. The interval counts from the end of the work: a 30 ms tick with a 100 ms
// interval repeats about every 130 ms.
void BackendServer::TickLoop() {
    std::unique_lock lock(tickMutex_);
    while (!stopTicking_) {
        lock.unlock();
        tickets_->Tick();
        registry_->Expire();
        lock.lock();
        tickWake_.wait_for(lock, config_.tickInterval, [this] { return stopTicking_; });
    }
}

void BackendServer::Routes() {
    auto& s = *http_;
    s.set_payload_max_length(config_.maxBodyBytes);
    s.set_read_timeout(10, 0);
    s.set_write_timeout(10, 0);
    s.set_keep_alive_timeout(2);
    s.set_keep_alive_max_count(100000);
    // Answers go out at once; a kept-alive caller would otherwise wait out its delayed acknowledgement.
    s.set_tcp_nodelay(true);
    // At least one thread, even when the setting is zero or negative, since a pool without threads
    // would answer nothing.
    const int threads = std::max(1, config_.httpThreads);
    // The library takes ownership of the pool this returns.
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    s.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
        ++requests_;
        // Unhandled lets the request go on to its route; this handler only counts.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            // A handler that already wrote its own error body keeps it; only bare statuses, such
            // as an unmatched path, get a text here.
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            const char* text = res.status == 404   ? "Not found"
                               : res.status == 413 ? "Request is too large"
                               : res.status == 405 ? "Method not allowed"
                                                   : "Request failed";
            ReplyError(res, res.status, text);
            return httplib::Server::HandlerResponse::Handled;
        }));
    s.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "unknown";
        try {
            // An exception_ptr can be read only by throwing it again. Something not derived from
            // std::exception keeps the text "unknown".
            if (ep) std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        // The path only: the query may hold a token.
        engine::Log::Error("backend: " + req.method + " " + req.path + " failed: " + what);
        ReplyError(res, 500, "Internal error");
    });

    // Turns a member function into the callable the library stores. It captures this, so the
    // routes must not outlive the backend.
    auto bind = [this](void (BackendServer::*handler)(const httplib::Request&, httplib::Response&)) {
        return [this, handler](const httplib::Request& req, httplib::Response& res) {
            (this->*handler)(req, res);
        };
    };
    s.Post("/", bind(&BackendServer::HandleMatchmaking));
    s.Post("/games/v1/accounts", bind(&BackendServer::HandleAccounts));
    s.Post("/games/v1/session", bind(&BackendServer::HandleSession));
    s.Delete("/games/v1/session", bind(&BackendServer::HandleSession));
    // The first group is the name and the optional second tells data from metadata, so one handler
    // serves both. [^/]+ holds a name to a single path segment.
    s.Get(R"(/games/v1/savedgames/([^/]+)(/data)?)", bind(&BackendServer::HandleSavedGame));
    s.Put(R"(/games/v1/savedgames/([^/]+))", bind(&BackendServer::HandleSavedGame));
    s.Get(R"(/games/v1/leaderboards/([^/]+)/scores(/me)?)", bind(&BackendServer::HandleLeaderboard));
    s.Post(R"(/games/v1/leaderboards/([^/]+)/scores)", bind(&BackendServer::HandleLeaderboard));
    s.Post("/internal/gameservers", bind(&BackendServer::HandleInternal));
    s.Delete(R"(/internal/gameservers/([^/]+))", bind(&BackendServer::HandleInternal));
    s.Get(R"(/internal/gameservers/([^/]+)/placements)", bind(&BackendServer::HandleInternal));
    s.Post(R"(/internal/placements/([^/]+))", bind(&BackendServer::HandleInternal));
    s.Post("/internal/sessions/validate", bind(&BackendServer::HandleInternal));
    // The group is the node's path without its suffix: "/ServerStatus.json" gives "/ServerStatus",
    // and "/.json" gives "/", the root. The library tries routes in the order they were added, so
    // a saved game named "a.json" still reaches its own handler above.
    s.Get(R"((/.*)\.json)", bind(&BackendServer::HandleDatabase));
    s.Put(R"((/.*)\.json)", bind(&BackendServer::HandleDatabase));
    s.Patch(R"((/.*)\.json)", bind(&BackendServer::HandleDatabase));
    s.Delete(R"((/.*)\.json)", bind(&BackendServer::HandleDatabase));
}

}  // namespace backend
