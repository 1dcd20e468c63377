/*
 * Fills the bubble's label with the free and paid parts of a balance and then lets
 * SimpleNotification handle the click. In a language other than "JA" the click ends before either
 * step.
 */
#include "ui/MoneyNotification.h"

#include "core/DataParser.h"
#include "core/LanguageManager.h"
#include "core/LogExtension.h"
#include "data/GameConstant.h"
#include "data/LocalData_GOOD.h"
#include "data/LocalInventory.h"
#include "engine/Format.h"
#include "engine/gui/Label.h"

void MoneyNotification::OnClick() {
    auto* language = LanguageManager::Instance();
    if (!language || language->GetCurrentLangType() != "JA") return;
    auto* parser = DataParser::Instance();
    // Without a parser the id itself serves as the format.
    const std::string format = parser ? parser->GetStringById(_stringId) : _stringId;
    auto* inventory = LocalInventory::Instance();
    auto* good = inventory ? inventory->GetDataAs<LocalData_GOOD>(_isAP ? GameConstant::coinAssetCode
                                                                        : GameConstant::gemAssetCode)
                           : nullptr;
    // With no inventory or no such record, both amounts count as 0.
    const int freeValue = good ? good->freeValue : 0;
    const int paidValue = good ? good->paidValue : 0;
    LogExtension::Log(freeValue, "Free");
    LogExtension::Log(paidValue, "Paid");
    const std::string text = engine::Format(format, freeValue, paidValue);
    LogExtension::Log(text, "text");
    // Set before the base OnClick, so the text is already there when the bubble opens.
    if (auto* label = _lbNoti.get()) label->SetText(text);
    SimpleNotification::OnClick();
}
