/*
 * Holds what the live and replay boards have in common: judging a showdown, showing the result
 * card, passing it on to the win card and displaying the cost. A turn starts with OnTurnReady
 * clearing the last result; later FillResultCard loads the new card, and OnFinishCardResult leads
 * on to the batting bar and the ball. Cost is shown twice, as lit icons and as a gauge, and the
 * two are changed together. Parts are looked up through references and skipped when absent.
 */
#include "match/boards/CardDeckBoard.h"

#include <algorithm>
#include <cmath>

#include "data/GameConstant.h"
#include "data/LocalMetaDataManager.h"
#include "engine/GameObject.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "engine/gui/TweenColor.h"
#include "engine/gui/TweenPosition.h"
#include "engine/gui/TweenScale.h"
#include "match/boards/CardLevelEffect.h"
#include "match/boards/CostIcon.h"
#include "match/live/EmoticonManager.h"
#include "match/live/GamePlayManager.h"
#include "match/live/UIMainGame.h"
#include "match/live/WinCard.h"
#include "ui/TibLabelParser.h"
#include "ui/TibShadowLabel.h"

using match::net::TacticCard;
using match::net::TacticCardUseType;

// Judges the showdown from the own side. If both cards fired or neither did, it is a draw.
// Otherwise a winner's grade depends on its own card alone, while a loss is super when either card
// is INSTANT: a NORMAL card that did not fire against an INSTANT one that did gives
// CARD_SUPER_LOSE and true. An own card of another use type gets the default Showdown.
CardDeckBoard::Showdown CardDeckBoard::ShowdownOf(const TacticCard& own, const TacticCard& other) {
    const bool ownFired = own.IsActivateEffect;
    const bool otherFired = other.IsActivateEffect;
    if (ownFired == otherFired) return {CARD_ANIM::CARD_DRAW, false};
    if (own.UseType != TacticCardUseType::INSTANT && own.UseType != TacticCardUseType::NORMAL) return {};
    const bool ownInstant = own.UseType == TacticCardUseType::INSTANT;
    if (ownFired)
        return ownInstant ? Showdown{CARD_ANIM::CARD_SUPER_WIN, true} : Showdown{CARD_ANIM::CARD_WIN, false};
    if (ownInstant || other.UseType == TacticCardUseType::INSTANT) return {CARD_ANIM::CARD_SUPER_LOSE, true};
    return {CARD_ANIM::CARD_LOSE, false};
}

float CardDeckBoard::CostFraction(float displayCost) {
    return std::fmod(displayCost + 0.001f, 1.0f);
}

// The endings are indexed by the enum's value, so their order must follow CARD_ANIM, and their
// text the clips AddCardClips registers.
std::string CardDeckBoard::ClipName(const char* prefix, CARD_ANIM anim) {
    static constexpr const char* kEndings[] = {"_card_in",   "_card_super_lose", "_card_super_win",
                                               "_card_lose", "_card_win",        "_card_draw"};
    return std::string(prefix) + kEndings[static_cast<std::size_t>(anim)];
}

void CardDeckBoard::ShowEmoticon(int index) {
    if (auto* emoticons = EmoticonManager::Instance()) emoticons->ShowMyEmoticon(index);
}

void CardDeckBoard::Init() {
    if (auto* tp = _tpCardResult.get()) tp->SetEnabled(false);
    if (auto* ts = _tsCardResult.get()) ts->SetEnabled(false);
    if (auto* tc = _tcCardResult.get()) tc->SetEnabled(false);
    ShowResultCard(false);
}

// Beyond what Init does, this rewinds the scale and colour tweens, so a card darkened last turn
// starts bright again, and puts the win card to sleep. The position tween is stopped but not
// rewound.
void CardDeckBoard::OnTurnReady() {
    if (auto* tp = _tpCardResult.get()) tp->SetEnabled(false);
    if (auto* ts = _tsCardResult.get()) {
        ts->SetEnabled(false);
        ts->ResetToBeginning();
    }
    if (auto* tc = _tcCardResult.get()) {
        tc->SetEnabled(false);
        tc->ResetToBeginning();
    }
    ShowResultCard(false);
    if (auto* win = _winCard.get()) win->Sleep();
}

void CardDeckBoard::ShowResultCard(bool shown) {
    if (auto* tex = _texCardResult.get()) tex->gameObject()->SetActive(shown);
}

engine::GameObject* CardDeckBoard::ResultCardObject() const {
    if (auto* tc = _tcCardResult.get()) return tc->gameObject();
    if (auto* tex = _texCardResult.get()) return tex->gameObject();
    return nullptr;
}

// Cost and level come from the match's card, name and badge data from the local table. The shadow
// is synced last because it has to follow the compare label's new text.
void CardDeckBoard::FillResultCard(const TacticCard& card) {
    if (auto* tex = _texCardResult.get()) tex->SetTexture(card.GetImageName());
    auto row = LocalMetaDataManager::GetCard(card.Name);
    // A card the table lacks shows no name rather than the previous card's.
    if (auto* name = _lpCardResultName.get()) name->SetId(row ? row->Name : std::string());
    if (auto* badge = _levelEffect.get()) badge->SetEffect(row.get(), card.Lv);
    if (auto* glow = _goSuperEff.get()) glow->SetActive(card.UseType == TacticCardUseType::INSTANT);
    const std::string cost = std::to_string(card.Cost);
    if (auto* label = _lbCardResultCost.get()) label->SetText(cost);
    if (auto* label = _lbCardCompareCost.get()) label->SetText(cost);
    if (auto* label = _lbCardLevel.get()) label->SetText("Lv." + std::to_string(card.Lv));
    if (auto* shadow = _lbCardCompareCostShadow.get()) shadow->Sync();
}

