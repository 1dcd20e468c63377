#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class ClipPlayer;
}

// One animated emoticon image, in the match, the tutorial and lobby popups.
class EmoticonSlot : public engine::Component {
public:
    void Start() override;
    // Shows it (its animation from the start) or hides it.
    void SetActive(bool isActive);

    engine::Ref<gui::ClipPlayer> _anim;

private:
    // The tutorial lifts the emoticon above its own highlight; once per slot, or the lift would
    // climb past the rest of the screen each time it shows.
    void ApplyTutorialStyle();
    bool _isStyled = false;
};
