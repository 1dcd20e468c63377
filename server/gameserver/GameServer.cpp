/*
 * Runs the network side of the server: it accepts TCP connections, cuts their bytes into messages
 * and hands those to the ServerCore of one shard. A connection starts on a shard picked in turn,
 * waits there for a login, and is then attached to that shard's core or carried to the shard its
 * session is bound to. From then on its reads, writes and timers run on that shard's single
 * thread, so its state needs no lock. Other threads reach a running core by posting to its
 * io_context. Stopping keeps an order: trimmer, acceptor, cores, threads, then the shards
 * themselves.
 */
#include "server/gameserver/GameServer.h"

#include <malloc.h>

#include <asio.hpp>
#include <chrono>
#include <deque>
#include <future>
#include <map>
#include <random>

#include "engine/Log.h"
#include "match/net/NetMessages.h"

namespace gameserver {

using asio::ip::tcp;
using namespace match::net;

namespace {

// Timed calls on one io_context. Only its own thread schedules and cancels; Post is thread-safe.
class AsioScheduler : public Scheduler {
public:
    explicit AsioScheduler(asio::io_context& io) : io_(io), start_(std::chrono::steady_clock::now()) {}

    // The timer lives in the map until it fires or is cancelled. Ids only count up, so an old id
    // finds nothing rather than a newer timer. A negative delay counts as zero.
    TimerId After(std::int64_t delayMs, std::function<void()> action) override {
        TimerId id = next_++;
        auto timer = std::make_shared<asio::steady_timer>(
            io_, std::chrono::milliseconds(std::max<std::int64_t>(0, delayMs)));
        timers_[id] = timer;
        timer->async_wait([this, id, action = std::move(action)](const asio::error_code& ec) {
            // A timer may expire and have its handler queued just before Cancel is called. Then ec
            // is still clear, and only the missing map entry shows that the call was cancelled.
            auto it = timers_.find(id);
            if (ec || it == timers_.end()) return;
            timers_.erase(it);
            action();
        });
        return id;
    }
    void Cancel(TimerId id) override {
        auto it = timers_.find(id);
        if (it == timers_.end()) return;
        it->second->cancel();
        timers_.erase(it);
    }
    // Counts from the construction of this scheduler, so values from two shards have different
    // origins and must not be compared.
    std::int64_t NowMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                     start_)
            .count();
    }
    void Post(std::function<void()> action) override { asio::post(io_, std::move(action)); }
    void Clear() {
        for (auto& [id, timer] : timers_) timer->cancel();
        timers_.clear();
    }

private:
    asio::io_context& io_;
    std::chrono::steady_clock::time_point start_;
    TimerId next_ = 1;
    std::map<TimerId, std::shared_ptr<asio::steady_timer>> timers_;
};

}  // namespace

// Members are destroyed in reverse order, so the core and the timers go before the io_context they
// use. The work guard keeps run() from returning while the shard is idle. Once the thread runs,
// core is used and reset on that thread, and a null core means the shard is stopping.
struct GameServer::Shard {
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    AsioScheduler scheduler{io};
    std::unique_ptr<ServerCore> core;
    std::thread thread;
    int index = 0;
    std::atomic<std::size_t> matches{0};
    std::atomic<std::size_t> peers{0};
    // Every connection of the shard reads into this one buffer once its socket has bytes: only a frame
    // cut in two stays with its connection, so thousands of idle players hold no read buffers.
    std::array<char, 16384> readBuffer{};
};

namespace {

// One socket. Before its login it belongs to no core; the login frame decides the shard, and the
// socket moves there when it was accepted elsewhere.
class Connection : public Peer, public std::enable_shared_from_this<Connection> {
public:
    Connection(GameServer::Shard& shard, std::vector<GameServer::Shard*>& all, SessionAuthority& authority,
               const ServerSettings& settings, tcp::socket socket)
        : shard_(&shard),
          all_(all),
          authority_(authority),
          settings_(settings),
          socket_(std::move(socket)),
          loginTimer_(shard.io) {}

