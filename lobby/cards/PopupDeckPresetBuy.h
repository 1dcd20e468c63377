#pragma once

#include <functional>

#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Label;
}

// Asks for the gems of the next deck preset slot: takes them, then hands over to the callback
// that unlocks the slot. It knows nothing of presets itself.
class PopupDeckPresetBuy : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupDeckPresetBuy";

    static PopupDeckPresetBuy* Create(std::function<void()> buyCallback, int price, bool isAccumulate = true,
                                      bool hasDimmedLayer = true);
    void SetInfo(std::function<void()> buyCallback, int price);
    // Too few gems: the alert, nothing spent. Without a callback nothing is spent either, since
    // nothing would be given for the gems.
    void OnClickBuyPreset();

    std::function<void()> _BuyCallback;
    int _UnlockPrice = 0;
    engine::Ref<gui::Label> _PriceText;
    engine::Ref<engine::GameObject> _Rule;
};
