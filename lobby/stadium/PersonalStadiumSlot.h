#pragma once

#include "engine/Object.h"
#include "lobby/stadium/StadiumSlotBase.h"

// The personal stadium: the last slot of the carousel, unlocked after stadium 4, whose ground the
// player picks among the five stadium grounds.
class PersonalStadiumSlot : public StadiumSlotBase {
public:
    static constexpr int kIndex = 5;
    // The arguments the five ground buttons pass.
    int Zero = 0, One = 1, Two = 2, Three = 3, Four = 4;
    // "Selected" shows the chosen ground, "Choice" the five ground buttons.
    engine::Ref<TibSwitch> _MapModeSwitch;
    int _NowSelectedStadium = 0;

    int TicketIndex() const override { return kIndex; }

    void SetInfo(StadiumSelect* stadiumSelect, StadiumStatus status, int TrophyPrice, int cost, int reward,
                 int winTrophy, int loseTrophy);
    void OnClickPlay();
    // The ground buttons, only on an open slot.
    void OnClickStartSelectMode();
    void OnClickChoiceThisPersonalStadium(int i);
};
