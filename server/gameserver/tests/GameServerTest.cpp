/*
 * Runs real servers on loopback ports and talks to them over TCP, from single malformed frames up
 * to whole matches paired by a backend. SocketClient sends raw bytes or frames and reads payloads
 * with a time limit; FastSettings keeps matches and waits short. Each test starts its server on a
 * free port, asks it for the number and stops it at the end. The log level is shared by the
 * process, so each test raises it and puts it back.
 */
#include <gtest/gtest.h>

#include <asio.hpp>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "Harness.h"
#include "engine/Log.h"
#include "server/backend/BackendServer.h"
#include "server/gameserver/BackendLink.h"
#include "server/gameserver/GameServer.h"
#include "server/loadgen/LoadRunner.h"

using namespace gameserver;
using namespace match::net;
using asio::ip::tcp;

namespace {

// A blocking client for one connection, with a time limit on every read.
class SocketClient {
public:
    explicit SocketClient(int port) : socket_(io_) {
        socket_.connect(
            tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
        socket_.set_option(tcp::no_delay(true));
    }
    // Sends bytes without a frame header, so that a test can write a broken one itself.
    void SendRaw(const std::string& bytes) { asio::write(socket_, asio::buffer(bytes)); }
    void Send(const std::string& payload) { SendRaw(EncodeFrame(payload)); }

    // The next payload that is not a ping, or nullopt when the connection closed or nothing came in time.
    std::optional<std::string> Next(std::chrono::milliseconds limit = std::chrono::milliseconds(5000),
                                    bool skipPings = true) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        std::string payload;
        for (;;) {
            // Buffered frames are handed out before closed or the deadline is looked at, so a
            // reply that arrived together with the end of the connection is not lost.
            while (reader_.Next(payload) == FrameReader::Status::Frame) {
                DecodedPayload d;
                // A payload whose header cannot be decoded is returned like any other, for the
                // test to judge.
                if (skipPings && DecodeHeader(payload, d, nullptr) && d.type == NetMsgType::SC_Ping) {
                    ++pings;
                    continue;
                }
                return payload;
            }
            if (closed || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
            // A blocking read could wait past the deadline, so the socket is polled every 2 ms
            // instead.
            socket_.non_blocking(true);
            char buffer[8192];
            asio::error_code ec;
            std::size_t n = socket_.read_some(asio::buffer(buffer), ec);
            if (ec == asio::error::would_block) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            if (ec) {
                // Any read error counts as closed, the normal end of the stream included. The loop
                // goes round once more to hand out what is still buffered.
                closed = true;
                continue;
            }
            reader_.Append(buffer, n);
        }
    }
    // Waits for the server to end the connection.
    bool ClosedWithin(std::chrono::milliseconds limit) {
        // Each payload that arrives starts the limit afresh, while pings are skipped inside Next
        // and do not. The result is false when the limit passes with the connection still open.
        while (Next(limit)) {
        }
        return closed;
    }

    int pings = 0;
    bool closed = false;

private:
    asio::io_context io_;
    tcp::socket socket_;
    FrameReader reader_;
};

// A ping interval of 100 ms makes the core tick every 10 ms, so a test sees a ping quickly. Port 0
// lets the system pick a free port.
ServerSettings FastSettings() {
    ServerSettings s;
    s.Innings = 1;
    s.Port = 0;
    s.Shards = 2;
    s.PingIntervalMs = 100;
    s.BotPlayDelayMinMs = 1;
    s.BotPlayDelayMaxMs = 5;
    s.WriteReplays = false;
    return s;
}

// The deck has to be a valid one: it is checked before the session id, and a refused deck would
// give the same failed reply as a bad id.
std::string LoginPayload(const std::string& psess, const std::string& player) {
    CSLogin login;
    login.PlayerSessionID = psess;
    login.PlayerID = player;
    login.TacticCardDeck = gameserver::testing::TestDeck();
    return EncodeMessage(login);
}

}  // namespace

// The frame and message rules, one connection at a time.
TEST(GameServer, FrameAndMessageEdgeCases) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    LocalSessionAuthority authority;
    GameServer server(FastSettings(), PackagedCardTable(), BuiltinEffectTable(), authority);
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;

