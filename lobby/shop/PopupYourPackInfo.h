#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class ClipPlayer;
class Label;
class Sprite;
}  // namespace gui
class LocalPersonalShopSlot;
class TibLabelParser;
class TibSwitch;

// Buying one personal-shop lot: the card, its progress to the next level, the price; the copies
// bought fly into the level gauge one after another (a tap skips to the end).
class PopupYourPackInfo : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupYourPackInfo";

    static PopupYourPackInfo* Create(LocalPersonalShopSlot* slot, bool isAccumulate = true,
                                     bool hasDimmedLayer = true);
    void SetInfo(LocalPersonalShopSlot* slot);
    void SetCardInfo(const std::string& assetCode);
    void OnClickBuy();
    // Pays and adds the copies; refused when the lot is bought already or the coins fall short.
    void RequestBuy();
    engine::Routine SetPurchased();
    void PlayGaugeAnim();
    void UpdateGaugeBar();
    void OnClickPopup() { _skipAnim = true; }
    int CardCnt() const { return _cardCnt; }
    bool IsBought() const { return _isBuying; }

    engine::Ref<TibLabelParser> _lpName;
    engine::Ref<gui::Sprite> _sprCardImage;
    // The card's cost at its level, written on the picture's cost plate.
    engine::Ref<gui::Label> _lbCardCost;
    engine::Ref<gui::Label> _lbCnt;
    engine::Ref<TibSwitch> _switchPrice;
    engine::Ref<TibSwitch> _switchIsMaxLv;
    engine::Ref<gui::Label> _lbCardCount;
    engine::Ref<gui::Label> _lbMaxLvCardCount;
    engine::Ref<gui::Sprite> _sprExpGauge;
    engine::Ref<gui::Sprite> _sprUpgradable;
    engine::Ref<gui::Label> _lbPriceAp;
    std::string _goCardPack = "YourPackCard";
    engine::Ref<gui::ClipPlayer> _cardBlinkAnim;
    engine::Ref<gui::ClipPlayer> _gaugeAnim;
    engine::Ref<engine::GameObject> _goSuperEff;
    engine::Ref<engine::GameObject> _goNormalEff;
    engine::Ref<engine::GameObject> _goInstantEff;
    engine::Ref<engine::GameObject> _goCardSlot;

private:
    std::string _cardAssetCode;
    int _copies = 0;
    int _price = 0;
    int _slotIndex = 0;
    bool _isBuying = false;
    std::function<void()> _buyCallback;
    int _cardCnt = 0;
    int _nextLvCnt = 0;
    bool _isMaxLv = false;
    bool _skipAnim = false;
    int _animCnt = 0;
    std::vector<engine::Ref<engine::GameObject>> _goCardClones;
    std::vector<engine::Ref<engine::GameObject>> _flying;
};
