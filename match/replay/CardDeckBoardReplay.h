#pragma once

#include <vector>

#include "match/boards/CardDeckBoard.h"
#include "match/net/NetEnums.h"

class TacticCardSimpleSlot;
class TibSpriteChanger;
class TibTimer;

// One team's board during replay playback: the team's level, name, flag, hand, decision
// countdown and cost, and each recorded turn's chosen card, result card, showdown and win card or
// returned cost. The match manager's replay handlers feed it; it takes no input.
class CardDeckBoardReplay : public CardDeckBoard {
public:
    // The clip the away board plays for an outcome seen from the home team: wins and losses swap.
    static CARD_ANIM Mirror(CARD_ANIM anim);
    // A level as its badge sprite names it: three digits, leading zeros.
    static std::string LevelSprite(int level);

    void Init() override;
    void OnTurnReady(const match::net::SCTurnStart& message) override;
    void SetResultTacticCard(const match::net::TacticCard& tacticCard) override;
    void MoveResultCard() override;
    void OnFinishMoveTacticCard() override;
    void OnReturnResultCard(bool hasDelay) override;
    void OnSelectCard(const match::net::TacticCard& tacticCard) override;
    void HideTacticCards() override;

    match::net::TeamType TeamType() const { return _teamType; }
    void SetTimer();
    void StopTimer();
    void SetCost(int remainCost, float displayCost);
    void PlayAnimation(CARD_ANIM anim);
    int CurrentCost() const { return _currentCost; }
    TacticCardSimpleSlot* SelectedCardSimpleSlot() const { return _selectedCardSimpleSlot.get(); }

    match::net::TeamType _teamType = match::net::TeamType::HOME;
    engine::Ref<gui::Label> _lbLv;
    engine::Ref<TibSpriteChanger> _sprChangerLv;
    engine::Ref<gui::Label> _lbTeamName;
    engine::Ref<TibTimer> _timer;
    std::vector<engine::Ref<TacticCardSimpleSlot>> _listTacticCardSimpleSlot;
    std::vector<engine::Ref<CostIcon>> _listCostIcon;
    engine::Ref<gui::Label> _lbCost;
    engine::Ref<gui::Texture> _texFlag;

private:
    bool IsHome() const { return _teamType == match::net::TeamType::HOME; }
    TacticCardSimpleSlot* ViewOf(const std::string& name) const;
    void ShowCostIcons();

    engine::Ref<TacticCardSimpleSlot> _selectedCardSimpleSlot;
    int _currentCost = 0;
    match::net::TacticCard _resultTacticCard;
    float _currentDisplayCost = 0;
};
