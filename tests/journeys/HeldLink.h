#pragma once

// A loopback relay in front of a local service: what a slow network looks like to the client.
// The client is pointed at Url() instead of the service; while the link is held, nothing the
// client sends goes on, so every request waits for its answer until Release().

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace journey {

class HeldLink {
public:
    HeldLink() = default;
    HeldLink(const HeldLink&) = delete;
    HeldLink& operator=(const HeldLink&) = delete;
    ~HeldLink() { Stop(); }

    // Relays to the service at 127.0.0.1:`port`; empty when it listens, else why not.
    std::string Start(int port);
    void Stop();
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void Hold() { held_ = true; }
    void Release() { held_ = false; }

private:
    void Accept();
    // Copies what `from` sends to `to`; what the client sends waits while the link is held.
    void Pump(int from, int to, bool fromClient);

    int listener_ = -1;
    int port_ = 0;
    int target_ = 0;
    std::atomic<bool> held_{false};
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> pumps_;
    std::vector<int> sockets_;
};

}  // namespace journey
