/*
 * Builds the stadium carousel, works out which stadiums are open and scrolls to the chosen one.
 * SetInfo creates the slots and reads the stadium rows once, under `_init`, and afterwards just
 * refills through SetSlots. The unlock state is not stored here: IsOpen asks the inventory's
 * tickets, and the slots get the result along with their values from the arrays, where 0 to 4 are
 * the normal stadiums and 5 the personal one. A slot that is unlocked or has its reward doubled
 * calls back in here, so that its neighbours are redrawn too.
 */
#include "lobby/stadium/StadiumSelect.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "data/GameConstant.h"
#include "data/LocalData_TICKET.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/CenterOnChild.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Panel.h"
#include "engine/gui/ScrollView.h"
#include "lobby/stadium/PersonalStadiumSlot.h"
#include "lobby/stadium/StadiumSlot.h"

namespace {

// Gives null when the parent, the template or the component is absent; the null is kept in the
// slot's place and SetSlots passes over it.
template <class T>
T* MakeSlot(const std::string& name, engine::GameObject* parent) {
    if (!parent || !engine::Templates::Has(name)) return nullptr;
    engine::GameObject* go = engine::Resources::Instantiate(name, parent);
    if (!go) return nullptr;
    go->transform().SetLocalPosition({0, 0, 0});
    return go->GetComponentInChildren<T>(true);
}

}  // namespace

// The clamp keeps a damaged choice inside the arrays: 9 becomes 5, and -1 becomes 0.
int StadiumSelect::Chosen() {
    return std::clamp(GameConstant::selectedStadium, 0, _maxStadiumCnt - 1);
}

// A ticket that can still be used means a locked stadium. A missing ticket or inventory counts as
// locked too.
bool StadiumSelect::IsOpen(int index) {
    auto* inventory = LocalInventory::Instance();
    auto* ticket =
        inventory ? inventory->GetDataAs<LocalData_TICKET>(StadiumSlotBase::TicketKey(index)) : nullptr;
    return ticket && !ticket->UseableTicket();
}

void StadiumSelect::SetInfo(bool scrollToChosen) {
    auto* inventory = LocalInventory::Instance();
    if (!_init) {
        auto* grid = _grid.get();
        engine::GameObject* cells = grid ? grid->gameObject() : gameObject();
        // Runs from 0 to 4. A slot that could not be made still takes its place as an empty
        // reference, so the position in the vector stays equal to the stadium index.
        for (int i = 0; i < _maxStadiumCnt - 1; ++i)
            _stadiumSlots.emplace_back(MakeSlot<StadiumSlot>(_goStadiumSlot, cells));
        _PersonalStadiumSlot = MakeSlot<PersonalStadiumSlot>(_goPersonalStadiumSlot, cells);
        if (grid) {
            grid->animateSmoothly = false;
            grid->Reposition();
        }
        for (int i = 0; i < _maxStadiumCnt; ++i) {
            // A row missing from the table leaves the stadium at zeros rather than failing the fill.
            auto row = LocalMetaDataManager::GetStadium(i);
            if (!row) continue;
            _trophyPrice[i] = row->TrophyPrice;
            _cost[i] = row->Cost;
            _reward[i] = row->Reward;
            _winTrophy[i] = row->Win_Trophy;
            _loseTrophy[i] = row->Lose_Trophy;
        }
        // The first stadium is opened without a price. Its ticket has to be used up before
        // SetSlots, or a new inventory would show it locked and the second one not yet buyable.
        if (inventory)
            if (auto* first = inventory->GetDataAs<LocalData_TICKET>(StadiumSlotBase::TicketKey(0)))
                first->UseTicket();
        SetSlots();
        _init = true;
    } else {
        SetSlots();
    }
    if (inventory) inventory->SaveInventory(true);
    if (!scrollToChosen) return;
    // The scroll view moves left by the cells before the chosen one and its clip moves right by as
    // much, so the visible window stays in place: cells 600 wide and stadium 2 give -1200 and
    // +1200.
    const float width = _grid.get() ? _grid->cellWidth : 0.0f;
    const float offset = width * static_cast<float>(Chosen());
    if (auto* scroll = _scrollView.get()) {
        // A spring still running from the last visit would carry the carousel away again.
        scroll->DisableSpring();
        scroll->gameObject()->transform().SetLocalPosition({-offset, 0, 0});
        if (auto* panel = scroll->GetPanel()) panel->SetClipOffset({offset, 0});
    }
}

