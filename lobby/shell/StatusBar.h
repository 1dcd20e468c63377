#pragma once

#include <vector>

#include "engine/Object.h"
#include "engine/Singleton.h"

namespace gui {
class Label;
class Sprite;
class BasicSprite;
}  // namespace gui
class LocalData_PRICE;

// The lobby's top bar: coins, gems, trophies and the team-level gauge. The inventory redraws it
// after every save while it exists.
class StatusBar : public engine::Singleton<StatusBar> {
public:
    engine::Ref<gui::Label> _lbTrophy, _lbCoin, _lbGem;
    engine::Ref<gui::Sprite> _sprCoin, _sprGem;
    engine::Ref<gui::BasicSprite> _sprExpGauge;

    // The coin and gem amounts as shown.
    int _coin = 0, _gem = 0, _exp = 0, _nextExp = 0, _lv = 0, _trophy = 0;
    // Rewards already in the inventory whose tokens are still flying in: the labels show the
    // stored amounts less these, whatever save redraws the bar meanwhile.
    int _coinInFlight = 0, _gemInFlight = 0;

    // Registers the bar (the first bar of the scene) and draws every value.
    void Awake() override {}
    void Start() override;
    void OnDestroy() override;

    gui::Sprite* SprCoin() const;
    gui::Sprite* SprGem() const;

    // Redraws from the saved amounts; the coin and gem labels only when their value changed.
    void ReDraw();
    // A reward of `amount` coins (or gems), already in the inventory, starts flying in: the label
    // goes on showing the amount without it.
    void HoldBack(bool gem, int amount);
    // One token landed: its share counts the label up; the stored amounts are the caller's.
    void AddCoin(int ap);
    void AddGem(int cash);
    // The flight has ended: what its tokens did not count up (the shares' rounding) is shown too.
    void Release(bool gem, int amount);
    // The plus buttons beside coins and gems: the shop page, the bottom bar as it was.
    void OnClickPlusAP();
    void OnClickPlusCash();

    // The gauge's fill for a level and the experience gathered: full past the price ladder, empty
    // when the level's price is 0, else the share of the level's price gathered so far.
    static float GaugeFill(int level, int exp, const std::vector<int>& prices);

private:
    // The level ladder; looked up on each use, since a cloud load replaces the records.
    static LocalData_PRICE* expPrice();
    void DrawGauge();
};
