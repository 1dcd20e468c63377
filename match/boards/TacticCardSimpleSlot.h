#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "match/net/TacticCard.h"

namespace engine {
class GameObject;
}
namespace gui {
class Label;
class Sprite;
class Texture;
class TweenPosition;
class TweenScale;
}  // namespace gui
class CardLevelEffect;
class TibLabelParser;

// A passive card view with an optional highlight: a team's hand in replay playback.
class TacticCardSimpleSlot : public engine::Component {
public:
    void Awake() override;

    // A null card, or one that is not shown, hides the view.
    void SetInfo(const match::net::TacticCard* card);
    void UnScaleCard();
    void SetEnable(bool isEnable, bool isGrey);
    // The highlight of the card a team chose.
    void ScaleCard();

    const match::net::TacticCard* TacticCard() const { return _hasCard ? &_tacticCard : nullptr; }
    bool IsEnable() const { return _isEnable; }

    engine::Color _colorGrey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
    engine::Color _colorWhite{1, 1, 1, 1};
    engine::Ref<gui::Texture> _texCard;
    engine::Ref<TibLabelParser> _lpCardName;
    engine::Ref<gui::Sprite> _sprDisable;
    engine::Ref<gui::Label> _lbCost;
    engine::Ref<gui::TweenScale> _tsSlot;
    engine::Ref<gui::TweenPosition> _tpSlot;
    engine::Ref<CardLevelEffect> _levelEffect;
    engine::Ref<engine::GameObject> _goSuperEff;
    engine::Ref<gui::Sprite> _sprEyeMark;

private:
    engine::Vector3 _vecInitialPos{};
    bool _hasInitialPos = false;
    match::net::TacticCard _tacticCard;
    bool _hasCard = false;
    bool _isEnable = false;
};
