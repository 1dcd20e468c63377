// A bare framed echo server: the game server's transport (asio, one io_context per core, 4-byte
// big-endian frames up to 16384 bytes) with no game behind it. It gives the ceiling that the game
// server's message rate is compared with.
//   diamond-bench-echo [--port P] [--shards N]      prints "listening on 127.0.0.1:PORT"
#include <array>
#include <asio.hpp>
#include <csignal>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "match/net/FrameCodec.h"

using asio::ip::tcp;

namespace {

// One connection. Each pending handler holds a shared pointer to it, so it lives until no read or
// write is outstanding. Its handlers run on the single thread of its io_context, which is why the
// buffers and flag need no lock.
class Echo : public std::enable_shared_from_this<Echo> {
public:
    explicit Echo(tcp::socket socket) : socket_(std::move(socket)) {}
    void Start() {
        asio::error_code ec;
        socket_.set_option(tcp::no_delay(true), ec);
        Read();
    }

private:
    void Read() {
        socket_.async_read_some(asio::buffer(buffer_),
                                [self = shared_from_this()](const asio::error_code& ec, std::size_t n) {
                                    if (ec) return;
                                    self->reader_.Append(self->buffer_.data(), n);
                                    std::string payload;
                                    // One read may hold several frames or part of one. With two
                                    // and a half, two are queued and the half stays in reader_ for
                                    // the next read.
                                    for (;;) {
                                        auto status = self->reader_.Next(payload);
                                        // Returning here starts no further read, so the connection
                                        // ends once a write under way is done.
                                        if (status == match::net::FrameReader::Status::BadHeader) return;
                                        if (status == match::net::FrameReader::Status::NeedMore) break;
                                        match::net::AppendFrame(self->out_, payload);
                                    }
                                    // Only one write runs at a time; frames queued during it are
                                    // sent by its completion handler.
                                    if (!self->writing_) self->Write();
                                    self->Read();
                                });
    }
    void Write() {
        if (out_.empty()) return;
        writing_ = true;
        // The buffer of a running async_write must not change, so new frames collect in out_ while
        // sending_ goes out.
        sending_.swap(out_);
        out_.clear();
        asio::async_write(socket_, asio::buffer(sending_),
                          [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
                              self->writing_ = false;
                              if (ec) return;
                              self->Write();
                          });
    }

    tcp::socket socket_;
    std::array<char, 8192> buffer_{};
    match::net::FrameReader reader_;
    std::string out_, sending_;
    bool writing_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    int shards = static_cast<int>(std::thread::hardware_concurrency());
    // Options are read in pairs, so a last option without its value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--port") port = std::atoi(argv[i + 1]);
        if (arg == "--shards") shards = std::max(1, std::atoi(argv[i + 1]));
    }
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::unique_ptr<asio::io_context>> ios;
    for (int i = 0; i < shards; ++i) ios.push_back(std::make_unique<asio::io_context>());
    tcp::acceptor acceptor(
        *ios[0], tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
    std::size_t next = 0;
    // Deals connections out in turn: with 4 shards the fifth goes to the first again. Each accept
    // starts the next, even after an error.
    std::function<void()> accept = [&] {
        auto& io = *ios[next++ % ios.size()];
        acceptor.async_accept(io, [&](const asio::error_code& ec, tcp::socket socket) {
            if (!ec) std::make_shared<Echo>(std::move(socket))->Start();
            accept();
        });
    };
    accept();
    // With port 0 the system picks one, so the bound port is printed. The load bench waits for
    // this line, so it must be flushed.
    std::cout << "listening on 127.0.0.1:" << acceptor.local_endpoint().port() << std::endl;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
    // Without a guard, run() would return at once on a shard with no connection yet, and
    // connections dealt to it later would get no answer.
    for (auto& io : ios) guards.emplace_back(io->get_executor());
    std::vector<std::thread> threads;
    for (auto& io : ios) threads.emplace_back([&io] { io->run(); });
    for (auto& t : threads) t.join();
    return 0;
}