// A batter card goes to the batter, and a card for all goes there only while this side bats.
// Everything else, including a card the table lacks, goes to the other anchor.
void CardDeckBoard::HandOffWinCard(const TacticCard& card, bool sideIsBatting, bool hasDelay) {
    WinCard* win = _winCard.get();
    if (!win) return;
    auto row = LocalMetaDataManager::GetCard(card.Name);
    const bool atBatter = row && (row->HasType(GameConstant::batterAssetAttr) ||
                                  (row->HasType(GameConstant::allAssetAttr) && sideIsBatting));
    win->SetSpriteAndMove(card.GetImageName(), !atBatter, hasDelay);
    win->SetEffect(row.get(), card.Lv);
}

void CardDeckBoard::PlaySweep() {
    if (auto* sweep = _tpLightEffect.get()) {
        sweep->ResetToBeginning();
        sweep->PlayForward();
    }
}

engine::Routine CardDeckBoard::FinishDelay(bool sweep) {
    if (sweep) PlaySweep();
    co_await engine::Wait(kCardInDelay);
    OnFinishMoveTacticCard();
}

void CardDeckBoard::PlayClip(const char* prefix, CARD_ANIM anim) {
    if (auto* player = _anim.get()) player->Play(prefix + _animNames[static_cast<std::size_t>(anim)]);
}

// The roulette flag is read before the first wait, so it belongs to the result this routine began
// with. The manager is fetched again after each wait, since the match may have ended in the
// meantime.
engine::Routine CardDeckBoard::OnFinishCardResult(bool hasDelay) {
    auto* match = GamePlayManager::Instance();
    const bool roulette = match && match->PlayResultMsg().IsActiveRoulette();
    if (hasDelay) co_await engine::Wait(kSuperDelay);
    if (auto* m = GamePlayManager::Instance())
        if (auto* screen = m->UIMainGame()) screen->SetBattingBar();
    co_await engine::Wait(roulette ? kRouletteWait : kPlainWait);
    if (auto* m = GamePlayManager::Instance())
        if (auto* screen = m->UIMainGame()) screen->PlayBall();
}

void CardDeckBoard::ChangeGauge(gui::Sprite* gauge, float delta) {
    if (gauge) gauge->SetFillAmount(std::clamp(gauge->FillAmount() + delta / kGaugeScale, 0.0f, 1.0f));
}

void CardDeckBoard::SetDisplayCostBg(float cost) {
    if (auto* gauge = _sprGaugeCost.get()) gauge->SetFillAmount(std::clamp(cost / kGaugeScale, 0.0f, 1.0f));
}

void CardDeckBoard::SetDisplayCostBg_Enemy(float cost) {
    if (auto* gauge = _sprGaugeCost_Enemy.get())
        gauge->SetFillAmount(std::clamp(cost / kGaugeScale, 0.0f, 1.0f));
}

void CardDeckBoard::ChangeDisplayCostBg(float delta) {
    ChangeGauge(_sprGaugeCost.get(), delta);
}

void CardDeckBoard::ChangeDisplayCostBg_Enemy(float delta) {
    ChangeGauge(_sprGaugeCost_Enemy.get(), delta);
}

// The gauge starts from the fraction and gains 1 per lit icon: cost 3.4 with 3 lit gives 0.401 + 3
// = 3.401, divided by kGaugeScale. A missing icon adds nothing.
void CardDeckBoard::LightIcons(std::vector<engine::Ref<CostIcon>>& icons, gui::Sprite* gauge,
                               float displayCost, int lit) {
    if (gauge) gauge->SetFillAmount(std::clamp(CostFraction(displayCost) / kGaugeScale, 0.0f, 1.0f));
    for (std::size_t i = 0; i < icons.size(); ++i) {
        CostIcon* icon = icons[i].get();
        if (!icon) continue;
        // An animation still running from an earlier display must not move this gauge later.
        icon->StopTween();
        const bool on = static_cast<int>(i) < lit;
        icon->gameObject()->SetActive(on);
        if (on) ChangeGauge(gauge, 1);
    }
}

// Icons change one after another, kIconStep apart: from 5 to 3 plays icons 4 and 3 in reverse,
// from 3 to 5 plays 3 and 4 forward, and equal values do nothing. Each callback moves the gauge by
// one point and holds it as a Ref, because it runs after this function has returned.
void CardDeckBoard::AnimateIcons(std::vector<engine::Ref<CostIcon>>& icons, engine::Ref<gui::Sprite> gauge,
                                 int from, int to) {
    const int count = static_cast<int>(icons.size());
    auto icon = [&](int index) -> CostIcon* {
        return index >= 0 && index < count ? icons[index].get() : nullptr;
    };
    float delay = 0;
    if (to < from) {
        for (int i = from - 1; i >= to; --i, delay += kIconStep)
            if (CostIcon* c = icon(i)) c->PlayReverseTween(delay, [gauge] { ChangeGauge(gauge.get(), -1); });
    } else {
        for (int i = from; i < to; ++i, delay += kIconStep)
            if (CostIcon* c = icon(i)) c->PlayTween(delay, [gauge] { ChangeGauge(gauge.get(), 1); });
    }
}
