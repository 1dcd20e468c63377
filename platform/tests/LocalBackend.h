#pragma once

#include "platform/AsyncResult.h"
#include "platform/Random.h"
#include "server/backend/BackendServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>

// The local backend, in this process, on an ephemeral loopback port, with a fresh data folder
// and a clock the test steps. Tickets move only when the test calls Tick().
class LocalBackend {
public:
    explicit LocalBackend(std::function<void(backend::BackendConfig&)> adjust = {})
        : dir_(std::filesystem::temp_directory_path() / ("diamond-backend-" + platform::RandomHex(8))) {
        backend::BackendConfig config;
        config.dataDir = dir_.string();
        config.seedPath = std::string(DIAMOND_SOURCE_DIR) + "/server/backend/seed.json";
        config.tickInterval = std::chrono::milliseconds(0);
        config.now = [this] {
            return backend::SteadyClock::time_point(std::chrono::milliseconds(nowMs_.load()));
        };
        if (adjust) adjust(config);
        server_ = std::make_unique<backend::BackendServer>(config);
        port_ = server_->Start(0);
        EXPECT_GT(port_, 0) << server_->LastError();
    }
    ~LocalBackend() {
        server_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    backend::BackendServer& Server() { return *server_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    const std::filesystem::path& DataDir() const { return dir_; }
    void Advance(std::chrono::milliseconds step) { nowMs_ += step.count(); }
    void Tick() { server_->Tickets().Tick(); }

private:
    std::filesystem::path dir_;
    std::atomic<long long> nowMs_{1000000};
    std::unique_ptr<backend::BackendServer> server_;
    int port_ = 0;
};

// Waits for the completion of one asynchronous call (they complete on worker threads).
template <class T, class Call>
platform::AsyncResult<T> Await(Call call) {
    auto promise = std::make_shared<std::promise<platform::AsyncResult<T>>>();
    auto future = promise->get_future();
    call([promise](platform::AsyncResult<T> r) { promise->set_value(std::move(r)); });
    if (future.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "no completion";
        return platform::AsyncResult<T>::Fault("no completion");
    }
    return future.get();
}
