#pragma once

#include "engine/Singleton.h"

// The lobby's badge checker: lights the tab dots that saved data calls for when the lobby opens.
class NotiManager : public engine::Singleton<NotiManager> {
public:
    void Awake() override;

    // The card dot at the first card whose upgrade notice is unseen; the shop dot while the personal
    // shop's reward is unclaimed. Never hides a dot.
    void Init();
    // Marks every pending card notice as seen and saves.
    void OnCardSkipNoti();
};
