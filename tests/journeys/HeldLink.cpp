/*
 * Accepts connections on a loopback port and pairs each with a connection of its own to the target
 * port, with two threads per pair copying bytes one way each. Start() opens the listener and its
 * accept thread, which adds sockets and pumps as clients arrive. The threads share only the two
 * atomic flags and the lists under the mutex, and they look at the flags between short polls.
 */
#include "tests/journeys/HeldLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace journey {

namespace {

constexpr int kPollMs = 20;

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

// True also when the peer hung up or the socket failed, so that the recv or accept that follows
// reports it; a timeout gives false.
bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, kPollMs) > 0;
}

// One send may take only part of the data: of 16384 bytes with 10000 sent, the loop goes on with
// the last 6384. MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that
// would end the test process.
bool SendAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, static_cast<std::size_t>(size), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= sent;
    }
    return true;
}

}  // namespace

std::string HeldLink::Start(int port) {
    target_ = port;
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) return std::string("socket: ") + std::strerror(errno);
    // Port 0 lets the system pick a free port; getsockname reads it back for Url().
    sockaddr_in address = Loopback(0);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0)
        return std::string("listen: ") + std::strerror(errno);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
    return {};
}

void HeldLink::Accept() {
    while (!stop_) {
        if (!Readable(listener_)) continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        const int service = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = Loopback(target_);
        if (service < 0 || ::connect(service, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(client);
            if (service >= 0) ::close(service);
            continue;
        }
        std::lock_guard lock(mutex_);
        sockets_.push_back(client);
        sockets_.push_back(service);
        pumps_.emplace_back([this, client, service] { Pump(client, service, true); });
        pumps_.emplace_back([this, client, service] { Pump(service, client, false); });
    }
}

void HeldLink::Pump(int from, int to, bool fromClient) {
    char buffer[16 * 1024];
    while (!stop_) {
        // Held bytes stay unread in the socket, so they arrive late but in order after Release().
        // Answers keep flowing meanwhile.
        if (fromClient && held_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
            continue;
        }
        if (!Readable(from)) continue;
        const ssize_t got = ::recv(from, buffer, sizeof buffer, 0);
        if (got <= 0 || !SendAll(to, buffer, got)) break;
    }
    // One side closed: the other direction ends with it.
    ::shutdown(from, SHUT_RDWR);
    ::shutdown(to, SHUT_RDWR);
}

void HeldLink::Stop() {
    stop_ = true;
    // The acceptor ends first, so no pump or socket can be added once the lists are emptied. The
    // sockets close only after the pumps are joined, since a closed descriptor's number could be
    // reused under a running pump.
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<std::thread> pumps;
    {
        std::lock_guard lock(mutex_);
        pumps.swap(pumps_);
    }
    for (auto& pump : pumps) pump.join();
    for (int fd : sockets_) ::close(fd);
    sockets_.clear();
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
}

}  // namespace journey
