/*
 * Creates the popup through the popup manager and fills its two labels once, from the global data
 * and the local inventory. Create returns null when there is no manager or no popup of this class,
 * and a missing data source shows as 0.
 */
#include "match/popups/PopupImpossibleRematch.h"

#include <string>

#include "core/GlobalData.h"
#include "core/TibUtil.h"
#include "data/GameConstant.h"
#include "data/LocalInventory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gui/Label.h"
#include "match/popups/MatchPopupTemplates.h"
#include "ui/PopupManager.h"

PopupImpossibleRematch* PopupImpossibleRematch::Create(bool isAccumulate, bool hasDimmedLayer) {
    engine::Log::Info(std::string("DimmedLayer : ") + (hasDimmedLayer ? "True" : "False"));
    RegisterMatchPopupTemplates();
    auto* popups = PopupManager::Instance();
    if (!popups) return nullptr;
    auto* popup =
        dynamic_cast<PopupImpossibleRematch*>(popups->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer));
    if (!popup) return nullptr;
    auto* data = GlobalData::Instance();
    // PopupMatch::OnMatchSuccess stores this cost when it handles the entry fee, so it reflects
    // the last match found.
    if (auto* cost = popup->_lbCost.get())
        cost->SetText(TibUtil::ConvertComma(data ? data->CurrentCost() : 0));
    auto* inventory = LocalInventory::Instance();
    if (auto* coins = popup->_lbAP.get())
        coins->SetText(
            TibUtil::ConvertComma(inventory ? inventory->GetDataInt(GameConstant::coinAssetCode) : 0));
    return popup;
}
