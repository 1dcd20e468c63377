#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace gui {
class Sprite;
class TweenColor;
class TweenScale;
}  // namespace gui
class CardLevelEffect;
class LocalMetaData_CARD;

// The big card that appears over the batter's or the pitcher's spot when a played card's effect
// takes hold, stays for a moment and fades back.
class WinCard : public engine::Component {
public:
    static constexpr float FADE_IN_DELAY = 1.0f;
    static constexpr float FADE_OUT_DELAY = 1.3f;
    static constexpr float FADE_OUT_DELAY_SUPER = 2.3f;

    void Start() override { Sleep(); }

    void SetSpriteAndMove(const std::string& spriteName, bool isPitcher, bool isSuper);
    void SetEffect(const LocalMetaData_CARD* row, int lv);
    // Both tweens play back: the card fades away.
    void Sleep();

    engine::Ref<gui::TweenColor> _tweenColor;
    engine::Ref<gui::TweenScale> _tweenScale;
    engine::Ref<gui::Sprite> _cardSprite;
    engine::Ref<engine::GameObject> _tfBatter;
    engine::Ref<engine::GameObject> _tfPitcher;
    engine::Ref<CardLevelEffect> _levelEffect;
    engine::Ref<engine::GameObject> _goSuperEff;

private:
    engine::Routine Fade(bool isSuper);
    engine::RoutineHandle _fade;
};
