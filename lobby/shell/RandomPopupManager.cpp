/*
 * Decides by a draw whether a box is offered, and keeps its counters in the inventory so that they
 * outlast the lobby. A miss raises the box's fail count, and a hit, drawn or forced, sets it back
 * to 0.
 */
#include "lobby/shell/RandomPopupManager.h"

#include "data/LocalInventory.h"
#include "engine/Random.h"

namespace {

std::function<int()>& Draw() {
    static std::function<int()> draw;
    return draw;
}

int Roll() {
    return Draw() ? Draw()() : engine::Random::Range(0, 100);
}

}  // namespace

void RandomPopupManager::SetRandom(std::function<int()> draw) {
    Draw() = std::move(draw);
}

int RandomPopupManager::ForcedAfter(int chance) {
    // 10 gives 10 misses and 20 gives 5; the chance must not be 0, since the quotient has to fit
    // an int.
    return static_cast<int>(100.0f / static_cast<float>(chance));
}

bool RandomPopupManager::Check(int per) {
    return Roll() < per;
}

bool RandomPopupManager::CheckHobbyBox() {
    auto* inventory = LocalInventory::Instance();
    if (!inventory) return false;
    const int n = inventory->GetDataInt(HobbyBoxAppearanceOverlayCount);
    // The day's first check (n = 0) is certain, the next four (n = 1 to 4) have 20 in 100, and
    // later ones have 10.
    const int chance = n < 1 ? 100 : (n <= 4 ? 20 : HobbyBox);
    inventory->AddLocalData_GOOD(HobbyBoxAppearanceOverlayCount, 1, true, true);
    if (Roll() >= chance) {
        inventory->AddLocalData_GOOD(HobbyBoxFailCount, 1, true, true);
        // The miss just counted is included: the ninth in a row returns false, the tenth falls
        // through to the hit.
        if (inventory->GetDataInt(HobbyBoxFailCount) < ForcedAfter(HobbyBox)) return false;
    }
    inventory->SetLocalData_GOOD(HobbyBoxFailCount, 0, true);
    return true;
}

bool RandomPopupManager::CheckSurprisePopup() {
    auto* inventory = LocalInventory::Instance();
    if (!inventory) return false;
    if (Roll() >= SurpriseBox) {
        inventory->AddLocalData_GOOD(SurpriseBoxFailCount, 1, true, true);
        if (inventory->GetDataInt(SurpriseBoxFailCount) < ForcedAfter(SurpriseBox)) return false;
    }
    inventory->SetLocalData_GOOD(SurpriseBoxFailCount, 0, true);
    return true;
}

void RandomPopupManager::ResetHobbyBoxAppearanceOverlayCount() {
    if (auto* inventory = LocalInventory::Instance())
        inventory->EditLocalData(HobbyBoxAppearanceOverlayCount, 0, LOCALDATA_TYPE::GOOD);
}
