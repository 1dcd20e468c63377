#pragma once

#include "engine/Singleton.h"

// Asks the store for the in-app review flow.
class InAppReviewManager : public engine::Singleton<InAppReviewManager> {
public:
    void Awake() override;
};
