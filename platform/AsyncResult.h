#pragma once

#include <string>
#include <utility>

namespace platform {

enum class AsyncStatus { Completed, Faulted };

// The outcome of one asynchronous service call. Adapters hand it to the caller's callback on a
// worker thread; a faulted result carries a text fit for the log (never a secret).
template <class T>
struct AsyncResult {
    AsyncStatus status = AsyncStatus::Completed;
    std::string error;
    T value{};

    bool IsCompleted() const { return status == AsyncStatus::Completed; }
    bool IsFaulted() const { return status == AsyncStatus::Faulted; }

    static AsyncResult Done(T value) { return AsyncResult{AsyncStatus::Completed, {}, std::move(value)}; }
    static AsyncResult Fault(std::string error, T value = T{}) {
        return AsyncResult{AsyncStatus::Faulted, std::move(error), std::move(value)};
    }
};

template <>
struct AsyncResult<void> {
    AsyncStatus status = AsyncStatus::Completed;
    std::string error;

    bool IsCompleted() const { return status == AsyncStatus::Completed; }
    bool IsFaulted() const { return status == AsyncStatus::Faulted; }

    static AsyncResult Done() { return AsyncResult{AsyncStatus::Completed, {}}; }
    static AsyncResult Fault(std::string error) {
        return AsyncResult{AsyncStatus::Faulted, std::move(error)};
    }
};

}  // namespace platform
