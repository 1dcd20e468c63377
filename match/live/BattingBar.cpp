/*
 * Fills the probability bar from a card and plays the roulette of a result. A preview goes through
 * SetInfo(card, true) straight to Visualize; a result goes through SetInfo(), which also stores
 * the dice, and TurnRoulette then slides the pointer, flashes a segment and fades the bar. An
 * empty pf1Name means there is nothing to show, and both Visualize and TurnRoulette stop on it.
 * Visibility is the panel's alpha, not the object's active state.
 */
#include "match/live/BattingBar.h"

#include "data/GameConstant.h"
#include "data/LocalMetaDataManager.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/TweenAlpha.h"
#include "engine/gui/TweenPosition.h"
#include "match/live/GamePlayManager.h"
#include "match/net/TacticCard.h"
#include "ui/TibLabelParser.h"

using match::net::TacticCard;

namespace {
void SetId(const engine::Ref<TibLabelParser>& parser, const std::string& id) {
    if (TibLabelParser* p = parser.get()) p->SetId(id);
}
gui::TweenPosition* PointerTween(gui::Sprite* pointer) {
    return pointer ? pointer->gameObject()->GetComponent<gui::TweenPosition>() : nullptr;
}
}  // namespace

void BattingBar::Awake() {
    _widget = GetComponent<gui::Panel>();
}

void BattingBar::Start() {
    if (gui::Sprite* bg = _sprBg.get()) _width = bg->Width();
    // Measured once here, because TurnRoulette resizes the flash sprites and their later width is
    // no longer the full gauge.
    if (gui::Sprite* left = _gaugeEffectLeft.get()) _gaugeWidth = left->Width();
    Hide();
    PointerReset();
}

void BattingBar::Clear() {
    pf1 = pf2 = 0;
    pf1Name.clear();
    pf2Name.clear();
}

void BattingBar::SetInfo(const TacticCard& card, bool visualize) {
    Clear();
    pf1 = card.PF1Rate;
    pf2 = card.PF2Rate;
    auto row = LocalMetaDataManager::GetCard(card.Name);
    if (row) {
        bool first = true;
        for (const auto& feature : row->GetStatFeatures()) {
            if (feature.attribute != "PF") continue;
            // Only two sums give names. At 0 the card has no odds and its PF feature names the
            // left side; at 100, as with 30 and 70, the first PF feature names the left side and
            // the next the right. Any other sum leaves both names empty, and Visualize hides the
            // bar.
            if (pf1 + pf2 == 0) {
                pf1Name = feature.name.name;
            } else if (pf1 + pf2 == 100) {
                (first ? pf1Name : pf2Name) = feature.name.name;
                first = false;
            }
        }
    }
    if (engine::GameObject* warning = _goWarning.get()) warning->SetActive(!card.IsAvailable);
    if (!card.IsAvailable) {
        // One warning is shown, for the first cause that applies: cost, then instant, then the
        // card's own condition.
        if (!card.IsCostAvailable)
            SetId(_lbpWarning, GameConstant::CARD_COST_ERROR_ID);
        else if (!card.IsInstantAvailable)
            SetId(_lbpWarning, GameConstant::CARD_INSTANT_ERROR_ID);
        else if (!card.IsConditionAvailable && row)
            SetId(_lbpWarning, row->ErrorID);
    }
    if (gui::Label* level = _lbCardLevel.get()) level->SetText("Lv." + std::to_string(card.Lv));
    SetId(_lbpCardName, row ? row->Name : std::string());
    if (visualize) Visualize();
}

void BattingBar::SetInfo() {
    // Cleared before the result is looked at, so that a TurnRoulette after a play where neither
    // card fired returns at once.
    Clear();
    GamePlayManager* manager = GamePlayManager::Instance();
    if (!manager) return;
    const auto& result = manager->PlayResultMsg();
    const TacticCard* card = result.OpponentUseTacticCard.IsActivateEffect ? &result.OpponentUseTacticCard
                             : result.MyUseTacticCard.IsActivateEffect     ? &result.MyUseTacticCard
                                                                           : nullptr;
    if (!card) return;
    SetInfo(*card, false);
    // A dice equal to pf1 would stop the pointer on the border between the segments. With pf1 30,
    // a dice of 30 becomes 29 and stops inside the left one, while 31 stays and falls in the right
    // one.
    _dice = result.Dice == pf1 ? result.Dice - 1 : result.Dice;
    Visualize();
}

