#pragma once

#include "engine/Component.h"
#include "match/net/TacticCard.h"

class TacticCardBtnSlot;

// One side's half of the match screen: the hand, the result card of the turn, the cost display
// and the win card. The match screen holds a home-side and an away-side board and talks to them
// only through these operations; each kind of board overrides what it does.
class CardDeckBoard : public engine::Component {
public:
    static constexpr int TacticCardNum = 5;

    virtual void Init() {}
    virtual void OnTurnReady() {}
    virtual void SetResultTacticCard() {}
    virtual void SetResultTacticCard(const match::net::TacticCard& /*tacticCard*/) {}
    virtual void MoveResultCard() {}
    virtual void OnFinishMoveTacticCard() {}
    virtual void OnReturnResultCard(bool /*hasDelay*/) {}
    virtual void OnClickCard(TacticCardBtnSlot* /*cardSlot*/) {}
    virtual void OnDragCardStart(TacticCardBtnSlot* /*cardSlot*/) {}
    virtual void OnDragCardSuccess(TacticCardBtnSlot* /*cardSlot*/) {}
    virtual void OnDragUnabledCard(TacticCardBtnSlot* /*cardSlot*/) {}
    virtual void OnSelectCard(TacticCardBtnSlot* /*cardSlot*/) {}
    virtual void OnSelectCard(const match::net::TacticCard& /*tacticCard*/) {}
    virtual void OnDecideCard(TacticCardBtnSlot* /*cardSlot*/) {}
    virtual void OpenEmoticon() {}
    virtual void CloseEmoticon() {}
    virtual void ShowEmoticon(int index);
    virtual void HideTacticCards() {}

    void ReturnCost(float value) { _returnCost = value; }

protected:
    float _returnCost = 0;
};
