/*
 * Tests the framed TCP client over real loopback sockets, with the test playing the other side.
 * Peer accepts the connection and writes or reads raw bytes, while the client turns incoming bytes
 * into Connected, Data and Disconnected events that are taken with WaitNextMessage. A frame is a
 * four-byte big-endian length followed by the payload. Since the client works in the background,
 * tests wait for events or poll its state up to a deadline before they check. LogCapture gathers
 * the log lines that refusals are expected to leave.
 */
#include "platform/TcpMessageClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"

namespace {

using platform::TcpMessageClient;
using EventType = TcpMessageClient::EventType;
using namespace std::chrono_literals;

// A loopback listener on an ephemeral port that the test drives byte by byte.
class Peer {
public:
    Peer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, so parallel runs do not collide. The choice
        // is known after bind and is read back with getsockname below.
        address.sin_port = 0;
        EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(listener_, 4), 0);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~Peer() {
        CloseClient();
        if (listener_ >= 0) ::close(listener_);
    }

    int Port() const { return port_; }

    bool Accept(std::chrono::milliseconds timeout = 5s) {
        pollfd p{listener_, POLLIN, 0};
        // Polling first bounds the wait: a plain accept would block the test for good if the
        // client never connected.
        if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return false;
        client_ = ::accept(listener_, nullptr, nullptr);
        return client_ >= 0;
    }
    int ClientFd() const { return client_; }

    void Write(const std::string& bytes) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it the
        // SIGPIPE signal could end the whole test process.
        ASSERT_EQ(::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }
    // Reads exactly n bytes (or fewer when the client closes first).
    std::string Read(std::size_t n, std::chrono::milliseconds timeout = 5s) {
        std::string out;
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (out.size() < n && std::chrono::steady_clock::now() < deadline) {
            pollfd p{client_, POLLIN, 0};
            // Waiting in slices of 50 ms lets the loop check its deadline again when nothing
            // arrives.
            if (::poll(&p, 1, 50) <= 0) continue;
            char buffer[4096];
            // The request is capped at what is still missing, so bytes after the first n stay in
            // the socket for a later Read.
            ssize_t got = ::recv(client_, buffer, std::min(sizeof buffer, n - out.size()), 0);
            if (got <= 0) break;
            out.append(buffer, static_cast<std::size_t>(got));
        }
        return out;
    }
    void CloseClient() {
        if (client_ >= 0) ::close(client_);
        // Resetting to -1 makes a second call harmless, which matters because the destructor calls
        // this again after a test has closed the client.
        client_ = -1;
    }
    void CloseListener() {
        ::close(listener_);
        // Marks the listener as gone so that the destructor does not close a descriptor number
        // that may since belong to another socket.
        listener_ = -1;
    }

private:
    int listener_ = -1;
    int client_ = -1;
    int port_ = 0;
};

// Puts the highest byte first whatever the machine's byte order: 300 is 0x12C and becomes the
// bytes 0, 0, 1, 44.
std::string Header(std::uint32_t n) {
    return {static_cast<char>(n >> 24), static_cast<char>((n >> 16) & 0xff),
            static_cast<char>((n >> 8) & 0xff), static_cast<char>(n & 0xff)};
}
std::string Frame(const std::string& payload) {
    return Header(static_cast<std::uint32_t>(payload.size())) + payload;
}

