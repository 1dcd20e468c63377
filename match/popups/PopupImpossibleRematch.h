#pragma once

#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Label;
}

// Shown when the player cannot pay for a rematch: its cost beside the coins held.
class PopupImpossibleRematch : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupImpossibleRematch";

    static PopupImpossibleRematch* Create(bool isAccumulate, bool hasDimmedLayer);

    engine::Ref<gui::Label> _lbCost;
    engine::Ref<gui::Label> _lbAP;
};