    // A fresh connection comes without arguments and starts its login clock. One that arrives from
    // another shard brings its login as firstPayload, attaches at once and handles the frames in
    // pending before it reads the socket, which keeps the messages in order.
    void Start(std::string pending = {}, std::string firstPayload = {}) {
        asio::error_code ec;
        socket_.set_option(tcp::no_delay(true), ec);
        socket_.non_blocking(true, ec);  // reads and first writes take what the socket has room for now
        if (!firstPayload.empty()) {
            Attach(firstPayload);
        } else {
            loginTimer_.expires_after(std::chrono::milliseconds(settings_.LoginTimeoutMs));
            loginTimer_.async_wait([self = shared_from_this()](const asio::error_code& e) {
                if (!e && !self->attached_) {
                    engine::Log::Warning("gameserver: closing a connection that did not log in");
                    self->CloseNow();
                }
            });
        }
        if (!pending.empty()) {
            reader_.Append(pending);
            if (!Drain()) return;
        }
        Read();
    }

    void Send(const std::string& payload) override {
        if (closing_ || closed_) return;
        if (!IsValidPayloadLength(payload.size())) {
            engine::Log::Error("gameserver: message too big: " + std::to_string(payload.size()) +
                               ". Limit: " + std::to_string(kMaxMessageSize));
            return;
        }
        // Earlier bytes still wait, so this frame queues behind them; written directly it could
        // land in the middle of another frame.
        if (writing_ || !outgoing_.empty()) {
            AppendFrame(outgoing_, payload);
            return;
        }
        // Nearly every message fits the socket's room at once, and then nothing is kept for it. What does
        // not fit (or an error) goes the asynchronous way, whose completion reports any failure.
        const auto header = FrameHeader(payload.size());
        const std::array<asio::const_buffer, 2> frame{asio::buffer(header), asio::buffer(payload)};
        asio::error_code ec;
        std::size_t sent = socket_.write_some(frame, ec);
        if (ec) sent = 0;
        if (sent == header.size() + payload.size()) return;
        // A partial write leaves its tail here. If the header and 30 bytes of a 100-byte payload
        // went out, the header is skipped and the payload is kept from offset 30, which is 70
        // bytes. If the header itself was cut, its rest goes first and the whole payload follows.
        if (sent < header.size()) outgoing_.append(header.data() + sent, header.size() - sent);
        outgoing_.append(payload, sent > header.size() ? sent - header.size() : 0);
        Write();
    }

