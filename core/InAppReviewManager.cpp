#include "core/InAppReviewManager.h"

#include <optional>
#include <string>

#include "core/LogExtension.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "platform/Review.h"

namespace {
std::shared_ptr<platform::ReviewService>& Service() {
    static std::shared_ptr<platform::ReviewService> service;
    return service;
}
}  // namespace

void InAppReviewManager::SetReviewService(std::shared_ptr<platform::ReviewService> service) {
    Service() = std::move(service);
}

void InAppReviewManager::Awake() {
    if (!ClaimInstance()) return;
}

void InAppReviewManager::ShowReviewPopup() {
    // A second flow beside a running one would launch the store's dialog a second time.
    if (!review_.IsRunning()) review_ = StartRoutine(RequestReview());
    engine::Log::Info("inappreview");
}

engine::Routine InAppReviewManager::RequestReview() {
    if (!Service()) Service() = std::make_shared<platform::LocalReview>();
    // The flows may complete on another thread: each answer reaches this run on the main thread,
    // and only this run.
    auto requested = std::make_shared<std::optional<platform::AsyncResult<platform::ReviewInfo>>>();
    Service()->RequestReviewFlow([requested](platform::AsyncResult<platform::ReviewInfo> result) {
        engine::MainThread::Post([requested, result] { *requested = result; });
    });
    // Waited for frame by frame: g++ 12 releases a predicate that holds the answer's owner once
    // too often when the predicate is a temporary of the suspension.
    while (!requested->has_value()) co_await engine::NextFrame();
    const platform::AsyncResult<platform::ReviewInfo>& request = **requested;
    if (request.IsFaulted()) {
        LogExtension::Log(request.error, "ReviewPopupError");
        co_return;
    }
    LogExtension::Log(request.value.id, "PlayReviewInfo");
    auto launched = std::make_shared<std::optional<platform::AsyncResult<void>>>();
    Service()->LaunchReviewFlow(request.value, [launched](platform::AsyncResult<void> result) {
        engine::MainThread::Post([launched, result] { *launched = result; });
    });
    while (!launched->has_value()) co_await engine::NextFrame();
    if ((*launched)->IsFaulted()) engine::Log::Warning("ReviewPopupErro 2");
}
