#pragma once

#include <memory>

#include "engine/Routine.h"
#include "engine/Singleton.h"

#include <optional>

#include "platform/Review.h"

// Asks the store for the in-app review flow; the store decides whether the dialog shows. Errors
// only reach the log.
class InAppReviewManager : public engine::Singleton<InAppReviewManager> {
public:
    static constexpr const char* _PopupCount = "Review_Popup_Count";

    void Awake() override;
    void ShowReviewPopup();

    // The review service (a local one unless set; tests set a scripted one).
    static void SetReviewService(std::shared_ptr<platform::ReviewService> service);

private:
    engine::Routine RequestReview();

    std::optional<platform::AsyncResult<platform::ReviewInfo>> requested_;
    std::optional<platform::AsyncResult<void>> launched_;
};
