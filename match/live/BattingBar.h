#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace gui {
class ClipPlayer;
class Label;
class Panel;
class Sprite;
class TweenAlpha;
}  // namespace gui
namespace match::net {
class TacticCard;
}
class TibLabelParser;

// The effect-probability bar: a card's two effects side by side as filled segments with their
// names and percentages, its level and name, and a warning when it cannot be played now. As a
// preview it shows one hand card; after a play result it runs a roulette whose pointer slides to
// the server's dice value and flashes the segment it stops in.
class BattingBar : public engine::Component {
public:
    static constexpr int kShowDelayFrames = 3;
    static constexpr float kFadeAfterRoulette = 0.3f;

    void Awake() override;
    void Start() override;

    // The roulette of the last play result: the opponent's card when it fired, else the player's
    // when it fired; with neither the bar is left as it is.
    void SetInfo();
    void SetInfo(const match::net::TacticCard& card, bool visualize);
    void Visualize();
    void TurnRoulette();
    void OnFinishRoulette();
    void FadeOut(float tweenDuration);
    void Show();
    void Hide();
    void Clear();
    void PointerReset();

    // The pointer's target, in percent of the bar.
    int Dice() const { return _dice; }
    gui::ClipPlayer* GaugeAnim() const { return _gaugeAnim.get(); }

    engine::Color pf1Color{255 / 255.0f, 216 / 255.0f, 0, 1};
    engine::Color pf1TextColor{255 / 255.0f, 239 / 255.0f, 152 / 255.0f, 1};
    engine::Color pf2Color{0, 162 / 255.0f, 255 / 255.0f, 1};
    engine::Color pf2TextColor{183 / 255.0f, 229 / 255.0f, 255 / 255.0f, 1};

    engine::Ref<gui::Sprite> _sprBg;
    engine::Ref<gui::Sprite> _sprPF1;
    engine::Ref<gui::Sprite> _sprPF2;
    std::string pf1Name;
    std::string pf2Name;
    int pf1 = 0;
    int pf2 = 0;
    engine::Ref<gui::Sprite> _sprPointer;
    engine::Ref<TibLabelParser> _lbpLeftDesc;
    engine::Ref<TibLabelParser> _lbpRightDesc;
    engine::Ref<gui::Label> _lbLeftProb;
    engine::Ref<engine::GameObject> _goRightProb;
    engine::Ref<gui::Label> _lbRightProb;
    engine::Ref<gui::Label> _lbCardLevel;
    engine::Ref<TibLabelParser> _lbpCardName;
    engine::Ref<gui::TweenAlpha> _tweenAlpha;
    engine::Ref<gui::Sprite> _gaugeEffectLeft;
    engine::Ref<gui::Sprite> _gaugeEffectRight;
    engine::Ref<engine::GameObject> _goWarning;
    engine::Ref<TibLabelParser> _lbpWarning;

private:
    engine::Routine ShowLater();
    void SetFlashWidth(gui::Sprite* flash, int width);

    engine::RoutineHandle _showLater;
    int _dice = 0;
    int _width = 0;
    engine::Ref<gui::ClipPlayer> _gaugeAnim;
    int _gaugeWidth = 0;
    engine::Ref<gui::Panel> _widget;
};