// Collects log lines so tests can check the exact texts.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetEcho(false);
        id_ = engine::Log::AddListener([this](engine::LogLevel, const std::string& text) {
            // The lock lets a line arrive from another thread while the test is searching in Has.
            std::lock_guard lock(mutex_);
            lines_.push_back(text);
        });
    }
    ~LogCapture() {
        // The listener holds a pointer to this object, so it must be removed before the members
        // are destroyed.
        engine::Log::RemoveListener(id_);
        engine::Log::SetEcho(true);
    }
    bool Has(const std::string& text) const {
        std::lock_guard lock(mutex_);
        for (const auto& line : lines_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    int id_ = 0;
};

class TcpMessageClientTest : public ::testing::Test {
protected:
    // Connects to the peer and takes the Connected event.
    void ConnectAndAccept() {
        ASSERT_TRUE(client.Connect("127.0.0.1", peer.Port()));
        ASSERT_TRUE(peer.Accept());
        TcpMessageClient::Message m;
        ASSERT_TRUE(client.WaitNextMessage(m, 5s));
        ASSERT_EQ(m.eventType, EventType::Connected);
        ASSERT_TRUE(client.Connected());
    }
    TcpMessageClient::Message Next() {
        TcpMessageClient::Message m;
        EXPECT_TRUE(client.WaitNextMessage(m, 5s)) << "no event";
        return m;
    }

    // Declared first so that it is destroyed last: the client may still log while it shuts down,
    // and the listener must be alive then.
    LogCapture log;
    Peer peer;
    TcpMessageClient client;
};

TEST_F(TcpMessageClientTest, FramesArriveWholeAndInOrderHoweverTheBytesAreCut) {
    ConnectAndAccept();
    // Two frames in one write, then one frame over three writes.
    peer.Write(Frame("{\"a\":1}") + Frame("{\"b\":2}"));
    std::string third = Frame(std::string(300, 'x'));
    // The frame is 304 bytes long and is cut into 2, 100 and 202. The first cut falls inside the
    // length header, so the client has to gather the header across reads as well as the payload.
    peer.Write(third.substr(0, 2));
    peer.Write(third.substr(2, 100));
    peer.Write(third.substr(102));

    auto first = Next();
    EXPECT_EQ(first.eventType, EventType::Data);
    EXPECT_EQ(first.data, "{\"a\":1}");
    EXPECT_EQ(Next().data, "{\"b\":2}");
    EXPECT_EQ(Next().data, std::string(300, 'x'));
}

TEST_F(TcpMessageClientTest, HeaderLimitsOnReceive) {
    struct Row {
        std::uint32_t header;
        bool accepted;
    };
    // The accepted range is 1 to 16384 inclusive, so the rows sit on both edges and one step
    // outside them.
    for (Row row : {Row{1, true}, Row{16384, true}, Row{0, false}, Row{16385, false}}) {
        SCOPED_TRACE(row.header);
        // A refused header ends the connection, so each row gets a fresh peer and client.
        Peer local;
        TcpMessageClient c;
        ASSERT_TRUE(c.Connect("127.0.0.1", local.Port()));
        ASSERT_TRUE(local.Accept());
        TcpMessageClient::Message m;
        ASSERT_TRUE(c.WaitNextMessage(m, 5s));
        // Accepted rows send the full payload. Refused rows send eight filler bytes, since the
        // length alone must be enough to reject the frame.
        std::string bytes = Header(row.header) + std::string(row.accepted ? row.header : 8, 'y');
        local.Write(bytes);
        ASSERT_TRUE(c.WaitNextMessage(m, 5s));
        if (row.accepted) {
            EXPECT_EQ(m.eventType, EventType::Data);
            EXPECT_EQ(m.data.size(), row.header);
            EXPECT_TRUE(c.Connected());
        } else {
            EXPECT_EQ(m.eventType, EventType::Disconnected);
            EXPECT_FALSE(c.Connected());
            // The log is searched right after the event without waiting, so the client has to
            // write the line before it queues Disconnected.
            EXPECT_TRUE(log.Has("ReadMessageBlocking: possible header attack with a header of: " +
                                std::to_string(row.header) + " bytes."));
        }
    }
}

TEST_F(TcpMessageClientTest, SendWritesOneBigEndianFrameAndRefusesOversizedPayloads) {
    ConnectAndAccept();
    // One byte over the limit is refused, and so is an empty payload, which matches the lengths
    // refused on receive.
    EXPECT_FALSE(client.Send(std::string(16385, 'z')));
    EXPECT_TRUE(log.Has("Client.Send: message too big: 16385. Limit: 16384"));
    EXPECT_FALSE(client.Send(""));

    EXPECT_TRUE(client.Send(std::string(16384, 'q')));
    EXPECT_TRUE(client.Send("{\"MsgType\":1055}"));
    // Two headers of 4 bytes plus payloads of 16384 and 16 bytes. Had a refused payload put
    // anything on the wire, the first header would not be at offset 0.
    std::string got = peer.Read(4 + 16384 + 4 + 16);
    EXPECT_EQ(got.substr(0, 4), Header(16384));
    EXPECT_EQ(got.substr(4, 16384), std::string(16384, 'q'));
    // Offset 16388 is 4 + 16384, where the second frame begins.
    EXPECT_EQ(got.substr(16388), Frame("{\"MsgType\":1055}"));
    // A refused payload does not end the connection.
    EXPECT_TRUE(client.Connected());
}

TEST_F(TcpMessageClientTest, SocketHasNoDelaySet) {
    ConnectAndAccept();
    // The client's socket is in this process: find it by the port the peer sees it on.
    sockaddr_in mine{};
    socklen_t length = sizeof mine;
    ASSERT_EQ(::getpeername(peer.ClientFd(), reinterpret_cast<sockaddr*>(&mine), &length), 0);
    bool found = false;
    // Descriptors 0 to 2 are normally the standard streams, so the search starts at 3. Numbers
    // that are closed or not sockets make getsockname fail and are skipped.
    for (int fd = 3; fd < 1024 && !found; ++fd) {
        sockaddr_in local{};
        socklen_t l = sizeof local;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &l) != 0 ||
            local.sin_port != mine.sin_port)
            continue;
        int flag = 0;
        socklen_t fl = sizeof flag;
        ASSERT_EQ(::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &flag, &fl), 0);
        EXPECT_NE(flag, 0);
        timeval tv{};
        socklen_t tl = sizeof tv;
        ASSERT_EQ(::getsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, &tl), 0);
        // The send timeout keeps a peer that stops reading from blocking Send without end.
        EXPECT_EQ(tv.tv_sec, 5);
        found = true;
    }
    EXPECT_TRUE(found);
}