void BattingBar::Visualize() {
    if (pf1Name.empty()) {
        Hide();
        return;
    }
    if (gui::Sprite* s = _sprPF1.get()) {
        // Without a split the left sprite stands for the whole bar: pf1 at 0 or 100 fills it
        // completely in pf2Color. With 30 it fills 0.3 in pf1Color.
        s->SetFillAmount(pf1 == 0 ? 1.0f : pf1 / 100.0f);
        s->SetColor(pf1 != 0 && pf1 != 100 ? pf1Color : pf2Color);
    }
    if (gui::Sprite* s = _sprPF2.get()) {
        s->SetFillAmount(pf2 / 100.0f);
        s->SetColor(pf2Color);
    }
    SetId(_lbpLeftDesc, pf1Name);
    if (gui::Label* l = _lbLeftProb.get()) {
        l->SetText(pf1 > 0 ? std::to_string(pf1) + "%" : std::string());
        l->SetColor(pf1 != 0 ? pf1TextColor : pf2TextColor);
    }
    SetId(_lbpRightDesc, pf2Name);
    if (engine::GameObject* group = _goRightProb.get()) group->SetActive(pf2 > 0);
    if (gui::Label* l = _lbRightProb.get()) {
        l->SetText(pf2 > 0 ? std::to_string(pf2) + "%" : std::string());
        l->SetColor(pf2TextColor);
    }
    if (gui::Sprite* pointer = _sprPointer.get()) pointer->gameObject()->SetActive(false);
    PointerReset();
    // A newer card restarts the wait, so only one delayed Show is pending.
    StopRoutine(_showLater);
    _showLater = StartRoutine(ShowLater());
}

engine::Routine BattingBar::ShowLater() {
    for (int i = 0; i < kShowDelayFrames; ++i) co_await engine::NextFrame();
    Show();
}

// Puts the pointer at the bar's left end, just above its top edge: a 400 by 20 background gives
// (-200, 11). TurnRoulette slides from wherever the pointer stands, so this has to run before each
// roulette.
void BattingBar::PointerReset() {
    gui::Sprite* pointer = _sprPointer.get();
    gui::Sprite* bg = _sprBg.get();
    if (!pointer || !bg) return;
    pointer->transform().SetParent(&bg->transform(), false);
    int x = -bg->Width() / 2;
    int y = bg->Height() / 2 + 1;
    pointer->transform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
}

void BattingBar::SetFlashWidth(gui::Sprite* flash, int width) {
    if (flash) flash->SetDimensions(width, flash->Height());
}

void BattingBar::TurnRoulette() {
    if (pf1Name.empty()) return;
    gui::Sprite* left = _gaugeEffectLeft.get();
    gui::Sprite* right = _gaugeEffectRight.get();
    gui::Sprite* pointer = _sprPointer.get();
    gui::TweenPosition* tween = PointerTween(pointer);
    // With no odds to draw, the pointer stays hidden and the left flash takes the full gauge. The
    // end is timed to the pointer tween's delay plus duration, as if it had run.
    if (pf1 + pf2 != 100) {
        _gaugeAnim = left ? left->gameObject()->GetComponent<gui::ClipPlayer>() : nullptr;
        SetFlashWidth(left, _gaugeWidth);
        Invoke([this] { OnFinishRoulette(); }, tween ? tween->delay + tween->duration : 0);
        return;
    }
    if (pointer) pointer->gameObject()->SetActive(true);
    if (tween && _sprBg) {
        tween->worldSpace = false;
        tween->from = pointer->transform().LocalPosition();
        // The dice is a percentage of the bar's width: 40 on a 400 wide bar ends 160 to the right
        // of the start.
        tween->to = tween->from + engine::Vector3{_dice / 100.0f * _sprBg->Width(), 0, 0};
        tween->SetOnFinished([this] { OnFinishRoulette(); });
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    if (pf1 < _dice) {
        // Each flash is the full gauge less the other segment. With a gauge of 420, a bar of 400
        // and pf1 30, the right flash is 420 - 120 = 300 wide.
        SetFlashWidth(right, _gaugeWidth - static_cast<int>(pf1 / 100.0f * _width));
        _gaugeAnim = right ? right->gameObject()->GetComponent<gui::ClipPlayer>() : nullptr;
    } else {
        SetFlashWidth(left, _gaugeWidth - static_cast<int>(pf2 / 100.0f * _width));
        _gaugeAnim = left ? left->gameObject()->GetComponent<gui::ClipPlayer>() : nullptr;
    }
    // Without a tween nothing would report the end, so the flash and the fade start now.
    if (!tween) OnFinishRoulette();
}

void BattingBar::OnFinishRoulette() {
    if (gui::ClipPlayer* anim = _gaugeAnim.get()) anim->Play();
    FadeOut(kFadeAfterRoulette);
}

void BattingBar::FadeOut(float tweenDuration) {
    // A show still waiting would undo the fade and leave a stale card up.
    StopRoutine(_showLater);
    gui::Panel* widget = _widget.get();
    gui::TweenAlpha* fade = _tweenAlpha.get();
    // A bar below half alpha counts as hidden already; fading it from 1 would make it flash up
    // first.
    if (!widget || widget->Alpha() < 0.5f || !fade) {
        StopAllRoutines();
        Hide();
        return;
    }
    fade->from = 1;
    fade->to = 0;
    fade->duration = tweenDuration;
    fade->ResetToBeginning();
    fade->PlayForward();
}

void BattingBar::Show() {
    if (gui::TweenAlpha* fade = _tweenAlpha.get()) {
        fade->ResetToBeginning();
        // A fade left running would pull the alpha down again after it is set to 1 below.
        fade->SetEnabled(false);
    }
    if (gui::Panel* widget = _widget.get()) widget->SetAlpha(1);
}

void BattingBar::Hide() {
    if (gui::TweenAlpha* fade = _tweenAlpha.get()) fade->SetEnabled(false);
    if (gui::Panel* widget = _widget.get()) widget->SetAlpha(0);
}
