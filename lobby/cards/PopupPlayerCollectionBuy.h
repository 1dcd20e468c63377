/*
 * Declares a full-screen popup that offers one collectible player for sale. Create and SetInfo
 * take the same data row, index and buy callback, and Create adds two popup options, which default
 * to not accumulating and to a dimmed layer.
 */
#pragma once

#include <array>
#include <functional>

#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Label;
class Texture;
}  // namespace gui
class LocalMetaData_PLAYER_COLLECTION;
class TibSwitch;

// The purchase of the next collectible player, shown on the chosen stadium's ground.
class PopupPlayerCollectionBuy : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupPlayerCollectionBuy";
    using BuyCallback = std::function<bool()>;

    BuyCallback _BuyCallback;
    engine::Ref<gui::Texture> _StadiumTexture;
    // The size is fixed, so an index into this array must stay within 0 to 9.
    std::array<engine::Vector3, 10> _StadiumPositions{};
    engine::Ref<gui::Label> _NameLabel, _PriceLabel;
    engine::Ref<TibSwitch> _PlayerTypeSwitch;

    static PopupPlayerCollectionBuy* Create(const LocalMetaData_PLAYER_COLLECTION& data, int index,
                                            BuyCallback buyCallback, bool isAccumulate = false,
                                            bool hasDimmedLayer = true);
    void SetInfo(const LocalMetaData_PLAYER_COLLECTION& data, int index, BuyCallback buyCallback);
    void OnClickBuy();

    static const char* TypeOfName(const std::string& nameId);
};
