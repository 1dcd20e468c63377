#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "match/net/SCTurnStart.h"
#include "match/net/TacticCard.h"

namespace engine {
class GameObject;
}
namespace gui {
class ClipPlayer;
class Label;
class Sprite;
class Texture;
class TweenColor;
class TweenPosition;
class TweenScale;
}  // namespace gui
class CardLevelEffect;
class CostIcon;
class TacticCardBtnSlot;
class TibLabelParser;
class TibShadowLabel;
class WinCard;

// One side's half of the match screen: the hand, the result card of the turn, the cost display
// and the win card. The match screen holds a home-side and an away-side board and talks to them
// only through these operations; each kind of board overrides what it does.
class CardDeckBoard : public engine::Component {
public:
    static constexpr int TacticCardNum = 5;
    static constexpr int costIconPerCost = 5;
    // The gauge is measured in fifteenths of a full bar.
    static constexpr float kGaugeScale = 15;
    static constexpr float kCardInDelay = 1.0f;
    static constexpr float kSuperDelay = 1.0f;
    static constexpr float kRouletteWait = 1.6f;
    static constexpr float kPlainWait = 1.0f;
    static constexpr float kIconStep = 0.1f;

    enum class CARD_ANIM {
        CARD_IN = 0,
        CARD_SUPER_LOSE = 1,
        CARD_SUPER_WIN = 2,
        CARD_LOSE = 3,
        CARD_WIN = 4,
        CARD_DRAW = 5
    };

    // What a side shows after the two cards met: the clip (none for a card without a use type)
    // and whether the outcome was a super one, which keeps the win card longer and delays the play.
    struct Showdown {
        std::optional<CARD_ANIM> anim;
        bool hasDelay = false;
    };
    static Showdown ShowdownOf(const match::net::TacticCard& own, const match::net::TacticCard& other);
    // The fraction of a display cost as the gauge shows it: (cost + 0.001) mod 1, with the sign of
    // the cost, so 2.9995 gives 0.0005.
    static float CostFraction(float displayCost);

    virtual void Init();
    virtual void OnTurnReady();
    // A replayed turn start of this board's team.
    virtual void OnTurnReady(const match::net::SCTurnStart& /*message*/) {}
    virtual void SetNextCard(const std::vector<match::net::TacticCard>& /*cards*/) {}
    virtual void SetResultTacticCard(const match::net::TacticCard& /*tacticCard*/) {}
    virtual void SetResultTacticCard() {}
    virtual void MoveResultCard(const match::net::TacticCard& /*tacticCard*/) {}
    virtual void MoveResultCard() {}
    virtual void OnFinishMoveTacticCard() {}
    virtual void OnReturnResultCard(bool /*hasDelay*/) {}
    virtual void OnClickCard(TacticCardBtnSlot* /*cardSlot*/) {}
    virtual void OnDragCardStart(TacticCardBtnSlot* /*cardSlot*/) {}
    virtual void OnDragCardSuccess(TacticCardBtnSlot* /*cardSlot*/) {}
    virtual void OnDragUnabledCard(TacticCardBtnSlot* /*cardSlot*/) {}
    virtual void OnSelectCard(TacticCardBtnSlot* /*cardSlot*/) {}
    virtual void OnSelectCard(const match::net::TacticCard& /*tacticCard*/) {}
    virtual void OnDecideCard(TacticCardBtnSlot* /*cardSlot*/) {}
    virtual void OpenEmoticon() {}
    virtual void CloseEmoticon() {}
    virtual void ShowEmoticon(int index);
    virtual void HideTacticCards() {}

    engine::GameObject* GoDecidedCardDest() const { return _goDecidedCardDest.get(); }
    void ReturnCost(float value) { _returnCost = value; }
    float ReturnCostValue() const { return _returnCost; }
    // Gauge fills, in fifteenths; a board without that gauge ignores them.
    void SetDisplayCostBg(float cost);
    void SetDisplayCostBg_Enemy(float cost);
    void ChangeDisplayCostBg(float delta);
    void ChangeDisplayCostBg_Enemy(float delta);
    // The end of a result: the optional super delay, the batting bar, the roulette wait, the play.
    engine::Routine OnFinishCardResult(bool hasDelay);
    // The name of a side's clip: "home" or "away" followed by the clip's ending.
    static std::string ClipName(const char* prefix, CARD_ANIM anim);

    engine::Ref<gui::Texture> _texCardResult;
    engine::Ref<TibLabelParser> _lpCardResultName;
    engine::Ref<gui::Label> _lbCardResultCost;
    engine::Ref<gui::Label> _lbCardLevel;
    engine::Ref<gui::TweenPosition> _tpCardResult;
    engine::Ref<gui::TweenScale> _tsCardResult;
    engine::Ref<gui::TweenColor> _tcCardResult;
    engine::Ref<engine::GameObject> _goSuperEff;
    engine::Ref<CardLevelEffect> _levelEffect;
    engine::Ref<gui::Label> _lbCardCompareCost;
    engine::Ref<TibShadowLabel> _lbCardCompareCostShadow;
    engine::Ref<gui::TweenPosition> _tpLightEffect;
    engine::Ref<engine::GameObject> _goDecidedCardDest;
    std::array<std::string, 6> _animNames{"_card_in",   "_card_super_lose", "_card_super_win",
                                          "_card_lose", "_card_win",        "_card_draw"};
    engine::Ref<WinCard> _winCard;
    engine::Ref<gui::Sprite> _sprGaugeCost;
    engine::Ref<gui::Sprite> _sprGaugeCost_Enemy;
    // Plays the board's card clips.
    engine::Ref<gui::ClipPlayer> _anim;

protected:
    // The result card filled from one card: picture, name, badge, glow, costs and level.
    void FillResultCard(const match::net::TacticCard& card);
    void ShowResultCard(bool shown);
    // The card's win card: at the batter's spot for a batter card or an all-purpose card of the
    // batting side, else at the pitcher's.
    void HandOffWinCard(const match::net::TacticCard& card, bool sideIsBatting, bool hasDelay);
    // The card-in delay: the light sweep when this side alone fired, then after a second the
    // showdown.
    engine::Routine FinishDelay(bool sweep);
    void PlaySweep();
    void PlayClip(const char* prefix, CARD_ANIM anim);
    // The object cost tokens start from: the result card's colour tween's.
    engine::GameObject* ResultCardObject() const;

    // A cost display: hide all icons, set the gauge to the fraction and light `lit` icons, each
    // one fifteenth. Indices outside the list are left out.
    static void LightIcons(std::vector<engine::Ref<CostIcon>>& icons, gui::Sprite* gauge, float displayCost,
                           int lit);
    // The icons between `from` and `to` grow in or shrink away, one every 0.1 s, each moving the
    // gauge by a fifteenth when it ends.
    static void AnimateIcons(std::vector<engine::Ref<CostIcon>>& icons, engine::Ref<gui::Sprite> gauge,
                             int from, int to);
    static void ChangeGauge(gui::Sprite* gauge, float delta);

    float _returnCost = 0;
};