TEST_F(TcpMessageClientTest, SendWhileNotConnectedIsRefused) {
    EXPECT_FALSE(client.Send("{}"));
    EXPECT_TRUE(log.Has("Client.Send: not connected!"));
}

TEST_F(TcpMessageClientTest, PeerCloseIsReportedOnceAsDisconnected) {
    ConnectAndAccept();
    peer.Write(Frame("last"));
    peer.CloseClient();
    // Data received before the close is delivered first; Disconnected comes after it in the same
    // queue.
    EXPECT_EQ(Next().data, "last");
    auto m = Next();
    EXPECT_EQ(m.eventType, EventType::Disconnected);
    EXPECT_FALSE(client.Connected());
    TcpMessageClient::Message none;
    // The short wait running out shows that the close is not reported a second time.
    EXPECT_FALSE(client.WaitNextMessage(none, 100ms));
}

TEST_F(TcpMessageClientTest, OwnDisconnectDropsQueuedEventsAndReportsNothing) {
    ConnectAndAccept();
    peer.Write(Frame("one") + Frame("two"));
    // Wait until both are queued, then end the connection ourselves.
    auto deadline = std::chrono::steady_clock::now() + 5s;
    // Without this wait, Disconnect could run before the frames arrive, and the test would pass
    // with nothing in the queue to drop.
    while (client.QueuedEvents() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(client.QueuedEvents(), 2u);
    client.Disconnect();
    EXPECT_FALSE(client.Connected());
    // A disconnect the caller asked for clears the queue and adds no event, unlike a close by the
    // peer.
    EXPECT_EQ(client.QueuedEvents(), 0u);
    TcpMessageClient::Message none;
    EXPECT_FALSE(client.WaitNextMessage(none, 100ms));
    // The peer sees the close.
    EXPECT_EQ(peer.Read(1, 2s), "");
}

TEST_F(TcpMessageClientTest, ConnectIsRefusedWhileConnectedAndANewConnectionStartsClean) {
    ConnectAndAccept();
    // The refused call must leave the current connection usable, and the next frame is sent over
    // it.
    EXPECT_FALSE(client.Connect("127.0.0.1", peer.Port()));
    peer.Write(Frame("old"));
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (client.QueuedEvents() < 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);

    client.Disconnect();
    Peer second;
    ASSERT_TRUE(client.Connect("127.0.0.1", second.Port()));
    ASSERT_TRUE(second.Accept());
    // Connected has to be the first event after reconnecting; a leftover "old" frame would show up
    // here instead.
    auto m = Next();
    EXPECT_EQ(m.eventType, EventType::Connected);
    second.Write(Frame("new"));
    EXPECT_EQ(Next().data, "new");
}

TEST_F(TcpMessageClientTest, FailedConnectReportsNothingAndAllowsANewAttempt) {
    // Connecting to a port whose listener has just closed is refused quickly by the loopback
    // interface, so the failure needs no long timeout.
    int port = peer.Port();
    peer.CloseListener();
    // The call still returns true, because the refusal is discovered later in the background.
    // Callers learn of it by Connecting turning false while Connected stays false, as no event is
    // queued.
    ASSERT_TRUE(client.Connect("127.0.0.1", port));
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (client.Connecting() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(client.Connecting());
    EXPECT_FALSE(client.Connected());
    TcpMessageClient::Message none;
    EXPECT_FALSE(client.WaitNextMessage(none, 100ms));

    Peer again;
    // The failed attempt must leave no state behind that would make this Connect return false.
    EXPECT_TRUE(client.Connect("127.0.0.1", again.Port()));
    EXPECT_TRUE(again.Accept());
    EXPECT_EQ(Next().eventType, EventType::Connected);
}

}  // namespace
