#pragma once

#include "platform/AsyncResult.h"

#include <functional>
#include <mutex>
#include <string>

namespace platform {

// The in-app review flow: request it, then launch it with what the request gave.
struct ReviewInfo {
    std::string id;
};

class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual void RequestReviewFlow(std::function<void(AsyncResult<ReviewInfo>)> done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(AsyncResult<void>)> done) = 0;
};

// No store here: each launch is recorded and logged. Completes at once on the calling thread;
// `failRequests` makes the request fail, as a store without a review quota would.
class LocalReview : public ReviewService {
public:
    void RequestReviewFlow(std::function<void(AsyncResult<ReviewInfo>)> done) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void(AsyncResult<void>)> done) override;

    int Requests() const;
    int Launches() const;
    bool failRequests = false;

private:
    mutable std::mutex mutex_;
    int requests_ = 0;
    int launches_ = 0;
};

}  // namespace platform
