#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "match/net/TacticCard.h"
#include "ui/DragDropSlot.h"

namespace gui {
class Label;
class Sprite;
class Texture;
class TweenPosition;
class TweenScale;
}  // namespace gui
class CardLevelEffect;
class TibLabelParser;
class UIMainGame;

// A card of the player's hand. It can be tapped, held for a preview, dragged onto the drop zone
// and flown to the board once decided. It decides nothing itself: every action goes to the match
// screen, which hands it to the player's board.
class TacticCardBtnSlot : public DragDropSlot {
public:
    static constexpr float kHoldPreviewDelay = 1.0f;
    static constexpr float kHidePreview = 0.1f;

    void Awake() override;
    void Start() override;
    void OnPress(bool isPressed) override;
    void OnClick() override { OnClickCardSlot(); }
    void OnDragStart() override;
    void OnDragDropRelease(engine::GameObject* surface) override;

    // Handlers bound to the card's input events.
    void OnClickCardSlot();
    void OnPressSlot();
    void OnReleaseSlot();
    void OnDragOverSlot() {}
    void OnDragOutSlot() {}

    // The card's effect text in the current language, its figures at the card's level filled in.
    static std::string GetDescription(const match::net::TacticCard& card);

    // Deals a card; null hides the view and leaves it holding no card.
    void SetInfo(const match::net::TacticCard* card);
    void ShowDesc(bool isShown);
    void UnScaleCard();
    void SetEnable(bool isEnable, bool isGrey);
    void SelectCard();
    void DecideCard();

    // The card shown; null once the view was emptied.
    const match::net::TacticCard* TacticCard() const { return _hasCard ? &_tacticCard : nullptr; }
    bool IsEnable() const { return _isEnable; }
    bool IsHold() const { return isHold; }

    engine::Color _colorGrey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
    engine::Color _colorWhite{1, 1, 1, 1};
    engine::Ref<gui::Texture> _texCard;
    engine::Ref<TibLabelParser> _lpCardName;
    engine::Ref<gui::Sprite> _sprDisable;
    engine::Ref<engine::GameObject> _goDesc;
    engine::Ref<gui::Label> _lbDesc;
    engine::Ref<gui::Label> _lbCost;
    engine::Ref<gui::Sprite> _sprEyeMark;
    engine::Ref<CardLevelEffect> _levelEffect;
    engine::Ref<engine::GameObject> _goSuperEff;
    engine::Ref<engine::GameObject> _dropZone;

    bool IsCostAvailable = false;
    bool IsInstantAvailable = false;
    bool IsConditionAvailable = false;

private:
    static ::UIMainGame* Screen();
    bool AfterDropProcess(engine::GameObject* surface);
    engine::Routine OnPressAndHold();

    engine::Vector3 _vecInitialPos{};
    bool _hasInitialPos = false;
    std::vector<engine::Ref<gui::TweenScale>> _arrayTS;
    std::vector<engine::Ref<gui::TweenPosition>> _arrayTP;
    match::net::TacticCard _tacticCard;
    bool _hasCard = false;
    bool _isEnable = false;
    bool isHold = false;
    engine::RoutineHandle _hold;
};