    struct Case {
        const char* name;
        std::function<void(SocketClient&)> run;
    } cases[] = {
        {"a payload of exactly 16384 bytes is accepted",
         [&](SocketClient& c) {
             // Spaces after the JSON keep it a valid ping, so only its size is being tested. A
             // ping gets no reply; the login that follows on the same connection shows that it was
             // accepted.
             std::string big = PingPayload(NetMsgType::CS_Ping);
             big.resize(16384, ' ');
             c.Send(big);
             auto ids = server.CreateSession("gsess-big", MatchType::BOT, {"p"});
             c.Send(LoginPayload(ids[0].PlayerSessionId, "p"));
             auto reply = c.Next();
             ASSERT_TRUE(reply);
             EXPECT_EQ(*reply, R"({"MsgType":3047,"IsSuccess":true})");
         }},
        {"a header of 16385 ends the connection",
         [&](SocketClient& c) {
             // The length is big-endian: 0x40 * 256 + 0x01 = 16385, one more than the largest
             // accepted payload.
             std::string header = {0, 0, 0x40, 0x01};
             c.SendRaw(header + std::string(16385, ' '));
             EXPECT_TRUE(c.ClosedWithin(std::chrono::milliseconds(3000)));
         }},
        {"a header of 0 ends the connection",
         [&](SocketClient& c) {
             // Built by count, because a string literal would end at its first zero byte.
             c.SendRaw(std::string(4, '\0'));
             EXPECT_TRUE(c.ClosedWithin(std::chrono::milliseconds(3000)));
         }},
        {"unknown MsgType and invalid JSON are dropped, the next message still handled",
         [&](SocketClient& c) {
             // None of these three may be answered: the first payload to come back must be the
             // login result.
             c.Send(R"({"MsgType":4242})");
             c.Send("{this is not json");
             c.Send(R"({"MsgType":3050})");  // a server id from a client
             auto ids = server.CreateSession("gsess-garbage", MatchType::BOT, {"p"});
             c.Send(LoginPayload(ids[0].PlayerSessionId, "p"));
             auto reply = c.Next();
             ASSERT_TRUE(reply);
             EXPECT_EQ(*reply, R"({"MsgType":3047,"IsSuccess":true})");
         }},
        {"the server pings with exactly the bare type",
         [&](SocketClient& c) {
             auto ids = server.CreateSession("gsess-ping", MatchType::BOT, {"p"});
             c.Send(LoginPayload(ids[0].PlayerSessionId, "p"));
             ASSERT_TRUE(c.Next());
             // Pings are let through here, after the call above has skipped them to reach the
             // login result.
             auto ping = c.Next(std::chrono::milliseconds(2000), false);
             ASSERT_TRUE(ping);
             EXPECT_EQ(*ping, R"({"MsgType":3058})");
         }},
        {"a forged session id is refused and the connection closed",
         [&](SocketClient& c) {
             // This id was never issued, so the login fails at the Peek. The reply is queued
             // before the close and must still arrive.
             c.Send(LoginPayload("psess-forged", "p"));
             auto reply = c.Next();
             ASSERT_TRUE(reply);
             EXPECT_EQ(*reply, R"({"MsgType":3047,"IsSuccess":false})");
             EXPECT_TRUE(c.ClosedWithin(std::chrono::milliseconds(3000)));
         }},
    };
    // Each case gets a new connection, since some end theirs. The server is shared, so the cases
    // use different game session ids.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SocketClient client(server.Port());
        c.run(client);
    }
    server.Stop();
    engine::Log::SetEchoLevel(engine::LogLevel::Info);
}

