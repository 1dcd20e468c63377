/*
 * Links this game server to the backend over HTTP using one poller thread and a pool of workers.
 * The poller registers the server, fetches placements, records which player session leads to which
 * game and shard, creates the session and queues the answer. Workers take jobs from the shared
 * queue, both placement answers and login checks, each over its own client. Start must succeed
 * before either kind of thread exists, and Stop ends them before unregistering. mutex_ guards the
 * session maps and changes of the server id, while queueMutex_ guards only the queue, so a slow
 * request holds up neither.
 */
#include "server/gameserver/BackendLink.h"

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "server/gameserver/GameServer.h"

namespace gameserver {

using Json = nlohmann::json;

namespace {

// Splits "http://host:port[/]" into what httplib's client takes.
std::unique_ptr<httplib::Client> MakeClient(const std::string& base, int timeoutSec) {
    // The base goes in whole; the client itself takes scheme, host and port from it.
    auto client = std::make_unique<httplib::Client>(base);
    client->set_connection_timeout(5, 0);
    // Only the read timeout varies by caller: 2 seconds for the goodbye in Stop, 10 for ordinary
    // calls and 30 for the poll, which must outlast the two seconds the backend may hold it open.
    client->set_read_timeout(timeoutSec, 0);
    client->set_write_timeout(5, 0);
    // Kept alive: the backend answers without delay, and a new connection per call costs more than the call.
    client->set_keep_alive(true);
    // Sends small requests at once instead of letting TCP hold them back to merge with later data.
    client->set_tcp_nodelay(true);
    return client;
}

// Names are matched exactly. An unknown one gives nullopt, which PollLoop turns into a FAILED
// answer.
std::optional<MatchType> TypeOfConfiguration(const std::string& name) {
    if (name == "korrinball-se-normal") return MatchType::NORMAL;
    if (name == "korrinball-se-normal-bot") return MatchType::BOT;
    if (name == "korrinball-se-normal-tutorial-bot") return MatchType::TUTORIAL_BOT;
    if (name == "korrinball-se-normal-friend") return MatchType::FRIEND;
    return std::nullopt;
}

}  // namespace

// Only the first line of a file counts, with trailing spaces and carriage returns cut. A file that
// is missing or has a blank first line falls through to the next candidate, and an empty result
// means no source had a token.
std::string FindServiceToken(const std::string& path, const std::string& dataDir) {
    if (const char* env = std::getenv("DIAMOND_SERVICE_TOKEN"); env && *env) return env;
    std::vector<std::filesystem::path> candidates;
    if (!path.empty()) candidates.emplace_back(path);
    if (!dataDir.empty()) {
        candidates.push_back(std::filesystem::path(dataDir) / "service_token");
        // With a dataDir of "srv/data" this gives "srv/backend/service_token".
        candidates.push_back(std::filesystem::path(dataDir).parent_path() / "backend" / "service_token");
    }
    for (const auto& candidate : candidates) {
        std::ifstream in(candidate);
        std::string token;
        if (in && std::getline(in, token)) {
            while (!token.empty() && (token.back() == '\r' || token.back() == ' ')) token.pop_back();
            if (!token.empty()) return token;
        }
    }
    return "";
}

// At least one worker is kept, since with none the queued answers and login checks would never
// run. Trailing slashes are cut from the base because every request path starts with its own.
BackendLink::BackendLink(std::string baseUrl, std::string serviceToken, int validateWorkers)
    : base_(std::move(baseUrl)), token_(std::move(serviceToken)), workerCount_(std::max(1, validateWorkers)) {
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
}

BackendLink::~BackendLink() {
    Stop();
}

// Also called by PollLoop when the backend no longer knows the id, so it may replace an id already
// in use. On failure the old id stays as it was.
bool BackendLink::RegisterNow(std::string* error) {
    auto client = MakeClient(base_, 10);
    Json body = {{"IpAddress", host_}, {"Port", hostPort_}};
    auto res = client->Post("/internal/gameservers", {{"Authorization", "Bearer " + token_}}, body.dump(),
                            "application/json");
    if (!res || res->status != 200) {
        if (error) {
            *error = "backend registration failed: " +
                     (res ? "HTTP " + std::to_string(res->status) : httplib::to_string(res.error()));
        }
        return false;
    }
    // With exceptions turned off, bad JSON gives a discarded value that fails the is_object test
    // below instead of throwing.
    Json reply = Json::parse(res->body, nullptr, false);
    if (!reply.is_object() || !reply.contains("GameServerId") || !reply["GameServerId"].is_string()) {
        if (error) *error = "backend registration gave no GameServerId";
        return false;
    }
    // Login checks read the id from other threads while the poller may be registering anew.
    std::lock_guard lock(mutex_);
    serverId_ = reply["GameServerId"].get<std::string>();
    return true;
}

bool BackendLink::Start(GameServer& server, const std::string& host, int port, std::string* error) {
    server_ = &server;
    host_ = host;
    hostPort_ = port;
    // Registration comes first because the poll URL contains the id it yields. If it fails, no
    // thread has been started and Stop has nothing to join.
    if (!RegisterNow(error)) return false;
    engine::Log::Info("gameserver: registered with the backend at " + base_);
    for (int i = 0; i < workerCount_; ++i) workers_.emplace_back([this] { Work(); });
    poller_ = std::thread([this] { PollLoop(); });
    return true;
}

void BackendLink::Stop() {
    // The first caller does the work and later ones return at once, so an explicit Stop followed
    // by the destructor is fine.
    if (stopping_.exchange(true)) return;
    queueWake_.notify_all();
    for (auto& w : workers_) {
        if (w.joinable()) w.join();
    }
    // May wait for a poll in flight to return. Once the poller is joined nothing else registers,
    // so the id read below is the last one.
    if (poller_.joinable()) poller_.join();
    if (!serverId_.empty()) {
        // A short timeout, so an unresponsive backend does not hold up the shutdown.
        auto client = MakeClient(base_, 2);
        client->Delete("/internal/gameservers/" + serverId_, {{"Authorization", "Bearer " + token_}});
    }
}

void BackendLink::PollLoop() {
    auto client = MakeClient(base_, 30);
    const httplib::Headers auth = {{"Authorization", "Bearer " + token_}};
    int failures = 0;
    while (!stopping_) {
        // Short waits so a stop is not held up for long.
        auto res = client->Get("/internal/gameservers/" + serverId_ + "/placements?waitSeconds=2", auth);
        if (stopping_) break;
        if (!res) {
            // Logs failures 1, 11, 21 and so on, so an outage does not flood the log. Only a 200
            // resets the count.
            if (++failures % 10 == 1) engine::Log::Warning("gameserver: backend unreachable; retrying");
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            continue;
        }
        // The backend does not know this id, so take a new one and poll with it. Sessions placed
        // earlier keep their old id in placedOn_.
        if (res->status == 404) {
            std::string error;
            if (!RegisterNow(&error)) {
                engine::Log::Warning("gameserver: " + error);
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
            continue;
        }
        if (res->status != 200) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            continue;
        }
        failures = 0;
        Json reply = Json::parse(res->body, nullptr, false);
        if (!reply.is_object() || !reply.contains("Placements") || !reply["Placements"].is_array()) continue;
        for (const auto& p : reply["Placements"]) {
            if (!p.is_object()) continue;
            std::string placementId = p.value("PlacementId", "");
            std::string gameSessionId = p.value("GameSessionId", "");
            std::string configuration = p.value("ConfigurationName", "");
            auto type = TypeOfConfiguration(configuration);
            std::vector<std::pair<std::string, std::string>> players;  // player id, session id
            if (p.contains("Players") && p["Players"].is_array()) {
                for (const auto& pl : p["Players"]) {
                    if (pl.is_object())
                        players.emplace_back(pl.value("PlayerId", ""), pl.value("PlayerSessionId", ""));
                }
            }
            // Two humans for NORMAL and FRIEND, one for the bot types. A BOT placement listing two
            // players, or a NORMAL one listing one, is refused.
            bool humansOk =
                type && !players.empty() &&
                players.size() == ((*type == MatchType::NORMAL || *type == MatchType::FRIEND) ? 2u : 1u);
            std::string status = humansOk && !gameSessionId.empty() ? "ACTIVE" : "FAILED";
            if (status == "ACTIVE") {
                int shard = server_->NextShard();
                std::vector<std::string> humans;
                {
                    // The bindings go in before the session is created and before ACTIVE is
                    // queued, so a player sent here on the strength of that answer can already be
                    // looked up. The lock is dropped before calling into the server.
                    std::lock_guard lock(mutex_);
                    for (const auto& [player, session] : players) {
                        bindings_[session] = Binding{gameSessionId, player, shard};
                        byGame_[gameSessionId].push_back(session);
                        placedOn_[gameSessionId] =
                            serverId_;  // checked later under the id it was placed with
                        humans.push_back(player);
                    }
                }
                // Gets the same shard that was written to the bindings, so login routing and the
                // session agree.
                server_->CreateSession(gameSessionId, *type, humans, &shard);
                // Counts accepted placements only; refused ones are left out of PlacementsHandled.
                ++placements_;
            } else {
                engine::Log::Warning("gameserver: refused a placement of configuration " + configuration);
            }
            // Answered from the workers, so a burst of placements is not answered one after another.
            Json answer = {{"GameServerId", serverId_}, {"Status", status}};
            // The body is built here on the poller, so the job carries the id as it was now even
            // if a new registration follows.
            Enqueue([this, placementId, body = answer.dump()](httplib::Client& c) {
                c.Post("/internal/placements/" + placementId, {{"Authorization", "Bearer " + token_}}, body,
                       "application/json");
            });
        }
    }
}

void BackendLink::Work() {
    auto client = MakeClient(base_, 10);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(queueMutex_);
            // Stopping alone does not end a worker: it returns only when the queue is empty too,
            // so jobs already accepted still run during Stop.
            queueWake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            // Moved out so that the job runs without the lock and other workers can go on taking
            // jobs.
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job(*client);
    }
}

