/*
 * Shows the five gem rewards for the grade the player holds now, read from the inventory when the
 * popup is set up and looked up in the table of PopupLeagueResult.
 */
#include "league/PopupLeagueRewardInfo.h"

#include "core/DataParser.h"
#include "data/LocalInventory.h"
#include "engine/GameObject.h"
#include "engine/gui/Label.h"
#include "league/LeagueManager.h"
#include "league/PopupLeagueResult.h"
#include "ui/PopupManager.h"

PopupLeagueRewardInfo* PopupLeagueRewardInfo::Create(bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    PopupLeagueRewardInfo* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupLeagueRewardInfo>();
        if (made) made->SetInfo();
    });
    return made;
}

void PopupLeagueRewardInfo::SetInfo() {
    auto* inventory = LocalInventory::Instance();
    // Grade 0 stands in when there is no inventory, and the clamp keeps the value usable as a
    // table row.
    const int grade = LeagueManager::ClampGrade(inventory ? inventory->GetDataInt("League_Grade") : 0);
    auto* parser = DataParser::Instance();
    const std::string gems = parser ? parser->GetStringById("UIShop_004") : std::string("UIShop_004");
    // Label i shows rank bracket i: grade 2 gives 40, 32, 28, 20 and 16, each followed by the gem
    // text.
    for (std::size_t i = 0; i < _RewardCountLabels.size(); ++i)
        if (auto* label = _RewardCountLabels[i].get())
            label->SetText(
                std::to_string(PopupLeagueResult::_RewardArray[static_cast<std::size_t>(grade)][i]) + " " +
                gems);
}
