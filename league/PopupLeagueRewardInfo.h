#pragma once

#include <array>

#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Label;
}

// The gems of the player's grade by rank bracket.
class PopupLeagueRewardInfo : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupLeagueRewardInfo";

    static PopupLeagueRewardInfo* Create(bool isAccumulate = true, bool hasDimmedLayer = true);
    void SetInfo();

    std::array<engine::Ref<gui::Label>, 5> _RewardCountLabels;
};
