/*
 * Takes the place of a store's review flow by counting the calls and logging each launch. A
 * request hands out an id that the caller passes on to the launch.
 */
#include "platform/Review.h"

#include "engine/Log.h"

namespace platform {

void LocalReview::RequestReviewFlow(std::function<void(AsyncResult<ReviewInfo>)> done) {
    int n = 0;
    {
        // Locked only while counting, so that `done` may call back into this object. Failed
        // requests count too: after one failure the next id is "local-review-2".
        std::lock_guard lock(mutex_);
        n = ++requests_;
    }
    if (failRequests) {
        done(AsyncResult<ReviewInfo>::Fault("review flow not available"));
        return;
    }
    done(AsyncResult<ReviewInfo>::Done(ReviewInfo{"local-review-" + std::to_string(n)}));
}

void LocalReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void(AsyncResult<void>)> done) {
    {
        std::lock_guard lock(mutex_);
        ++launches_;
    }
    engine::Log::Info("review: the review flow " + info.id + " would show now");
    done(AsyncResult<void>::Done());
}

int LocalReview::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int LocalReview::Launches() const {
    std::lock_guard lock(mutex_);
    return launches_;
}

}  // namespace platform
