#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class Sprite;
}
class TibSwitch;

// One place of the player collection: its player type and whether it is owned, next or locked.
class PlayerCollectionItem : public engine::Component {
public:
    // "Useable", "Buyable", "Buydisable".
    engine::Ref<TibSwitch> _StatusSwitch;
    // "Catcher", "Pitcher", "Batter", "Fielder".
    engine::Ref<TibSwitch> _PlayerTypeSwitch;
    engine::Ref<gui::Sprite> _Sprite;

    void Init(int index);
    void SetCase_Status(const std::string& state);

    // The player type of place `index`.
    static const char* TypeOf(int index);
};
