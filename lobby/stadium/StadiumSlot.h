#pragma once

#include "engine/Object.h"
#include "lobby/stadium/StadiumSlotBase.h"

class TibLabelChangerParser;
class TibSpriteChanger;

// One of the five normal stadiums in the carousel.
class StadiumSlot : public StadiumSlotBase {
public:
    engine::Ref<TibSpriteChanger> _sprChangerRibbon, _sprChangerRibbonDeactive;
    engine::Ref<TibLabelChangerParser> _lbChangerParserMap;
    int _Index = 0;

    int TicketIndex() const override { return _Index; }

    void SetInfo(StadiumSelect* stadiumSelect, int index, StadiumStatus status, int TrophyPrice, int cost,
                 int reward, int winTrophy, int loseTrophy);
    // Keeps the pressed stadium as the choice; the home page's play handler follows.
    void OnClickPlay();

protected:
    void OnUnlocked() override;
};
