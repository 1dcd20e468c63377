/*
 * Carries length-prefixed messages over one TCP connection using two background threads. Connect
 * starts both: Run resolves, connects and then reads frames into the event queue, while SendLoop
 * waits until the socket is open and writes what Send has queued. The three sides share a
 * Connection object, whose closed flag releases the sender and whose stop flag tells the threads
 * that the owner is ending it. A generation number lets Push discard events from a connection the
 * owner has given up. Threads are joined before the descriptor is closed.
 */
#include "platform/TcpMessageClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/Log.h"

namespace platform {

// Owned jointly by the client and its two threads through shared_ptr. The atomics may be read
// without a lock; outgoing, open and closed are guarded by mutex, and wake is signalled when they
// change.
struct TcpMessageClient::Connection {
    explicit Connection(std::uint64_t g) : generation(g) {}

    const std::uint64_t generation;
    // Stays -1 until Run has created the socket. The threads only shut the socket down; closing it
    // is left to Join.
    std::atomic<int> fd{-1};
    std::atomic<bool> stop{false};  // the owner ends this connection

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::string> outgoing;
    bool open = false;    // connected: the sender may write
    bool closed = false;  // ended, one way or the other
};

namespace {

// The longest single poll while connecting, and so about the longest time before a stop request is
// noticed in that phase.
constexpr auto kConnectSlice = std::chrono::milliseconds(50);

std::string ErrorText(int error) {
    return std::strerror(error);
}

// Reads exactly `size` bytes; false at the end of the stream, on an error or when stopped.
bool ReadExact(int fd, char* data, std::size_t size) {
    // TCP may deliver a frame in pieces, a 4-byte header as 1 + 3 for instance, so the loop
    // continues from the bytes already received.
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::recv(fd, data + done, size - done, 0);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

// Repeats until everything is out, since send may accept only part. On failure some bytes may
// already have gone, so the caller cannot resend on the same stream.
bool WriteAll(int fd, std::string_view bytes, std::string* error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error; otherwise SIGPIPE could
        // end the process.
        ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            *error = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? "send timed out"
                                                                        : ErrorText(n < 0 ? errno : EPIPE);
            return false;
        }
    }
    return true;
}

// Puts the length in front, highest byte first: 300 bytes give the header 00 00 01 2c. Send has
// already limited the size, so the cast to 32 bits loses nothing.
std::string Frame(const std::string& payload) {
    const auto length = static_cast<std::uint32_t>(payload.size());
    std::string frame;
    frame.reserve(4 + payload.size());
    frame.push_back(static_cast<char>((length >> 24) & 0xff));
    frame.push_back(static_cast<char>((length >> 16) & 0xff));
    frame.push_back(static_cast<char>((length >> 8) & 0xff));
    frame.push_back(static_cast<char>(length & 0xff));
    frame += payload;
    return frame;
}

}  // namespace

TcpMessageClient::TcpMessageClient() : TcpMessageClient(Options{}) {}

TcpMessageClient::TcpMessageClient(Options options) : options_(options) {}

TcpMessageClient::~TcpMessageClient() {
    Disconnect();
}

// connection_ and the thread handles have no lock of their own, so Connect, Send and Disconnect
// must be called from one owner thread. A true result means only that the attempt has begun.
bool TcpMessageClient::Connect(const std::string& host, int port) {
    if (connecting_ || connected_) {
        engine::Log::Warning("Client.Connect: already connected or connecting; ignored");
        return false;
    }
    if (port <= 0 || port > 65535) {
        engine::Log::Error("Client.Connect: port out of range: " + std::to_string(port));
        return false;
    }
    // The previous connection's threads have ended (or are ending) by themselves.
    Join();
    std::uint64_t generation;
    {
        std::lock_guard lock(queueMutex_);
        // Raised only after Join, so the old threads can add nothing more; clearing the queue in
        // the same locked step removes what they left.
        generation = ++generation_;
        queue_.clear();
    }
    connection_ = std::make_shared<Connection>(generation);
    // Set before the threads start, because Run clears it and a quick failure could otherwise be
    // overwritten.
    connecting_ = true;
    receiver_ = std::thread(&TcpMessageClient::Run, this, connection_, host, port);
    sender_ = std::thread(&TcpMessageClient::SendLoop, this, connection_);
    return true;
}

