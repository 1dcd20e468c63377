#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

// A TCP client that carries whole messages: each one is a frame of a 4-byte big-endian length
// followed by exactly that many payload bytes (1 to kMaxMessageSize, both ways). Connecting,
// receiving and sending run on the client's own threads; what happens on the connection arrives
// as events in a queue that the owner drains on its own thread (one adding thread, one taking).
//
// The client's own Disconnect (and a new Connect) throws away every event still queued for the
// connection it ends, so only a connection lost by itself (peer closed, a read or write failed, a
// frame header out of range) reports Disconnected. A connect attempt that fails reports nothing:
// the owner's own time-out notices it.
class TcpMessageClient {
public:
    static constexpr std::size_t kMaxMessageSize = 16384;

    enum class EventType { Connected, Data, Disconnected };
    struct Message {
        EventType eventType = EventType::Data;
        std::string data;  // the payload of a Data event
    };

    struct Options {
        std::chrono::milliseconds connectTimeout{10000};
        std::chrono::milliseconds sendTimeout{5000};
        bool noDelay = true;
    };

    TcpMessageClient();
    explicit TcpMessageClient(Options options);
    ~TcpMessageClient();
    TcpMessageClient(const TcpMessageClient&) = delete;
    TcpMessageClient& operator=(const TcpMessageClient&) = delete;

    // Starts connecting in the background and returns at once. Refused (false, logged) while a
    // connection exists or is being made. The new connection starts with an empty event queue.
    bool Connect(const std::string& host, int port);
    // True while the socket is connected.
    bool Connected() const { return connected_.load(); }
    bool Connecting() const { return connecting_.load(); }

    // Queues one payload for the send thread. Refused (false, logged) when it is empty or over
    // kMaxMessageSize, or when not connected; a refused payload leaves the connection as it is.
    bool Send(std::string payload);

    // Closes the socket, stops the threads and drops the events still queued. Safe when idle.
    void Disconnect();

    // Takes the oldest queued event; false when there is none.
    bool GetNextMessage(Message& out);
    // The same, waiting up to `timeout` for one (tools and tests that have no frame loop).
    bool WaitNextMessage(Message& out, std::chrono::milliseconds timeout);
    std::size_t QueuedEvents() const;

private:
    struct Connection;

    void Run(std::shared_ptr<Connection> connection, std::string host, int port);
    void SendLoop(std::shared_ptr<Connection> connection);
    void Push(const Connection& connection, EventType type, std::string data = {});
    void Join();

    Options options_;
    std::atomic<bool> connected_{false};
    std::atomic<bool> connecting_{false};

    mutable std::mutex queueMutex_;
    std::condition_variable queueWake_;
    std::deque<Message> queue_;
    std::uint64_t generation_ = 0;  // the connection whose events the queue takes

    std::shared_ptr<Connection> connection_;
    std::thread receiver_;
    std::thread sender_;
};

}  // namespace platform
