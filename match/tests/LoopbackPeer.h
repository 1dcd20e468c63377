/*
 * Gives a test the server end of a TCP connection, with plain blocking sockets. The constructor is
 * already listening, so a client can connect before Accept picks it up; after that, frames are
 * written to and read from that one client. Accept has to return true before any read or write.
 * Waits are bounded by time-outs, so a silent client makes a call fail instead of hanging the
 * test.
 */
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace matchtest {

// A game server played by the test: a loopback listener on an ephemeral port that reads and
// writes frames (4-byte big-endian length, then the payload).
class LoopbackPeer {
public:
    // Binding to port 0 lets the kernel choose a free port, and getsockname then tells which one
    // it was.
    LoopbackPeer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(listener_, 4), 0);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackPeer() {
        CloseClient();
        if (listener_ >= 0) ::close(listener_);
    }
    // The object owns its descriptors; a copy would close them a second time.
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    int Port() const { return port_; }

    // A loopback port that had a listener a moment ago and has none now.
    static int UnusedPort() {
        // The inner scope destroys the listener before the number is returned, so a connection to
        // that port finds nobody there.
        int port = 0;
        {
            LoopbackPeer gone;
            port = gone.Port();
        }
        return port;
    }

    bool Accept(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        pollfd p{listener_, POLLIN, 0};
        // Zero means the time ran out and a negative value that poll failed; both count as no
        // client.
        if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return false;
        client_ = ::accept(listener_, nullptr, nullptr);
        return client_ >= 0;
    }

    static std::string Frame(const std::string& payload) {
        // A payload of 300 bytes gets the header 00 00 01 2C, since 300 is 1 * 256 + 44.
        const auto n = static_cast<std::uint32_t>(payload.size());
        std::string out{static_cast<char>(n >> 24), static_cast<char>((n >> 16) & 0xff),
                        static_cast<char>((n >> 8) & 0xff), static_cast<char>(n & 0xff)};
        return out + payload;
    }
    void Write(const std::string& bytes) {
        // MSG_NOSIGNAL turns writing to a closed client into a failed assertion; without it
        // SIGPIPE could end the whole test program.
        ASSERT_EQ(::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }
    void SendFrame(const std::string& payload) { Write(Frame(payload)); }

    // The next frame's payload; nothing when none comes in time or the client closed.
    std::optional<std::string> ReadFrame(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        // Header and payload each get the full timeout, so a call can take up to twice as long. An
        // empty payload comes back as an empty string, not as nullopt.
        std::string header = Read(4, timeout);
        if (header.size() < 4) return std::nullopt;
        // Each byte passes through uint8_t first; where char is signed, a byte such as 0xC8 would
        // otherwise widen to a negative number and spoil the upper bits.
        const std::uint32_t n =
            (std::uint32_t(std::uint8_t(header[0])) << 24) | (std::uint32_t(std::uint8_t(header[1])) << 16) |
            (std::uint32_t(std::uint8_t(header[2])) << 8) | std::uint32_t(std::uint8_t(header[3]));
        std::string payload = Read(n, timeout);
        if (payload.size() < n) return std::nullopt;
        return payload;
    }
    // True when the client closed its side (reads end) within the time.
    bool SeesClose(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{client_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char c;
            ssize_t got = ::recv(client_, &c, 1, 0);
            if (got <= 0) return true;
        }
        return false;
    }
    void CloseClient() {
        if (client_ >= 0) ::close(client_);
        // Makes a second call harmless, which the destructor relies on after a test has closed the
        // client itself.
        client_ = -1;
    }

private:
    // Returns fewer than n bytes on time-out or close, which callers detect by size. Polling in 50
    // ms slices keeps the deadline checked.
    std::string Read(std::size_t n, std::chrono::milliseconds timeout) {
        std::string out;
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (out.size() < n && std::chrono::steady_clock::now() < deadline) {
            pollfd p{client_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char buffer[4096];
            // Never asks for more than is still missing, so the start of the next frame stays in
            // the socket.
            ssize_t got = ::recv(client_, buffer, std::min(sizeof buffer, n - out.size()), 0);
            if (got <= 0) break;
            out.append(buffer, static_cast<std::size_t>(got));
        }
        return out;
    }

    int listener_ = -1;
    int client_ = -1;
    int port_ = 0;
};

}  // namespace matchtest
