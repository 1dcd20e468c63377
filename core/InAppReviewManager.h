#pragma once

#include <memory>

#include "engine/Routine.h"
#include "engine/Singleton.h"

#include "platform/Review.h"

// Asks the store for the in-app review flow; the store decides whether the dialog shows. Errors
// only reach the log. One flow runs at a time: a call while one is under way adds none.
class InAppReviewManager : public engine::Singleton<InAppReviewManager> {
public:
    static constexpr const char* _PopupCount = "Review_Popup_Count";

    void Awake() override;
    void ShowReviewPopup();

    // The review service (a local one unless set; tests set a scripted one).
    static void SetReviewService(std::shared_ptr<platform::ReviewService> service);

private:
    engine::Routine RequestReview();

    engine::RoutineHandle review_;
};
