#include "league/PopupLeagueResult.h"

#include <algorithm>

#include "core/DataParser.h"
#include "core/PlayerPrefManager.h"
#include "data/GameConstant.h"
#include "data/LocalData_TEXT.h"
#include "data/LocalInventory.h"
#include "engine/GameObject.h"
#include "engine/gui/Label.h"
#include "league/LeagueManager.h"
#include "league/PopupElo.h"
#include "ui/PopupManager.h"
#include "ui/TibSwitch.h"

const std::array<std::array<int, 5>, 7> PopupLeagueResult::_RewardArray = {{
    {20, 16, 14, 10, 8},
    {30, 24, 21, 15, 12},
    {40, 32, 28, 20, 16},
    {50, 40, 35, 25, 20},
    {70, 56, 49, 35, 28},
    {85, 68, 60, 43, 34},
    {100, 80, 70, 50, 40},
}};

namespace {
std::string Text(const std::string& id) {
    auto* parser = DataParser::Instance();
    return parser ? parser->GetStringById(id) : id;
}
void SetLabel(const engine::Ref<gui::Label>& label, const std::string& text) {
    if (auto* l = label.get()) l->SetText(text);
}
}  // namespace

PopupLeagueResult* PopupLeagueResult::Create(int homeplate, int rank, Callback callback, bool isAccumulate,
                                             bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    PopupLeagueResult* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupLeagueResult>();
        if (made) made->SetInfo(homeplate, rank, std::move(callback));
    });
    return made;
}

void PopupLeagueResult::SetInfo(int homeplate, int rank, Callback callback) {
    auto* inventory = LocalInventory::Instance();
    const int grade = LeagueManager::ClampGrade(inventory ? inventory->GetDataInt("League_Grade") : 0);
    _CallBack = std::move(callback);
    // The title's text may itself be an id.
    SetLabel(_LeagueTitleLabel, Text(Text("League_Result_00" + std::to_string(grade + 1))));
    SetLabel(_UserNameLabel, inventory ? inventory->GetDataText("USER_NAME") : std::string());
    SetLabel(_HomeplateLabel, " +" + std::to_string(homeplate));
    SetLabel(_RankLabel, std::to_string(rank));
    if (auto* deco = _RankDecoSwitch.get()) deco->SetCase(std::min(rank, 4));
    _Rank = rank;
    _NowGrade = grade;
    GetReward(LeagueManager::RewardGems(grade, rank));
}

void PopupLeagueResult::GetReward(int count) {
    SetLabel(_GetGemCountLabel, " +" + std::to_string(count));
    auto* inventory = LocalInventory::Instance();
    auto* paid = inventory ? inventory->GetDataAs<LocalData_TEXT>(LeagueManager::kRewardPaidStart) : nullptr;
    if (!paid) return;
    const std::string league = inventory->GetDataText("League_StartTime");
    const std::string mark = league.empty() ? LeagueManager::kRewardPaidNoStart : league;
    // Earlier versions kept the mark in a preference; a league paid then is not paid again.
    const bool paidBefore =
        !league.empty() && PlayerPrefManager::GetStringForKey(LeagueManager::kRewardPaidStart) == league;
    if (paid->GetValue() == mark || paidBefore) return;
    // The gems and the mark go into one save: neither is on disk without the other.
    inventory->AddLocalData_GOOD(GameConstant::gemAssetCode, count, true, false);
    paid->EditValue(mark);
    inventory->SaveInventory(true);
}

void PopupLeagueResult::OnClickClose() {
    if (_closed) return;
    _closed = true;
    UIPopup::OnClickClose();
    CallEloPopup();
}

void PopupLeagueResult::CallEloPopup() {
    const int newGrade = LeagueManager::NextGrade(_NowGrade, _Rank);
    Callback done = _CallBack;
    // The new grade is written with the league's end (the OK of the grade popup), in the same save
    // as the status, so a stop in between neither moves the grade twice nor changes the length of
    // the league still waiting for its end.
    PopupElo::Create(
        _NowGrade, newGrade,
        [newGrade, done] {
            auto* inventory = LocalInventory::Instance();
            if (inventory) inventory->SetLocalData_GOOD("League_Grade", newGrade, true);
            if (done)
                done();
            else if (inventory)
                inventory->SaveInventory(true);
        },
        true, true);
}
