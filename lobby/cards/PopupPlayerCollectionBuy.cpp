/*
 * Shows one collectible player with name, price and the selected stadium, and passes a buy click
 * to the caller's callback. The callback does the whole purchase and reports the outcome; this
 * popup only closes on success or raises an alert on failure. Create fills it through SetInfo, so
 * the callback is in place before a click.
 */
#include "lobby/cards/PopupPlayerCollectionBuy.h"

#include <algorithm>

#include "core/DataParser.h"
#include "core/TibUtil.h"
#include "data/GameConstant.h"
#include "data/LocalMetaData_PLAYER_COLLECTION.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gui/Label.h"
#include "engine/gui/Texture.h"
#include "lobby/stadium/StadiumSlotBase.h"
#include "ui/PopupCommonAlert.h"
#include "ui/PopupManager.h"
#include "ui/TibSwitch.h"

// Chooses by the row's name id, whereas PlayerCollectionItem::TypeOf chooses by place index.
// Unlisted ids are fielders.
const char* PopupPlayerCollectionBuy::TypeOfName(const std::string& nameId) {
    if (nameId == "Collection_002") return "Pitcher";
    if (nameId == "Collection_003") return "Batter";
    if (nameId == "Collection_001") return "Catcher";
    return "Fielder";
}

PopupPlayerCollectionBuy* PopupPlayerCollectionBuy::Create(const LocalMetaData_PLAYER_COLLECTION& data,
                                                           int index, BuyCallback buyCallback,
                                                           bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("PopupPlayerCollectionBuy: no popup manager in this scene");
        return nullptr;
    }
    PopupPlayerCollectionBuy* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupPlayerCollectionBuy>();
        // The callback is moved on, leaving the parameter of Create without it.
        if (made) made->SetInfo(data, index, std::move(buyCallback));
    });
    return made;
}

void PopupPlayerCollectionBuy::SetInfo(const LocalMetaData_PLAYER_COLLECTION& data, int index,
                                       BuyCallback buyCallback) {
    if (auto* type = _PlayerTypeSwitch.get()) type->SetCase(TypeOfName(data.Name));
    _BuyCallback = std::move(buyCallback);
    // Without the string table the label keeps the text it had.
    if (auto* label = _NameLabel.get())
        if (auto* table = DataParser::Instance()) label->SetText(table->GetStringById(data.Name));
    if (auto* label = _PriceLabel.get()) label->SetText(TibUtil::ConvertComma(data.Price));
    // Stadium 5 is replaced by the personal selection; another value, such as 3, is used directly.
    const int stadium = GameConstant::selectedStadium == 5 ? GameConstant::selectedStadium_Personal
                                                           : GameConstant::selectedStadium;
    if (auto* texture = _StadiumTexture.get()) {
        texture->SetTexture(StadiumSlotBase::GroundTexture(stadium));
        // Keeps the position lookup within 0 to 9: index 12 uses place 9, and -1 uses place 0.
        const auto place = static_cast<std::size_t>(std::clamp(index, 0, 9));
        texture->gameObject()->transform().SetLocalPosition(_StadiumPositions[place]);
    }
}

void PopupPlayerCollectionBuy::OnClickBuy() {
    // Without a callback a click does nothing, not even close the popup.
    if (!_BuyCallback) return;
    if (_BuyCallback()) {
        OnClickClose();
        return;
    }
    // Any refusal leads here, not just a lack of trophies, and the popup stays open for another
    // try.
    PopupCommonAlert::Create("Collection_Popup_001");
}