    // Queued messages still go out: while bytes wait the socket stays open, and Write closes it
    // once the queue is empty. Send and Drain take nothing more from here on.
    void Close() override {
        closing_ = true;
        if (!writing_ && outgoing_.empty()) CloseNow();
    }

private:
    // Waits for readiness without a buffer, then reads at most 16384 bytes. Anything left makes
    // the next wait complete soon, so other connections of the shard get a turn in between. The
    // handler's shared pointer keeps the connection alive while it waits.
    void Read() {
        if (closed_ || moving_) return;
        socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this()](const asio::error_code& ec) {
            if (self->moving_) return;
            if (ec) return self->Lost();
            asio::error_code e;
            auto& buffer = self->shard_->readBuffer;
            const std::size_t n = self->socket_.read_some(asio::buffer(buffer), e);
            if (e == asio::error::would_block || e == asio::error::try_again) return self->Read();
            if (e) return self->Lost();
            self->reader_.Append(buffer.data(), n);
            if (self->Drain()) self->Read();
        });
    }

    // Hands every complete payload on; false when the connection ended or moved.
    bool Drain() {
        std::string payload;
        for (;;) {
            // Checked before each frame, because handling the previous one may have closed the
            // connection.
            if (closed_ || closing_ || moving_) return false;
            auto status = reader_.Next(payload);
            if (status == FrameReader::Status::NeedMore) return true;
            if (status == FrameReader::Status::BadHeader) {
                engine::Log::Warning("gameserver: closing peer " + std::to_string(id_) +
                                     ": possible header attack with a header of: " +
                                     std::to_string(reader_.BadHeaderLength()) + " bytes.");
                Lost();
                return false;
            }
            if (attached_) {
                if (!shard_->core) return false;  // the server is stopping
                shard_->core->OnPayload(id_, payload);
            } else if (!Route(payload)) {
                return false;
            }
        }
    }

    // Before the login: pings are answered by nothing and other messages refused; a login goes to its
    // match's shard. False when the connection moved away.
    bool Route(const std::string& payload) {
        DecodedPayload decoded;
        std::string error;
        if (!DecodeHeader(payload, decoded, &error)) {
            engine::Log::Warning("gameserver: dropped a message before login: " + error);
            return true;
        }
        if (decoded.type == NetMsgType::CS_Ping) return true;
        if (decoded.type != NetMsgType::CS_Login) {
            engine::Log::Warning(std::string("gameserver: refused ") + NetMsgTypeName(decoded.type) +
                                 " before login");
            return true;
        }
        CSLogin login;
        // A login that cannot be decoded, has no binding, or names a shard outside the list stays
        // here and is handed to this shard's core. With 4 shards, an index of 4 or -1 falls back
        // this way.
        int target = shard_->index;
        if (DecodeAs(decoded, login, nullptr)) {
            if (auto binding = authority_.Peek(login.PlayerSessionID)) target = binding->Shard;
        }
        if (target < 0 || target >= static_cast<int>(all_.size())) target = shard_->index;
        if (target == shard_->index) {
            Attach(payload);
            return true;
        }
        MoveTo(*all_[target], payload);
        return false;
    }

    // The core has to know the peer before it gets the login, since payloads are handed over by id
    // alone.
    void Attach(const std::string& loginPayload) {
        attached_ = true;
        loginTimer_.cancel();
        if (!shard_->core) return CloseNow();
        id_ = shard_->core->AddPeer(shared_from_this());
        shard_->core->OnPayload(id_, loginPayload);
    }

    // An asio socket is tied to its io_context, so the raw descriptor is released here and wrapped
    // by a new Connection on the target's thread. Complete frames that came right behind the login
    // are framed again into pending and travel along. The protocol is asked before the release,
    // while this socket still holds the descriptor.
    void MoveTo(GameServer::Shard& target, const std::string& loginPayload) {
        moving_ = true;
        loginTimer_.cancel();
        asio::error_code ec;
        auto protocol = socket_.local_endpoint(ec).protocol();
        int fd = socket_.release(ec);
        if (ec) {
            engine::Log::Error("gameserver: cannot hand a connection to its shard: " + ec.message());
            return;
        }
        std::string pending;
        std::string rest;
        while (reader_.Next(rest) == FrameReader::Status::Frame) AppendFrame(pending, rest);
        auto* all = &all_;
        auto& authority = authority_;
        auto& settings = settings_;
        asio::post(target.io, [&target, all, &authority, &settings, protocol, fd, pending, loginPayload] {
            tcp::socket socket(target.io);
            asio::error_code e;
            socket.assign(protocol, fd, e);
            if (e) {
                ::close(fd);
                return;
            }
            auto moved = std::make_shared<Connection>(target, *all, authority, settings, std::move(socket));
            moved->Start(pending, loginPayload);
        });
    }

    // Sends one batch and is called again by its completion until outgoing_ is empty. The swap
    // gives the running write a buffer that Send does not touch; frames sent meanwhile gather in
    // outgoing_ and leave together as the next batch.
    void Write() {
        if (outgoing_.empty()) {
            if (closing_) CloseNow();
            return;
        }
        writing_ = true;
        sending_.swap(outgoing_);
        outgoing_.clear();
        asio::async_write(socket_, asio::buffer(sending_),
                          [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
                              self->writing_ = false;
                              // Waits for the socket are rare: their buffers are not kept.
                              std::string().swap(self->sending_);
                              if (ec) return self->Lost();
                              self->Write();
                          });
    }

    // Tells the core about an end it did not ask for, at most once thanks to closed_. The socket
    // is closed first, so whatever the core then sends to this peer is dropped by Send.
    void Lost() {
        if (closed_) return;
        CloseNow();
        if (attached_ && shard_->core) shard_->core->OnClosed(id_);
    }

    void CloseNow() {
        if (closed_) return;
        closed_ = true;
        asio::error_code ec;
        socket_.shutdown(tcp::socket::shutdown_both, ec);
        socket_.close(ec);
        loginTimer_.cancel();
    }

    GameServer::Shard* shard_;
    std::vector<GameServer::Shard*>& all_;
    SessionAuthority& authority_;
    const ServerSettings& settings_;
    tcp::socket socket_;
    asio::steady_timer loginTimer_;
    FrameReader reader_;
    std::string outgoing_;  // what waits for the socket's room
    std::string sending_;   // what an asynchronous write is taking
    PeerId id_ = 0;
    bool attached_ = false;
    bool writing_ = false;
    bool closing_ = false;
    bool closed_ = false;
    bool moving_ = false;
};

}  // namespace