// Makes no sessions and ignores its arguments: bindings are created only by PollLoop, from the
// backend's placements.
std::string BackendLink::Issue(const std::string&, const std::string&, int) {
    return "";
}

std::optional<SessionAuthority::Binding> BackendLink::Peek(const std::string& playerSessionId) const {
    std::lock_guard lock(mutex_);
    auto it = bindings_.find(playerSessionId);
    if (it == bindings_.end()) return std::nullopt;
    return it->second;
}

// Blocks the calling thread for the whole request and opens a client just for it. ClaimAsync does
// the same check on a worker.
std::optional<SessionAuthority::Binding> BackendLink::Claim(const std::string& playerSessionId,
                                                            const std::string& playerId) {
    auto client = MakeClient(base_, 10);
    return ClaimWith(*client, playerSessionId, playerId);
}

std::optional<SessionAuthority::Binding> BackendLink::ClaimWith(httplib::Client& client,
                                                                const std::string& playerSessionId,
                                                                const std::string& playerId) {
    auto local = Peek(playerSessionId);
    // An unknown session or a player who does not match is turned away here, without a request to
    // the backend.
    if (!local || !PlayerMatches(local->PlayerId, playerId)) return std::nullopt;
    std::string placedOn;
    {
        std::lock_guard lock(mutex_);
        auto it = placedOn_.find(local->GameSessionId);
        // After a new registration serverId_ differs from the id this game was placed with, so the
        // recorded one is preferred. The current id serves only when there is no record.
        placedOn = it != placedOn_.end() ? it->second : serverId_;
    }
    Json body = {{"GameServerId", placedOn},
                 {"PlayerSessionId", playerSessionId},
                 {"GameSessionId", local->GameSessionId}};
    auto res = client.Post("/internal/sessions/validate", {{"Authorization", "Bearer " + token_}},
                           body.dump(), "application/json");
    if (!res) {
        engine::Log::Warning("gameserver: backend did not answer a session check");
        return std::nullopt;
    }
    if (res->status != 200) return std::nullopt;
    Json reply = Json::parse(res->body, nullptr, false);
    // A 200 is not enough: the reply must name the same game session as the local binding.
    if (!reply.is_object() || reply.value("GameSessionId", "") != local->GameSessionId) return std::nullopt;
    return local;
}

