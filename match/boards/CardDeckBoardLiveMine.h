#pragma once

#include <optional>
#include <vector>

#include "match/boards/CardDeckBoard.h"

class TibTimer;

// The player's board in a live match: deals the hand at each turn start, runs the decision
// timer, lets the player select and decide a card by tap or drop, sends the decided card, shows
// the player's result card and its showdown, returns destroyed cost as flying tokens and hands
// the play to the field. It also keeps both sides' cost displays.
class CardDeckBoardLiveMine : public CardDeckBoard {
public:
    static constexpr const char* kPrefix = "home";
    static constexpr float kSendDelay = 0.4f;
    static constexpr float kWarningFrom = 4.0f;
    static constexpr float kFadeOnDrop = 0.1f;
    static constexpr float kFadeOnDecide = 0.3f;

    // Tokens for a returned cost: ceil(cost x 5 - 0.0001), none at 0.01 or less.
    static int ReturnTokenCount(float returnCost);

    void Init() override;
    void OnTurnReady() override;
    void SetResultTacticCard() override;
    void MoveResultCard() override;
    void OnFinishMoveTacticCard() override;
    void OnReturnResultCard(bool hasDelay) override;
    void OnClickCard(TacticCardBtnSlot* cardSlot) override;
    void OnDragCardStart(TacticCardBtnSlot* cardSlot) override;
    void OnDragCardSuccess(TacticCardBtnSlot* cardSlot) override;
    void OnDragUnabledCard(TacticCardBtnSlot* cardSlot) override;
    void OnSelectCard(TacticCardBtnSlot* cardSlot) override;
    void OnDecideCard(TacticCardBtnSlot* cardSlot) override;
    void OpenEmoticon() override;
    void CloseEmoticon() override;
    void ShowEmoticon(int index) override;
    void HideTacticCards() override;

    void SetTimer();
    void SetCost();
    void SetCost_Enemy();
    void OnFinishTimer();
    void PlayAnimation(CARD_ANIM anim) { PlayClip(kPrefix, anim); }
    void OnClickEmoticon();

    TacticCardBtnSlot* SelectedCardBtnSlot() const { return _selectedCardBtnSlot.get(); }
    int TimeOutCount() const { return _timeOutCount; }
    bool IsDecided() const { return _decideCard; }
    int CurrentCost() const { return _currentCost; }
    float CurrentDisplayCost() const { return _currentDisplayCost; }

    engine::Ref<TibTimer> _timer;
    std::vector<engine::Ref<TacticCardBtnSlot>> _listTacticCardBtnSlot;
    engine::Ref<gui::Label> _lbCost;
    engine::Ref<gui::Label> _lbCost_Enemy;
    std::vector<engine::Ref<CostIcon>> _listCostIcon;
    std::vector<engine::Ref<CostIcon>> _listCostIcon_Enemy;

private:
    engine::Routine WarningTimeOut();
    engine::Routine SendPlay(match::net::TacticCard card);
    // The icon the returned tokens fly to: the first unlit one, or the last when all are lit.
    engine::GameObject* TokenTarget() const;

    engine::Ref<TacticCardBtnSlot> _selectedCardBtnSlot;
    int _timeOutCount = 0;
    bool _decideCard = false;
    int _currentCost = 0;
    float _currentDisplayCost = 0;
    bool _isSelected = false;
    int _currentCost_Enemy = 0;
    float _currentDisplayCost_Enemy = 0;
    std::optional<match::net::TacticCard> _synchCardCost;
    engine::RoutineHandle _warning;
};
