#include "data/ExchangeResult.h"

#include "data/LocalDataTypes.h"
#include "data/LocalData_CARD.h"
#include "data/LocalInventory.h"

ExchangeResult::ExchangeResult(std::string assetCode_, std::int32_t cnt_)
    : assetCode(std::move(assetCode_)), cnt(cnt_) {
    // Only a card can be new; a pack, a currency or any other code is not looked up in the saved
    // data, which keeps no record under a pack's code.
    const LocalDataInfo* info = LocalDataTypes::Find(assetCode);
    if (!info || info->type != LOCALDATA_TYPE::CARD) return;
    LocalInventory* inventory = LocalInventory::Instance();
    if (!inventory) return;
    if (auto* card = dynamic_cast<LocalData_CARD*>(inventory->GetData(assetCode)))
        isNew = card->GetValue() == 0;
}
