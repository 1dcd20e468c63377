/*
 * Sells a preset slot for gems: it shows the price, checks the balance on a click, takes the gems
 * and then runs the stored callback. SetInfo must supply price and callback before a click can
 * buy. The popup does not close itself after a purchase.
 */
#include "lobby/cards/PopupDeckPresetBuy.h"

#include <string>

#include "core/TibUtil.h"
#include "data/GameConstant.h"
#include "data/LocalInventory.h"
#include "engine/Log.h"
#include "lobby/shell/LobbyWidgets.h"
#include "ui/PopupCommonAlert.h"
#include "ui/PopupManager.h"

using namespace lobbyui;

PopupDeckPresetBuy* PopupDeckPresetBuy::Create(std::function<void()> buyCallback, int price,
                                               bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    PopupDeckPresetBuy* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupDeckPresetBuy>();
        // The callback is moved, so this setup can hand it over only once.
        if (made) made->SetInfo(std::move(buyCallback), price);
    });
    return made;
}

void PopupDeckPresetBuy::SetInfo(std::function<void()> buyCallback, int price) {
    _UnlockPrice = price;
    SetText(_PriceText, std::to_string(price));
    _BuyCallback = std::move(buyCallback);
    std::string country = TibUtil::GetCountry();
    // Lowercased so that "KR" and "kr" both show the rule object.
    for (auto& c : country) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    SetShown(_Rule, country == "kr");
}

void PopupDeckPresetBuy::OnClickBuyPreset() {
    auto* inventory = LocalInventory::Instance();
    if (!inventory) return;
    // A balance equal to the price is enough.
    if (inventory->GetDataInt(GameConstant::gemAssetCode) < _UnlockPrice) {
        PopupCommonAlert::Create("NOT_ENOUGH_ASSET_CNT_GEM", nullptr, false, true);
        return;
    }
    if (!_BuyCallback) {
        engine::Log::Warning("preset purchase without a callback: nothing spent");
        return;
    }
    // The call goes through a local copy, which stays valid even if the callback replaces
    // _BuyCallback or removes the popup.
    auto callback = _BuyCallback;
    inventory->UseLocalData_GOOD(GameConstant::gemAssetCode, _UnlockPrice);
    callback();
}
