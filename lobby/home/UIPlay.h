#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace gui {
class ScrollView;
}

// The lobby's play page: its list and the friend-match button.
class UIPlay : public engine::Component {
public:
    engine::Ref<engine::GameObject> _goTopMenuUI, _goCenterMenuUI, _goBottomUI;
    engine::Ref<gui::ScrollView> _ScrollView;

    // The list back at its start.
    void SetInfo();
    // Top group down by the top notch, centre group by half of it, bottom group up by the bottom
    // notch; relative moves, run once per scene.
    void RepositionUINotch();
    void OnClickFriendMatchStart();
};