// A locked stadium can be bought once the one before it is open. With 0 to 2 open, 3 is Buyable
// while 4 and the personal slot are Buydisable; opening 4 makes the personal slot Buyable.
void StadiumSelect::SetSlots() {
    for (int i = 0; i < static_cast<int>(_stadiumSlots.size()); ++i) {
        auto* slot = _stadiumSlots[static_cast<std::size_t>(i)].get();
        if (!slot) continue;
        StadiumStatus status = StadiumStatus::Buydisable;
        if (IsOpen(i))
            status = StadiumStatus::Useable;
        else if (i > 0 && IsOpen(i - 1))
            status = StadiumStatus::Buyable;
        slot->SetInfo(this, i, status, _trophyPrice[i], _cost[i], _reward[i], _winTrophy[i], _loseTrophy[i]);
    }
    if (auto* personal = _PersonalStadiumSlot.get()) {
        constexpr int p = PersonalStadiumSlot::kIndex;
        StadiumStatus status = StadiumStatus::Buydisable;
        if (IsOpen(p))
            status = StadiumStatus::Useable;
        else if (IsOpen(p - 1))
            status = StadiumStatus::Buyable;
        personal->SetInfo(this, status, _trophyPrice[p], _cost[p], _reward[p], _winTrophy[p], _loseTrophy[p]);
    }
}

int StadiumSelect::GetStadiumCost() const {
    return _cost[static_cast<std::size_t>(Chosen())];
}

int StadiumSelect::GetStadiumReward() const {
    return _reward[static_cast<std::size_t>(Chosen())];
}

int StadiumSelect::GetTrophyPrice() const {
    return _trophyPrice[static_cast<std::size_t>(Chosen())];
}

void StadiumSelect::RewardDoubleAnimation() {
    for (const auto& slot : _stadiumSlots)
        if (auto* s = slot.get()) s->SetInfo_RewardDoubleBtn();
    if (auto* personal = _PersonalStadiumSlot.get()) personal->SetInfo_RewardDoubleBtn();
}

void StadiumSelect::RewardDoubleLabelAnimation() {
    for (const auto& slot : _stadiumSlots)
        if (auto* s = slot.get()) s->CheckRewardLabel();
    if (auto* personal = _PersonalStadiumSlot.get()) personal->CheckRewardLabel();
}

// True when no other stadium has the entry cost of `NowStadiumIndex`. An index outside the arrays
// also gives true, before anything is read with it.
bool StadiumSelect::IsUniqueCost() const {
    if (NowStadiumIndex < 0 || NowStadiumIndex >= _maxStadiumCnt) return true;
    for (int i = 0; i < _maxStadiumCnt; ++i)
        if (i != NowStadiumIndex && _cost[i] == _cost[NowStadiumIndex]) return false;
    return true;
}

namespace {

// The centring component is added to the grid on first use and found again by later calls.
void CenterOn(gui::Grid* grid, StadiumSlot* slot) {
    if (!grid || !slot) return;
    auto* center = grid->gameObject()->GetComponent<gui::CenterOnChild>();
    if (!center) center = grid->gameObject()->AddComponent<gui::CenterOnChild>();
    center->CenterOn(&slot->gameObject()->transform());
}

}  // namespace

void StadiumSelect::SpringToAvailableStadium() {
    auto* global = GlobalData::Instance();
    // The match state's index may lie past the normal slots: with five of them, 5 lands on 4.
    const int index =
        std::clamp(global ? global->Stadium() : 0, 0, static_cast<int>(_stadiumSlots.size()) - 1);
    if (index < 0) return;
    CenterOn(_grid.get(), _stadiumSlots[static_cast<std::size_t>(index)].get());
}

void StadiumSelect::SpringToFirstStadium() {
    if (_stadiumSlots.empty()) return;
    CenterOn(_grid.get(), _stadiumSlots.front().get());
}
