#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class Toggle;
}
class TibSwitch;

// One emoticon set on the card page's emoticon tab: its picture, whether it is owned, and its use
// and info buttons.
class EmoticonInventorySlot : public engine::Component {
public:
    static constexpr const char* kTemplate = "EmoticonInventorySlot";

    void SetInfo(int index, bool owner, std::function<void(int)> useCallback);
    void SetOwner(bool owner) { _Owner = owner; }
    void OnClickedChange();
    // Uses the set; a set the player does not own is refused.
    void OnClickUseThisEmoticon();
    void OnClickEmoticonInfo();

    std::function<void(int)> _UseCallback;
    int _Index = 0;
    bool _Owner = false;
    engine::Ref<TibSwitch> _ImageSwitch;
    engine::Ref<gui::Toggle> _toggleSelectMode;
    engine::Ref<engine::GameObject> _CanUseObject;
    engine::Ref<engine::GameObject> _CantUseObject;
};