struct GameServer::Acceptor {
    explicit Acceptor(asio::io_context& io) : acceptor(io) {}
    tcp::acceptor acceptor;
    std::vector<Shard*> shards;
};

GameServer::GameServer(ServerSettings settings, const CardTable& cards, const EffectTable& effects,
                       SessionAuthority& authority)
    : settings_(std::move(settings)), cards_(cards), effects_(effects), authority_(authority) {
    if (settings_.Seed == 0) settings_.Seed = std::random_device{}();
    seeds_ = settings_.Seed;
}

GameServer::~GameServer() {
    Stop();
}

bool GameServer::Start(std::string* error) {
    if (running_) return true;
    if (!settings_.DataDir.empty() && settings_.WriteReplays)
        replays_ = std::make_unique<ReplayWriter>(settings_.DataDir);
    int count =
        settings_.Shards > 0 ? settings_.Shards : static_cast<int>(std::thread::hardware_concurrency());
    count = std::max(1, count);
    for (int i = 0; i < count; ++i) {
        auto shard = std::make_unique<Shard>();
        shard->index = i;
        shard->core = std::make_unique<ServerCore>(settings_, cards_, effects_, authority_, shard->scheduler,
                                                   replays_.get(), i);
        shard->core->OnMatchDropped = [this] { matchesDropped_.fetch_add(1, std::memory_order_relaxed); };
        shards_.push_back(std::move(shard));
    }
    acceptor_ = std::make_unique<Acceptor>(shards_[0]->io);
    for (auto& s : shards_) acceptor_->shards.push_back(s.get());
    asio::error_code ec;
    auto address = asio::ip::make_address(settings_.Host, ec);
    if (ec) {
        if (error) *error = "bad host address " + settings_.Host;
        return false;
    }
    tcp::endpoint endpoint(address, static_cast<unsigned short>(settings_.Port));
    acceptor_->acceptor.open(endpoint.protocol(), ec);
    if (!ec) acceptor_->acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor_->acceptor.bind(endpoint, ec);
    if (!ec) acceptor_->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        if (error)
            *error = "cannot listen on " + settings_.Host + ":" + std::to_string(settings_.Port) + ": " +
                     ec.message();
        return false;
    }
    port_ = acceptor_->acceptor.local_endpoint().port();
    Accept();
    for (auto& shard : shards_) {
        Shard* s = shard.get();
        s->thread = std::thread([s] {
            // An exception from a handler leaves run() but does not stop the io_context, so the
            // loop logs it and carries on with the remaining handlers. A plain return means that
            // Stop has ended the shard.
            for (;;) {
                try {
                    s->io.run();
                    return;
                } catch (const std::exception& e) {
                    engine::Log::Error(std::string("gameserver: shard error: ") + e.what());
                }
            }
        });
    }
    trimStop_ = false;
    trimmer_ = std::thread([this] { TrimLoop(); });
    running_ = true;
    return true;
}

void GameServer::TrimLoop() {
    // While matches come and go the allocator reuses what ended ones freed; only a crowd that shrank
    // leaves pages worth handing back (and a trim holds each arena for a moment).
    std::int64_t high = 0;
    std::unique_lock lock(trimMutex_);
    while (!trimWake_.wait_for(lock, std::chrono::seconds(5), [this] { return trimStop_; })) {
        const std::int64_t live = static_cast<std::int64_t>(matchesCreated_.load(std::memory_order_relaxed) -
                                                            matchesDropped_.load(std::memory_order_relaxed));
        high = std::max(high, live);
        // Trims once the live count falls below three quarters of the highest seen since the last
        // trim. From a high of 100, 75 matches give 300 >= 300 and nothing happens; 74 give 296,
        // so it trims and 74 becomes the new high.
        if (live * 4 >= high * 3) continue;
        malloc_trim(0);
        high = live;
    }
}

