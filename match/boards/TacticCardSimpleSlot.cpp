/*
 * Shows a card without taking input. SetInfo returns the view to rest and fills it from the card,
 * or hides it; ScaleCard then plays the highlight and UnScaleCard removes it. Both need the scale
 * and the position tween and do nothing if either is absent.
 */
#include "match/boards/TacticCardSimpleSlot.h"

#include "data/LocalMetaDataManager.h"
#include "engine/GameObject.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "engine/gui/TweenPosition.h"
#include "engine/gui/TweenScale.h"
#include "match/boards/CardLevelEffect.h"
#include "ui/TibLabelParser.h"

// The position must be stored before UnScaleCard runs, because that call writes it back; the other
// way round the card would land on the origin.
void TacticCardSimpleSlot::Awake() {
    _vecInitialPos = transform().LocalPosition();
    _hasInitialPos = true;
    UnScaleCard();
}

void TacticCardSimpleSlot::SetInfo(const match::net::TacticCard* card) {
    // The rest position is taken once, before the view has moved: the middle card rests at the
    // origin, so a zero position is no sign of a position not taken yet.
    if (!_hasInitialPos) {
        _vecInitialPos = transform().LocalPosition();
        _hasInitialPos = true;
    }
    // Runs before the card is looked at, so a highlight from the previous card is gone even when
    // the view is being hidden.
    UnScaleCard();
    if (!card || !card->IsShown) {
        _hasCard = false;
        _isEnable = false;
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    _tacticCard = *card;
    _hasCard = true;
    SetEnable(card->IsAvailable, true);
    if (auto* tex = _texCard.get()) tex->SetTexture(card->GetImageName());
    auto row = LocalMetaDataManager::GetCard(card->Name);
    if (auto* badge = _levelEffect.get()) badge->SetEffect(row.get(), card->Lv);
    if (auto* glow = _goSuperEff.get())
        glow->SetActive(card->UseType == match::net::TacticCardUseType::INSTANT);
    if (auto* eye = _sprEyeMark.get()) eye->gameObject()->SetActive(false);
    // An id is set even for a card the table lacks; the empty one keeps the previous card's name
    // from staying up.
    if (auto* name = _lpCardName.get()) name->SetId(row ? row->Name : std::string());
    if (auto* cost = _lbCost.get()) cost->SetText(std::to_string(card->Cost));
}

void TacticCardSimpleSlot::UnScaleCard() {
    auto* ts = _tsSlot.get();
    auto* tp = _tpSlot.get();
    if (!ts || !tp) return;
    // Both tweens stop before the scale and position are written, or a running highlight would
    // overwrite them on its next step.
    ts->SetEnabled(false);
    tp->SetEnabled(false);
    transform().SetLocalScale({1, 1, 1});
    transform().SetLocalPosition(_vecInitialPos);
}

void TacticCardSimpleSlot::SetEnable(bool isEnable, bool isGrey) {
    auto* overlay = _sprDisable.get();
    if (!overlay) return;
    _isEnable = isEnable;
    overlay->gameObject()->SetActive(!isEnable);
    if (auto* tex = _texCard.get()) tex->SetColor(isEnable || !isGrey ? _colorWhite : _colorGrey);
}

void TacticCardSimpleSlot::ScaleCard() {
    auto* ts = _tsSlot.get();
    auto* tp = _tpSlot.get();
    if (!ts || !tp) return;
    ts->ResetToBeginning();
    ts->PlayForward();
    tp->ResetToBeginning();
    tp->PlayForward();
}
