#include "data/ExchangeResult.h"

#include "data/LocalData_CARD.h"
#include "data/LocalInventory.h"

ExchangeResult::ExchangeResult(std::string assetCode_, std::int32_t cnt_)
    : assetCode(std::move(assetCode_)), cnt(cnt_) {
    LocalInventory* inventory = LocalInventory::Instance();
    if (!inventory) return;
    if (auto* card = dynamic_cast<LocalData_CARD*>(inventory->GetData(assetCode)))
        isNew = card->GetValue() == 0;
}