// True means queued, not delivered: payloads still waiting when the connection ends are dropped.
bool TcpMessageClient::Send(std::string payload) {
    if (payload.size() > kMaxMessageSize) {
        engine::Log::Error("Client.Send: message too big: " + std::to_string(payload.size()) +
                           ". Limit: " + std::to_string(kMaxMessageSize));
        return false;
    }
    if (payload.empty()) {
        engine::Log::Error("Client.Send: empty message");
        return false;
    }
    if (!connected_ || !connection_) {
        engine::Log::Error("Client.Send: not connected!");
        return false;
    }
    {
        std::lock_guard lock(connection_->mutex);
        // The connection may end after the check of connected_ above; closed, read under the
        // mutex, settles it.
        if (connection_->closed) {
            engine::Log::Error("Client.Send: not connected!");
            return false;
        }
        connection_->outgoing.push_back(std::move(payload));
    }
    connection_->wake.notify_one();
    return true;
}

void TcpMessageClient::Disconnect() {
    {
        std::lock_guard lock(queueMutex_);
        // Raising the generation first makes Push reject whatever the receiver still reports while
        // it is winding down.
        ++generation_;
        queue_.clear();
    }
    if (connection_) {
        // stop is set before fd is read, while Run stores fd before it tests stop. If no
        // descriptor is visible here, Run is therefore bound to see the stop. The shutdown wakes a
        // receiver blocked in recv.
        connection_->stop = true;
        if (int fd = connection_->fd.load(); fd >= 0) ::shutdown(fd, SHUT_RDWR);
        {
            std::lock_guard lock(connection_->mutex);
            // Changed under the mutex so that the sender cannot miss the notification between
            // testing its condition and going to sleep.
            connection_->closed = true;
        }
        connection_->wake.notify_all();
    }
    Join();
    // Cleared after Join, since Run may still set connected_ while it is finishing.
    connected_ = false;
    connecting_ = false;
}

// Waits for both threads before closing the descriptor, so that neither can use a number the
// system has already given to another file. It also leaves the handles free for Connect, as
// assigning to a joinable std::thread terminates the program. With nothing running it does
// nothing.
void TcpMessageClient::Join() {
    if (receiver_.joinable()) receiver_.join();
    if (sender_.joinable()) sender_.join();
    if (connection_) {
        if (int fd = connection_->fd.exchange(-1); fd >= 0) ::close(fd);
        connection_.reset();
    }
}

