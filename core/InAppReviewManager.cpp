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
    StartRoutine(RequestReview());
    engine::Log::Info("inappreview");
}

engine::Routine InAppReviewManager::RequestReview() {
    if (!Service()) Service() = std::make_shared<platform::LocalReview>();
    // The flows may complete on another thread: their answers reach this manager on the main thread.
    engine::Ref<InAppReviewManager> self(this);
    requested_.reset();
    launched_.reset();
    Service()->RequestReviewFlow([self](platform::AsyncResult<platform::ReviewInfo> result) {
        engine::MainThread::Post([self, result] {
            if (auto* manager = self.get()) manager->requested_ = result;
        });
    });
    co_await engine::WaitUntil([this] { return requested_.has_value(); });
    if (requested_->IsFaulted()) {
        LogExtension::Log(requested_->error, "ReviewPopupError");
        co_return;
    }
    LogExtension::Log(requested_->value.id, "PlayReviewInfo");
    Service()->LaunchReviewFlow(requested_->value, [self](platform::AsyncResult<void> result) {
        engine::MainThread::Post([self, result] {
            if (auto* manager = self.get()) manager->launched_ = result;
        });
    });
    co_await engine::WaitUntil([this] { return launched_.has_value(); });
    if (launched_->IsFaulted()) engine::Log::Warning("ReviewPopupErro 2");
}
