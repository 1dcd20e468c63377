#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class Grid;
class ScrollView;
}  // namespace gui
class StadiumSlot;
class PersonalStadiumSlot;

// The home page's stadium carousel: five normal stadiums and the personal one in a scrolling grid,
// each with its entry cost, coin reward, trophy change and unlock state.
class StadiumSelect : public engine::Component {
public:
    static constexpr int _maxStadiumCnt = 6;

    std::array<int, _maxStadiumCnt> _trophyPrice{}, _cost{}, _reward{}, _winTrophy{}, _loseTrophy{};
    bool _init = false;
    // Slot templates by name.
    std::string _goStadiumSlot = "StadiumSlot";
    std::string _goPersonalStadiumSlot = "PersonalStadiumSlot";
    engine::Ref<gui::ScrollView> _scrollView;
    engine::Ref<gui::Grid> _grid;
    std::vector<engine::Ref<StadiumSlot>> _stadiumSlots;
    engine::Ref<PersonalStadiumSlot> _PersonalStadiumSlot;
    int NowStadiumIndex = 0;

    // Creates the slots on the first call, fills them, saves with a cloud push and, on opening,
    // scrolls to the chosen stadium; an unlock refills in place, on the stadium just opened.
    void SetInfo(bool scrollToChosen = true);
    // The chosen stadium's values.
    int GetStadiumCost() const;
    int GetStadiumReward() const;
    int GetTrophyPrice() const;
    // Every slot's double button, and every slot's reward label, redrawn.
    void RewardDoubleAnimation();
    void RewardDoubleLabelAnimation();
    bool IsUniqueCost() const;
    // Centre the grid on the normal slot of the stadium the match state keeps, or on the first.
    void SpringToAvailableStadium();
    void SpringToFirstStadium();
    void OnChanged() {}
    void StadiumUnlockCheck() {}

    // Open: the stadium's ticket is used up.
    static bool IsOpen(int index);

private:
    void SetSlots();
    // The chosen stadium as an index of the arrays.
    static int Chosen();
};