// One accept is pending at a time and its completion starts the next, until closing the acceptor
// aborts it. The handler runs on shard 0, which owns the acceptor, while the new socket already
// belongs to its target: with 4 shards, connections in a row go to 0, 1, 2, 3, 0.
void GameServer::Accept() {
    Shard& target = *shards_[nextAccept_++ % shards_.size()];
    acceptor_->acceptor.async_accept(
        target.io, [this, &target](const asio::error_code& ec, tcp::socket socket) {
            if (ec == asio::error::operation_aborted) return;
            if (!ec) {
                // The connection starts on its own shard's thread.
                asio::post(target.io, [this, &target, socket = std::move(socket)]() mutable {
                    auto c = std::make_shared<Connection>(target, acceptor_->shards, authority_, settings_,
                                                          std::move(socket));
                    c->Start();
                });
            }
            Accept();
        });
}

// Must not be called from a shard's thread, which would then wait for a task only it can run. A
// second call does nothing, so the destructor may follow an explicit Stop.
void GameServer::Stop() {
    if (!running_) return;
    running_ = false;
    {
        std::lock_guard lock(trimMutex_);
        trimStop_ = true;
    }
    trimWake_.notify_all();
    if (trimmer_.joinable()) trimmer_.join();
    // The acceptor is used on shard 0's thread, so it is closed there, queued ahead of that
    // shard's own teardown.
    asio::post(shards_[0]->io, [this] {
        asio::error_code ec;
        acceptor_->acceptor.close(ec);
    });
    // Each shard drops its matches and timers on its own thread, then stops.
    for (auto& shard : shards_) {
        Shard* s = shard.get();
        std::promise<void> done;
        auto f = done.get_future();
        asio::post(s->io, [s, &done] {
            s->core.reset();
            s->scheduler.Clear();
            done.set_value();
        });
        f.wait();
        s->work.reset();
        s->io.stop();
    }
    for (auto& shard : shards_) {
        if (shard->thread.joinable()) shard->thread.join();
    }
    // The acceptor uses shard 0's io_context and has to go before the shards. The joins above make
    // sure no handler still reads its shard list.
    acceptor_.reset();
    shards_.clear();
}

// Each call uses up a turn, so a caller that binds sessions first passes the result on to
// CreateSession through shardOut. Needs a started server: an empty shards_ would mean a division
// by zero.
int GameServer::NextShard() {
    return static_cast<int>(nextShard_++ % shards_.size());
}

std::vector<GameServer::PlayerSession> GameServer::CreateSession(const std::string& gameSessionId,
                                                                 MatchType type,
                                                                 const std::vector<std::string>& humans,
                                                                 int* shardOut) {
    // A value of 0 or more in *shardOut is a choice already made and must be below ShardCount(). A
    // negative one asks for the next shard, and the answer is written back.
    int index = shardOut && *shardOut >= 0 ? *shardOut : NextShard();
    if (shardOut) *shardOut = index;
    Shard& shard = *shards_[index];
    MatchConfig config;
    config.GameSessionId = gameSessionId;
    config.Type = type;
    config.HumanPlayerIds = humans;
    // fetch_add returns the old value: from a seed of 100 the matches get 100, 8019, 15938.
    config.Seed = seeds_.fetch_add(7919);
    std::vector<PlayerSession> sessions;
    // Issued before the match exists on its shard; a login posted later reaches the shard after it.
    if (!authority_.IsRemote()) {
        for (const auto& p : humans) sessions.push_back({p, authority_.Issue(gameSessionId, p, index)});
    }
    matchesCreated_.fetch_add(1, std::memory_order_relaxed);
    asio::post(shard.io, [&shard, config] {
        if (shard.core) shard.core->CreateMatch(config);
    });
    return sessions;
}

// Asks one shard after another on its own thread and waits for each answer, so a shard's thread
// must not call it. After Stop there are no shards left and the result is 0.
std::size_t GameServer::MatchCount() {
    std::size_t total = 0;
    for (auto& s : shards_) {
        std::promise<std::size_t> p;
        auto f = p.get_future();
        Shard* shard = s.get();
        asio::post(shard->io, [shard, &p] { p.set_value(shard->core ? shard->core->MatchCount() : 0); });
        total += f.get();
    }
    return total;
}

std::size_t GameServer::PeerCount() {
    std::size_t total = 0;
    for (auto& s : shards_) {
        std::promise<std::size_t> p;
        auto f = p.get_future();
        Shard* shard = s.get();
        asio::post(shard->io, [shard, &p] { p.set_value(shard->core ? shard->core->PeerCount() : 0); });
        total += f.get();
    }
    return total;
}

}  // namespace gameserver