bool TcpMessageClient::GetNextMessage(Message& out) {
    std::lock_guard lock(queueMutex_);
    if (queue_.empty()) return false;
    out = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

bool TcpMessageClient::WaitNextMessage(Message& out, std::chrono::milliseconds timeout) {
    std::unique_lock lock(queueMutex_);
    // The predicate covers spurious wake-ups and an event queued before the call, which returns
    // without waiting.
    if (!queueWake_.wait_for(lock, timeout, [&] { return !queue_.empty(); })) return false;
    out = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

std::size_t TcpMessageClient::QueuedEvents() const {
    std::lock_guard lock(queueMutex_);
    return queue_.size();
}

// Checks the generation and adds the event under one lock, so Disconnect cannot slip in between
// and leave a stale event behind.
void TcpMessageClient::Push(const Connection& connection, EventType type, std::string data) {
    {
        std::lock_guard lock(queueMutex_);
        if (connection.generation != generation_) return;  // ended by the owner: nobody wants it
        queue_.push_back(Message{type, std::move(data)});
    }
    queueWake_.notify_one();
}

// Body of the receiver thread, for the whole life of a connection: resolve, connect, announce,
// read frames, then report the end.
void TcpMessageClient::Run(std::shared_ptr<Connection> connection, std::string host, int port) {
    // Shared exit for failures before the connection is up. Setting closed lets SendLoop return,
    // and clearing connecting_ permits another Connect; the log stays quiet when the owner asked
    // for the stop.
    auto fail = [&](const std::string& why) {
        if (!connection->stop)
            engine::Log::Warning("Client.Connect: " + host + ":" + std::to_string(port) + ": " + why);
        {
            std::lock_guard lock(connection->mutex);
            connection->closed = true;
        }
        connection->wake.notify_all();
        connecting_ = false;
    };

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (int rc = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
        rc != 0 || !found) {
        fail(std::string("cannot resolve the address: ") + ::gai_strerror(rc));
        return;
    }
    // Frees the address list on every return path below.
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);

    int fd =
        ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, found->ai_protocol);
    if (fd < 0) {
        fail("socket: " + ErrorText(errno));
        return;
    }
    connection->fd = fd;
    if (connection->stop) {
        fail("stopped");
        return;
    }

    // Connect without blocking, in slices, so that Disconnect is never kept waiting.
    int rc = ::connect(fd, found->ai_addr, found->ai_addrlen);
    if (rc < 0 && errno != EINPROGRESS) {
        fail("connect: " + ErrorText(errno));
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + options_.connectTimeout;
    // rc stays negative while the attempt is pending; a connect that succeeds at once skips the
    // loop.
    while (rc < 0) {
        if (connection->stop) {
            fail("stopped");
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            fail("connect timed out");
            return;
        }
        pollfd p{fd, POLLOUT, 0};
        int ready = ::poll(&p, 1, static_cast<int>(kConnectSlice.count()));
        if (ready < 0 && errno != EINTR) {
            fail("poll: " + ErrorText(errno));
            return;
        }
        // Writable only means that the attempt has finished, so SO_ERROR is read to tell success
        // from failure.
        if (ready > 0) {
            int error = 0;
            socklen_t length = sizeof error;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
            if (error != 0) {
                fail("connect: " + ErrorText(error));
                return;
            }
            rc = 0;
        }
    }

    // Blocking from here; a write that cannot go out in time fails the connection.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int one = options_.noDelay ? 1 : 0;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    timeval sendTimeout{};
    // Splits milliseconds into seconds and microseconds: 1500 becomes 1 s and 500000 us. A zero
    // timeval means no time limit to the socket.
    sendTimeout.tv_sec = static_cast<time_t>(options_.sendTimeout.count() / 1000);
    sendTimeout.tv_usec = static_cast<suseconds_t>((options_.sendTimeout.count() % 1000) * 1000);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);

    {
        std::lock_guard lock(connection->mutex);
        connection->open = true;
    }
    connection->wake.notify_all();
    // connected_ goes up before connecting_ goes down, so the owner never sees both false in
    // between. Both are settled before the event is queued, so a Send made in response to
    // Connected is accepted.
    connected_ = true;
    connecting_ = false;
    Push(*connection, EventType::Connected);

    std::string payload;
    for (;;) {
        unsigned char header[4];
        if (!ReadExact(fd, reinterpret_cast<char*>(header), sizeof header)) break;
        // The unsigned bytes are widened before shifting, so values from 0x80 up do not spread
        // sign bits into the result.
        const std::uint32_t length = (std::uint32_t{header[0]} << 24) | (std::uint32_t{header[1]} << 16) |
                                     (std::uint32_t{header[2]} << 8) | std::uint32_t{header[3]};
        // Checked before the buffer is resized, which keeps it at 16384 bytes or less whatever the
        // header says.
        if (length == 0 || length > kMaxMessageSize) {
            engine::Log::Warning("ReadMessageBlocking: possible header attack with a header of: " +
                                 std::to_string(length) + " bytes.");
            break;
        }
        payload.resize(length);
        if (!ReadExact(fd, payload.data(), length)) break;
        // Push takes its own copy, so payload can be reused for the next frame.
        Push(*connection, EventType::Data, payload);
    }

    // Cleared before Disconnected is queued, so an owner that reacts to the event by calling
    // Connect is not refused.
    connected_ = false;
    {
        std::lock_guard lock(connection->mutex);
        connection->closed = true;
    }
    connection->wake.notify_all();
    ::shutdown(fd, SHUT_RDWR);
    if (!connection->stop) Push(*connection, EventType::Disconnected);
}

// Body of the sender thread. It holds the mutex only to take one payload, so a slow write does not
// block Send.
void TcpMessageClient::SendLoop(std::shared_ptr<Connection> connection) {
    for (;;) {
        std::string payload;
        {
            std::unique_lock lock(connection->mutex);
            connection->wake.wait(lock, [&] {
                return connection->closed || (connection->open && !connection->outgoing.empty());
            });
            // closed wins over waiting payloads, so nothing more is taken from the queue once the
            // connection has ended.
            if (connection->closed) return;
            payload = std::move(connection->outgoing.front());
            connection->outgoing.pop_front();
        }
        std::string error;
        // A failed or timed-out write may have left half a frame on the stream, after which the
        // peer could not find the next header, so the connection is given up.
        if (!WriteAll(connection->fd.load(), Frame(payload), &error)) {
            if (!connection->stop) engine::Log::Warning("Client.Send: " + error + "; closing the connection");
            // The receiver sees the closed socket and reports the loss once.
            ::shutdown(connection->fd.load(), SHUT_RDWR);
            return;
        }
    }
}

}  // namespace platform
