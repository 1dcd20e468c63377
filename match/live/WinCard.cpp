/*
 * Shows a played card at the batter's or pitcher's spot and times its stay. SetSpriteAndMove
 * places the card and starts Fade, which plays both tweens forward after a delay and ends by
 * calling Sleep to reverse them. A null reference skips only its own step.
 */
#include "match/live/WinCard.h"

#include "engine/gui/Sprite.h"
#include "engine/gui/TweenColor.h"
#include "engine/gui/TweenScale.h"
#include "match/boards/CardLevelEffect.h"

void WinCard::SetSpriteAndMove(const std::string& spriteName, bool isPitcher, bool isSuper) {
    if (gui::Sprite* sprite = _cardSprite.get()) sprite->SetSpriteName(spriteName);
    if (engine::GameObject* spot = isPitcher ? _tfPitcher.get() : _tfBatter.get())
        transform().SetLocalPosition(spot->transform().LocalPosition());
    if (engine::GameObject* glow = _goSuperEff.get()) glow->SetActive(isSuper);
    // A card that fires again while the last one is still shown starts its own stay.
    StopRoutine(_fade);
    _fade = StartRoutine(Fade(isSuper));
}

void WinCard::SetEffect(const LocalMetaData_CARD* row, int lv) {
    if (CardLevelEffect* effect = _levelEffect.get()) effect->SetEffect(row, lv);
}

void WinCard::Sleep() {
    if (gui::TweenColor* tc = _tweenColor.get()) tc->PlayReverse();
    if (gui::TweenScale* ts = _tweenScale.get()) ts->PlayReverse();
}

engine::Routine WinCard::Fade(bool isSuper) {
    co_await engine::Wait(FADE_IN_DELAY);
    if (gui::TweenColor* tc = _tweenColor.get()) tc->PlayForward();
    if (gui::TweenScale* ts = _tweenScale.get()) ts->PlayForward();
    // This wait begins as the forward tweens start, so Sleep comes 1.0 + 2.3 = 3.3 after the
    // routine began for a super card.
    co_await engine::Wait(isSuper ? FADE_OUT_DELAY_SUPER : FADE_OUT_DELAY);
    Sleep();
}
