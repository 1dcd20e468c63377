#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class ClipPlayer;
class Sprite;
}  // namespace gui
class PopupYourPackInfo;

// One bought copy flying into the personal shop popup's level gauge.
class YourPackCard : public engine::Component {
public:
    static constexpr const char* kTemplate = "YourPackCard";
    void SetSpriteAndPlay(const std::string& spriteName);
    // The flight's end.
    void OnFinish();

    engine::Ref<PopupYourPackInfo> _popup;
    engine::Ref<gui::ClipPlayer> _anim;
    engine::Ref<gui::Sprite> _sprite;
};