// Two matches over sockets on different shards: one player breaks its connection with a bad frame, the
// other match plays to its end untouched.
TEST(GameServer, MatchesStayIsolatedOverSockets) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    LocalSessionAuthority authority;
    GameServer server(FastSettings(), PackagedCardTable(), BuiltinEffectTable(), authority);
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    auto broken = server.CreateSession("gsess-a", MatchType::BOT, {"a"});
    auto fine = server.CreateSession("gsess-b", MatchType::BOT, {"b"});

    SocketClient bad(server.Port());
    bad.Send(LoginPayload(broken[0].PlayerSessionId, "a"));
    ASSERT_TRUE(bad.Next());
    // Read as a length this is 0x7f000000, over two billion. It is sent after the login, so the
    // broken connection belongs to a live match.
    bad.SendRaw(std::string{0x7f, 0, 0, 0});  // a header attack

    SocketClient good(server.Port());
    std::vector<std::string> received;
    loadgen::ProtocolPlayer::Options o;
    o.PlayerSessionId = fine[0].PlayerSessionId;
    o.PlayerId = "b";
    o.Deck = gameserver::testing::TestDeck();
    // The player does no socket work itself: it sends through the callback and is fed each payload
    // by the loop below.
    loadgen::ProtocolPlayer player(
        o, [&](const std::string& p) { good.Send(p); }, [] { return 0; });
    player.OnConnected();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!player.Done() && std::chrono::steady_clock::now() < deadline) {
        // Pings are passed on too, so the player sees everything the server sends. The 500 ms wait
        // lets the loop look at its own deadline when nothing comes.
        auto payload = good.Next(std::chrono::milliseconds(500), false);
        if (payload) player.OnPayload(*payload);
        if (good.closed) break;
    }
    EXPECT_TRUE(player.Done());
    EXPECT_EQ(player.GamesFinished(), 1);
    for (const auto& e : player.Errors()) ADD_FAILURE() << e;
    // Checked after the other match is over; an end that came long before is still seen by the
    // next read.
    EXPECT_TRUE(bad.ClosedWithin(std::chrono::milliseconds(3000)));
    server.Stop();
    engine::Log::SetEchoLevel(engine::LogLevel::Info);
}

// The whole path: the backend's matchmaking pairs tickets and places sessions on the game server, which
// checks each player session with the backend at login; every message is checked by the players.
TEST(GameServer, LoadThroughTheBackend) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    backend::BackendConfig config;
    config.dataDir = ::testing::TempDir() + "/gameserver-e2e-backend";
    // Data left by an earlier run would otherwise be there when this backend starts.
    std::filesystem::remove_all(config.dataDir);
    config.seedPath = "";
    // BackendLink below is given the same token.
    config.serviceToken = "test-service-token";
    config.operatorToken = "test-operator-token";
    config.tickInterval = std::chrono::milliseconds(20);
    config.pairing.botDelayMin = std::chrono::milliseconds(10);
    config.pairing.botDelayMax = std::chrono::milliseconds(20);
    backend::BackendServer backendServer(config);
    int backendPort = backendServer.Start(0);
    ASSERT_GT(backendPort, 0) << backendServer.LastError();

    ServerSettings settings = FastSettings();
    // The link is both the server's session authority and its connection to the backend, so it is
    // declared first and outlives the server.
    BackendLink link("http://127.0.0.1:" + std::to_string(backendPort), "test-service-token");
    GameServer server(settings, PackagedCardTable(), BuiltinEffectTable(), link);
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    // Comes after the server's start, because it passes on the port the server was given.
    ASSERT_TRUE(link.Start(server, "127.0.0.1", server.Port(), &error)) << error;

    // Both rounds use the same servers, so the second also shows that they still work after a full
    // load.
    for (bool bot : {false, true}) {
        SCOPED_TRACE(bot ? "bot" : "paired");
        loadgen::LoadOptions options;
        options.Backend = "http://127.0.0.1:" + std::to_string(backendPort);
        options.Matches = 12;
        options.Bot = bot;
        options.Threads = 2;
        options.TimeoutSec = 120;
        options.Quiet = true;
        options.Rematches = bot ? 1 : 0;
        auto report = loadgen::RunLoad(options);
        EXPECT_EQ(report.Errors, 0) << report.Summary();
        // The same 12 is expected with a rematch as without one: a rematch does not count as a
        // further match.
        EXPECT_EQ(report.MatchesCompleted, 12);
    }
    // The link stops first, while the server and the backend it connects are both still running.
    link.Stop();
    server.Stop();
    backendServer.Stop();
    engine::Log::SetEchoLevel(engine::LogLevel::Info);
}
