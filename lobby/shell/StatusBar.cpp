/*
 * Shows saved amounts from the inventory and keeps coins and gems that are still flying in out of
 * the labels. HoldBack sets a reward aside, AddCoin or AddGem count it in token by token, and
 * Release drops what is left. A redraw may come at any point in between, since it works from the
 * stored amount less the held one.
 */
#include "lobby/shell/StatusBar.h"

#include <algorithm>
#include <string>

#include "core/FirebaseMng.h"
#include "core/TibUtil.h"
#include "data/GameConstant.h"
#include "data/LocalData_PRICE.h"
#include "data/LocalInventory.h"
#include "engine/gui/BasicSprite.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "lobby/shell/UILobby.h"

namespace {

int Amount(const std::string& key) {
    auto* inventory = LocalInventory::Instance();
    return inventory ? inventory->GetDataInt(key) : 0;
}

void Write(const engine::Ref<gui::Label>& label, int value) {
    if (auto* l = label.get()) l->SetText(TibUtil::ConvertComma(value));
}

}  // namespace

LocalData_PRICE* StatusBar::expPrice() {
    auto* inventory = LocalInventory::Instance();
    return inventory ? inventory->GetDataAs<LocalData_PRICE>("PRICE_LEVEL") : nullptr;
}

float StatusBar::GaugeFill(int level, int exp, const std::vector<int>& prices) {
    const int count = static_cast<int>(prices.size());
    // With prices {100, 200}, level 2 and 150 experience, 100 went to level 1, so the fill is 50 /
    // 200 = 0.25. Level 3 is past the ladder and gives 1.
    if (level > count) return 1.0f;
    if (level < 1) return 0.0f;
    int before = 0;
    for (int i = 0; i < level - 1; ++i) before += prices[i];
    const int next = prices[level - 1];
    if (next == 0) return 0.0f;
    return static_cast<float>(exp - before) / static_cast<float>(next);
}

gui::Sprite* StatusBar::SprCoin() const {
    return _sprCoin.get();
}

gui::Sprite* StatusBar::SprGem() const {
    return _sprGem.get();
}

void StatusBar::Start() {
    // A second bar stops here, before it can draw or replace the redraw hook.
    if (!ClaimInstance()) return;
    _lv = Amount("LEVEL");
    _coin = Amount(GameConstant::coinAssetCode);
    _gem = Amount(GameConstant::gemAssetCode);
    _trophy = Amount("Trophy");
    Write(_lbCoin, _coin);
    Write(_lbGem, _gem);
    Write(_lbTrophy, _trophy);
    DrawGauge();
    LocalInventory::Hooks().redrawStatusBar = [] {
        if (auto* bar = StatusBar::Instance()) bar->ReDraw();
    };
}

void StatusBar::OnDestroy() {
    // Only the registered bar clears the hook, so destroying a duplicate doesn't cut off the live
    // one.
    if (Instance() == this) LocalInventory::Hooks().redrawStatusBar = nullptr;
}

void StatusBar::DrawGauge() {
    const LocalData_PRICE* price = expPrice();
    const std::vector<int> prices =
        price ? std::vector<int>(price->prices.begin(), price->prices.end()) : std::vector<int>{};
    const int exp = Amount("EXP");
    // An absent ladder gives an empty list, so a level of 1 or more ends in this branch and the
    // next one never touches a null price.
    if (_lv > static_cast<int>(prices.size())) {
        _exp = 0;
    } else if (_lv >= 1) {
        _exp = exp - price->GetBeforePriceTotal(_lv);
        _nextExp = prices[_lv - 1];
    }
    if (auto* gauge = _sprExpGauge.get()) gauge->SetFillAmount(GaugeFill(_lv, exp, prices));
}

void StatusBar::ReDraw() {
    _lv = Amount("LEVEL");
    // With 500 stored and 100 in flight the label shows 400.
    const int coin = Amount(GameConstant::coinAssetCode) - _coinInFlight;
    if (coin != _coin) {
        _coin = coin;
        Write(_lbCoin, _coin);
    }
    const int gem = Amount(GameConstant::gemAssetCode) - _gemInFlight;
    if (gem != _gem) {
        _gem = gem;
        Write(_lbGem, _gem);
    }
    _trophy = Amount("Trophy");
    Write(_lbTrophy, _trophy);
    DrawGauge();
}

void StatusBar::HoldBack(bool gem, int amount) {
    (gem ? _gemInFlight : _coinInFlight) += std::max(amount, 0);
    ReDraw();
}

void StatusBar::AddCoin(int ap) {
    // The held amount falls as the label rises, so a redraw between tokens agrees with the count:
    // after a token of 30 from 100 held, 500 - 70 is the 430 shown.
    _coinInFlight = std::max(_coinInFlight - ap, 0);
    _coin += ap;
    Write(_lbCoin, _coin);
}

void StatusBar::AddGem(int cash) {
    FirebaseMng::FirebaseLog("earn_virtual_currency", "gemCount", std::to_string(cash));
    _gemInFlight = std::max(_gemInFlight - cash, 0);
    _gem += cash;
    Write(_lbGem, _gem);
}

void StatusBar::Release(bool gem, int amount) {
    int& held = gem ? _gemInFlight : _coinInFlight;
    // Stops at 0, so releasing more than is still held can't push the label above the stored
    // amount.
    held = std::max(held - std::max(amount, 0), 0);
    ReDraw();
}

void StatusBar::OnClickPlusAP() {
    if (auto* lobby = UILobby::Instance()) lobby->OpenPageShop();
}

void StatusBar::OnClickPlusCash() {
    if (auto* lobby = UILobby::Instance()) lobby->OpenPageShop();
}
