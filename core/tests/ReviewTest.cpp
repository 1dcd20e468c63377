/*
 * Checks that the in-app review flow launches only after its request succeeded and that a call
 * made during a running flow starts nothing. A local service counts requests and launches; it is
 * installed before the popup is asked for. The answers take some frames to arrive, so four are run
 * before the counts are read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CoreFixture.h"
#include "SessionFixture.h"
#include "core/InAppReviewManager.h"
#include "platform/Review.h"

namespace {

class ReviewTest : public sessiontest::SessionTest {};

TEST_F(ReviewTest, TheFlowLaunchesOnlyAfterASuccessfulRequest) {
    const struct {
        bool failRequest;
        int launches;
        const char* logged;
    } cases[] = {{false, 1, "PlayReviewInfo"}, {true, 0, "ReviewPopupError"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        ColdStart();
        auto review = std::make_shared<platform::LocalReview>();
        review->failRequests = c.failRequest;
        InAppReviewManager::SetReviewService(review);
        coretest::LogCapture log;
        InAppReviewManager::Instance()->ShowReviewPopup();
        engine.Step(4, 0.125);
        EXPECT_EQ(review->Requests(), 1);
        EXPECT_EQ(review->Launches(), c.launches);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(log.Contains("inappreview"));
        // The service is set statically and would outlive this case, so it is taken out before the
        // objects go and the next case brings its own.
        InAppReviewManager::SetReviewService(nullptr);
        engine.DestroyAll();
    }
}

TEST_F(ReviewTest, ACallWhileAFlowIsUnderWayLaunchesNoSecondOne) {
    ColdStart();
    auto review = std::make_shared<platform::LocalReview>();
    InAppReviewManager::SetReviewService(review);
    auto* manager = InAppReviewManager::Instance();
    manager->ShowReviewPopup();
    manager->ShowReviewPopup();  // the answers of the first are still on their way
    engine.Step(4, 0.125);
    EXPECT_EQ(review->Requests(), 1);
    EXPECT_EQ(review->Launches(), 1);
    manager->ShowReviewPopup();  // once it has ended, a new call runs a new flow
    engine.Step(4, 0.125);
    // Two requests for three calls: the second call was dropped, not put off until the first flow
    // ended, or this would be 3.
    EXPECT_EQ(review->Requests(), 2);
    EXPECT_EQ(review->Launches(), 2);
    InAppReviewManager::SetReviewService(nullptr);
    engine.DestroyAll();
}

}  // namespace