bool BackendLink::Enqueue(Job job) {
    {
        std::lock_guard lock(queueMutex_);
        // Checked under the queue lock. False means the job was dropped and will never run, so the
        // caller must deal with it.
        if (stopping_) return false;
        queue_.push_back(std::move(job));
    }
    queueWake_.notify_one();
    return true;
}

void BackendLink::ClaimAsync(const std::string& playerSessionId, const std::string& playerId,
                             ClaimDone done) {
    // Shared because a refused Enqueue destroys the job along with its captures, and the callback
    // is still needed then. It runs on a worker thread normally, but on the caller's thread with
    // nullopt when the link is stopping.
    auto shared = std::make_shared<ClaimDone>(std::move(done));
    if (!Enqueue([this, playerSessionId, playerId, shared](httplib::Client& client) {
            (*shared)(ClaimWith(client, playerSessionId, playerId));
        })) {
        (*shared)(std::nullopt);
    }
}

// byGame_ lists the sessions of the game, so its bindings go without a search through all of them.
// An unknown or already revoked game is ignored.
void BackendLink::Revoke(const std::string& gameSessionId) {
    std::lock_guard lock(mutex_);
    auto it = byGame_.find(gameSessionId);
    if (it == byGame_.end()) return;
    for (const auto& id : it->second) bindings_.erase(id);
    byGame_.erase(it);
    placedOn_.erase(gameSessionId);
}

}  // namespace gameserver
