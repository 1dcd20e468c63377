/*
 * Runs the player's own half of a live turn, from the dealt hand to the shown result. OnTurnReady
 * fills the slots, starts the timer and brings both cost displays up to the new turn. Taps, drops
 * and the timer running out all end in OnDecideCard, which locks the hand, takes the cost off the
 * display and sends the card after a short wait. SetResultTacticCard then fills the result card,
 * MoveResultCard shows it, and OnFinishMoveTacticCard plays the showdown and goes on to
 * OnReturnResultCard. _decideCard shuts out further choices from the decision until the next
 * OnTurnReady clears it.
 */
#include "match/boards/CardDeckBoardLiveMine.h"

#include <cmath>
#include <memory>

#include "core/PlayerPrefManager.h"
#include "core/SoundPlayer.h"
#include "core/VibrationPlayer.h"
#include "engine/GameObject.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "match/boards/CostIcon.h"
#include "match/boards/TacticCardBtnSlot.h"
#include "match/live/EmoticonManager.h"
#include "match/live/GamePlayManager.h"
#include "match/live/UIMainGame.h"
#include "match/tutorial/TutorialManager.h"
#include "ui/PopupObtainer.h"
#include "ui/TibTimer.h"

using match::net::TacticCard;
using match::net::TacticCardUseType;
using SOUND = SoundPlayer::SOUND;

namespace {
void Sound(SOUND sound) {
    if (auto* player = SoundPlayer::Instance()) player->Play(sound);
}
VibrationPlayer* Haptics() {
    return VibrationPlayer::Instance();
}
// Null when there is no match, so callers test the result before touching the batting bar.
UIMainGame* Screen() {
    auto* match = GamePlayManager::Instance();
    return match ? match->UIMainGame() : nullptr;
}
}  // namespace

// Half a cost makes 2.5 and so three tokens, 0.4 makes two. The small subtraction keeps a product
// a hair above a whole number from adding one token too many.
int CardDeckBoardLiveMine::ReturnTokenCount(float returnCost) {
    if (returnCost <= 0.01f) return 0;
    return static_cast<int>(std::ceil(returnCost * costIconPerCost - 0.0001f));
}

void CardDeckBoardLiveMine::Init() {
    CardDeckBoard::Init();
    for (auto& view : _listTacticCardBtnSlot)
        if (auto* v = view.get()) v->gameObject()->SetActive(false);
    for (auto& icon : _listCostIcon)
        if (auto* i = icon.get()) i->gameObject()->SetActive(false);
    _selectedCardBtnSlot = nullptr;
    CloseEmoticon();
}

// Every slot is emptied before the hand is dealt, so a hand shorter than the slot list leaves no
// card of the last turn behind. Cards beyond the last slot are not shown.
void CardDeckBoardLiveMine::OnTurnReady() {
    CardDeckBoard::OnTurnReady();
    for (auto& view : _listTacticCardBtnSlot)
        if (auto* v = view.get()) v->SetInfo(nullptr);
    auto* match = GamePlayManager::Instance();
    if (match) {
        const auto& hand = match->TurnStartMsg().MyDrawCards;
        for (std::size_t i = 0; i < hand.size() && i < _listTacticCardBtnSlot.size(); ++i)
            if (auto* v = _listTacticCardBtnSlot[i].get()) v->SetInfo(&hand[i]);
    }
    // The flags are cleared before the timer starts, because OnFinishTimer does nothing while
    // _decideCard is set.
    _selectedCardBtnSlot = nullptr;
    _isSelected = false;
    _decideCard = false;
    SetTimer();
    SetCost();
    // The last turn's warning loop is stopped first, or two loops could sound at once. The new one
    // starts after SetTimer because it ends as soon as it finds the timer not counting.
    StopRoutine(_warning);
    _warning = StartRoutine(WarningTimeOut());
    Sound(SOUND::CARD_DRAW);
}

void CardDeckBoardLiveMine::SetTimer() {
    TibTimer* timer = _timer.get();
    if (!timer) return;
    // The count is of timeouts in a row, since a decision by tap or drop sets it back to zero. No
    // timeout picks the first key, one the second, two or more the third.
    const char* key = _timeOutCount <= 0   ? PlayerPrefManager::DECISION_TIME_01
                      : _timeOutCount == 1 ? PlayerPrefManager::DECISION_TIME_02
                                           : PlayerPrefManager::DECISION_TIME_03;
    const int seconds = PlayerPrefManager::GetIntForKey(key);
    timer->SetTimer(
        static_cast<float>(seconds), [this] { OnFinishTimer(); }, true, TibTimer::TIMER_TYPE::TIMER_PRESET);
    // The tutorial shows the time but lets the player think.
    if (auto* match = GamePlayManager::Instance(); match && match->IsTutorial()) timer->StopTimer();
}

// Looks at the timer once a second and warns on each look from four seconds down. It ends by
// itself when the timer is gone or no longer counting.
engine::Routine CardDeckBoardLiveMine::WarningTimeOut() {
    while (true) {
        TibTimer* timer = _timer.get();
        if (!timer || !timer->IsCounting()) co_return;
        if (timer->GetRemainTime() <= kWarningFrom) {
            if (auto* h = Haptics()) h->HapticNotiWarning();
            Sound(SOUND::TIMER_ALERT);
        }
        co_await engine::Wait(1.0f);
    }
}

// Plays a card for a player who ran out of time. The selected card is kept if its slot is enabled
// and the card available; otherwise the first slot's card is selected in its place.
void CardDeckBoardLiveMine::OnFinishTimer() {
    if (_decideCard) return;
    ++_timeOutCount;
    TacticCardBtnSlot* selected = _selectedCardBtnSlot.get();
    if (!selected || !selected->IsEnable() || !selected->TacticCard() ||
        !selected->TacticCard()->IsAvailable) {
        TacticCardBtnSlot* first = _listTacticCardBtnSlot.empty() ? nullptr : _listTacticCardBtnSlot[0].get();
        // An empty hand has nothing to play: the server's own limit settles the turn.
        if (!first || !first->TacticCard()) return;
        OnSelectCard(first);
    }
    OnDecideCard(nullptr);
}

// Starts from the count left after the last decision and animates to the new turn's count. With 3
// left and a RemainCost of 5, three icons are lit at once and the next two grow in. The old count
// must be read before _currentCost is overwritten.
void CardDeckBoardLiveMine::SetCost() {
    auto* match = GamePlayManager::Instance();
    if (!match) return;
    const auto& turn = match->TurnStartMsg();
    const int old = _currentCost;
    _currentCost = turn.RemainCost;
    _currentDisplayCost = turn.DisplayCost;
    LightIcons(_listCostIcon, _sprGaugeCost.get(), _currentDisplayCost, old);
    AnimateIcons(_listCostIcon, _sprGaugeCost, old, _currentCost);
    if (auto* label = _lbCost.get()) label->SetText(std::to_string(_currentCost));
    SetCost_Enemy();
}

void CardDeckBoardLiveMine::SetCost_Enemy() {
    auto* match = GamePlayManager::Instance();
    if (!match) return;
    const auto& turn = match->TurnStartMsg();
    // _currentCost_Enemy still holds the total from the last turn start, because
    // SetResultTacticCard changes only the label, the icons and the display cost. The opponent's
    // played card is therefore taken off here: 6 with a card of 2 starts the animation at 4.
    // Before the first result there is no card and nothing is taken off.
    const int shown = _currentCost_Enemy - (_synchCardCost ? _synchCardCost->Cost : 0);
    _currentCost_Enemy = turn.OpponentRemainCost;
    _currentDisplayCost_Enemy = turn.OpponentDisplayCost;
    LightIcons(_listCostIcon_Enemy, _sprGaugeCost_Enemy.get(), _currentDisplayCost_Enemy, shown);
    AnimateIcons(_listCostIcon_Enemy, _sprGaugeCost_Enemy, shown, _currentCost_Enemy);
    if (auto* label = _lbCost_Enemy.get()) label->SetText(std::to_string(_currentCost_Enemy));
}

void CardDeckBoardLiveMine::OnClickCard(TacticCardBtnSlot* cardSlot) {
    // The greyed hand between the decision and the next turn takes no taps.
    if (!cardSlot || _decideCard) return;
    // The second tap on a selected card decides it. _isSelected is false after a drag has begun,
    // so a tap on a card that was merely dragged selects it first.
    if (cardSlot == _selectedCardBtnSlot.get() && cardSlot->IsEnable() && _isSelected) {
        if (auto* h = Haptics()) h->HapticNotiSuccess();
        _timeOutCount = 0;
        OnDecideCard(nullptr);
        return;
    }
    if (auto* h = Haptics()) h->HapticImpactLight();
    OnSelectCard(cardSlot);
}

// Selecting the same card again changes nothing. The hand is unscaled as a whole before
// SelectCard, so that the previous choice does not stay raised beside the new one.
void CardDeckBoardLiveMine::OnSelectCard(TacticCardBtnSlot* cardSlot) {
    if (!cardSlot || _decideCard) return;
    if (cardSlot == _selectedCardBtnSlot.get() && _isSelected) return;
    _selectedCardBtnSlot = cardSlot;
    _isSelected = true;
    for (auto& view : _listTacticCardBtnSlot)
        if (auto* v = view.get()) v->UnScaleCard();
    if (auto* screen = Screen(); screen && cardSlot->TacticCard())
        screen->SetBattingBar(*cardSlot->TacticCard());
    cardSlot->SelectCard();
    Sound(SOUND::SELECT_CARD);
}

// A drag makes the card the current one, so a timeout can play it, but leaves _isSelected false so
// that a tap does not decide it yet.
void CardDeckBoardLiveMine::OnDragCardStart(TacticCardBtnSlot* cardSlot) {
    if (!cardSlot || _decideCard || cardSlot == _selectedCardBtnSlot.get()) return;
    _selectedCardBtnSlot = cardSlot;
    _isSelected = false;
    if (auto* screen = Screen(); screen && cardSlot->TacticCard())
        screen->SetBattingBar(*cardSlot->TacticCard());
    for (auto& view : _listTacticCardBtnSlot)
        if (auto* v = view.get()) v->UnScaleCard();
}

// Previews the batting bar for a card that can't be dragged and leaves the selection as it was.
void CardDeckBoardLiveMine::OnDragUnabledCard(TacticCardBtnSlot* cardSlot) {
    if (!cardSlot || _decideCard || cardSlot == _selectedCardBtnSlot.get()) return;
    if (auto* screen = Screen(); screen && cardSlot->TacticCard())
        screen->SetBattingBar(*cardSlot->TacticCard());
}

// The slot is passed on, so the dropped card is decided even if another one was selected. The
// timeout count restarts because the player acted in time.
void CardDeckBoardLiveMine::OnDragCardSuccess(TacticCardBtnSlot* cardSlot) {
    if (auto* h = Haptics()) h->HapticNotiSuccess();
    if (auto* screen = Screen()) screen->HideBattingBar(kFadeOnDrop);
    _timeOutCount = 0;
    OnDecideCard(cardSlot);
}

// A null slot means the card already selected, as the second tap and the timeout use it. Without a
// card in the slot the method returns before it locks anything, so the turn stays open.
void CardDeckBoardLiveMine::OnDecideCard(TacticCardBtnSlot* cardSlot) {
    // One decision a turn: the card sent is the one decided here, whatever is tapped later.
    if (_decideCard) return;
    if (cardSlot) _selectedCardBtnSlot = cardSlot;
    TacticCardBtnSlot* selected = _selectedCardBtnSlot.get();
    if (!selected || !selected->TacticCard()) return;
    // Copied because the cost and the send below still need the card after the slot has been
    // changed.
    const TacticCard card = *selected->TacticCard();
    selected->SetEnable(false, false);
    // A card still under the finger goes through the release first, so its pick-up is undone.
    selected->StopDragging(nullptr);
    selected->DecideCard();
    for (auto& view : _listTacticCardBtnSlot)
        if (auto* v = view.get(); v && v != selected) v->SetEnable(false, true);
    if (auto* timer = _timer.get()) timer->StopTimer();
    _decideCard = true;
    // Whole cost comes off both values, so the gauge's fraction stays put: 7 and 7.4 less a card
    // of 3 give 4 and 4.4. The next SetCost replaces both with the values of the turn start
    // message.
    _currentCost -= card.Cost;
    _currentDisplayCost -= static_cast<float>(card.Cost);
    LightIcons(_listCostIcon, _sprGaugeCost.get(), _currentDisplayCost, _currentCost);
    if (auto* label = _lbCost.get()) label->SetText(std::to_string(_currentCost));
    StartRoutine(SendPlay(card));
    Sound(SOUND::CARD_DECIDE);
    if (auto* tutorial = TutorialManager::Running()) tutorial->HideDescription();
    if (auto* screen = Screen()) screen->HideBattingBar(kFadeOnDecide);
}

// The card is taken by value because the routine outlives the caller's local copy; a reference
// would dangle after the wait. A running tutorial receives the play instead of the match.
engine::Routine CardDeckBoardLiveMine::SendPlay(TacticCard card) {
    co_await engine::Wait(kSendDelay);
    if (auto* tutorial = TutorialManager::Running())
        tutorial->PlayCard(card);
    else if (auto* match = GamePlayManager::Instance())
        match->SendPlay(card);
}

void CardDeckBoardLiveMine::SetResultTacticCard() {
    auto* match = GamePlayManager::Instance();
    if (!match) return;
    const auto& result = match->PlayResultMsg();
    // The turn is over: a timer still running must not send a play for it.
    _decideCard = true;
    if (auto* timer = _timer.get()) timer->StopTimer();
    FillResultCard(result.MyUseTacticCard);
    const TacticCard& other = result.OpponentUseTacticCard;
    // Kept for the next SetCost_Enemy, which needs this card's cost to know how many icons were
    // left lit.
    _synchCardCost = other;
    const int left = match->TurnStartMsg().OpponentRemainCost - other.Cost;
    if (auto* label = _lbCost_Enemy.get()) label->SetText(std::to_string(left));
    _currentDisplayCost_Enemy -= static_cast<float>(other.Cost);
    LightIcons(_listCostIcon_Enemy, _sprGaugeCost_Enemy.get(), _currentDisplayCost_Enemy, left);
}

// The slot of the played card is hidden as the result card appears, so the card is not seen twice.
// The sweep runs when the player's card took effect and the opponent's did not.
void CardDeckBoardLiveMine::MoveResultCard() {
    ShowResultCard(true);
    if (auto* selected = _selectedCardBtnSlot.get()) selected->gameObject()->SetActive(false);
    PlayAnimation(CARD_ANIM::CARD_IN);
    auto* match = GamePlayManager::Instance();
    const bool sweep = match && match->PlayResultMsg().MyUseTacticCard.IsActivateEffect &&
                       !match->PlayResultMsg().OpponentUseTacticCard.IsActivateEffect;
    StartRoutine(FinishDelay(sweep));
}

void CardDeckBoardLiveMine::OnFinishMoveTacticCard() {
    auto* match = GamePlayManager::Instance();
    if (!match) return;
    if (TutorialManager::HoldsShowdown()) {
        // The guide explains the showdown first; it resumes both boards.
        TutorialManager* tutorial = TutorialManager::Running();
        tutorial->StartRoutine(tutorial->StopGame());
        tutorial->StartRoutine(tutorial->ShowDescDelay(0.5f));
        return;
    }
    const auto& result = match->PlayResultMsg();
    const TacticCard& mine = result.MyUseTacticCard;
    const Showdown showdown = ShowdownOf(mine, result.OpponentUseTacticCard);
    if (mine.IsActivateEffect != result.OpponentUseTacticCard.IsActivateEffect) {
        if (mine.UseType == TacticCardUseType::INSTANT) Sound(SOUND::WIN_INSTANT_CARD);
        if (mine.UseType == TacticCardUseType::NORMAL) Sound(SOUND::WIN_REGULAR_CARD);
    }
    // A card without a use type has no clip, but the turn must still move on, so the return step
    // follows either way.
    if (showdown.anim) PlayAnimation(*showdown.anim);
    OnReturnResultCard(showdown.hasDelay);
}

// Lit icons fill the list from index 0, so a cost of 4 points at index 4, the fifth icon. Ten
// icons at cost 10 give index 9. The empty list is ruled out first because size() - 1 would wrap
// around.
engine::GameObject* CardDeckBoardLiveMine::TokenTarget() const {
    if (_listCostIcon.empty()) return nullptr;
    const std::size_t index =
        std::min(static_cast<std::size_t>(std::max(_currentCost, 0)), _listCostIcon.size() - 1);
    CostIcon* icon = _listCostIcon[index].get();
    return icon ? icon->gameObject() : nullptr;
}

// A destroyed card that took effect becomes the win card; one that did not sends its returned cost
// back as tokens. A card that was not destroyed does neither.
void CardDeckBoardLiveMine::OnReturnResultCard(bool hasDelay) {
    auto* match = GamePlayManager::Instance();
    if (!match) return;
    const auto& result = match->PlayResultMsg();
    const TacticCard& mine = result.MyUseTacticCard;
    if (mine.IsDestroy) {
        _returnCost = result.ReturnCost;
        const int count = ReturnTokenCount(_returnCost);
        if (mine.IsActivateEffect) {
            HandOffWinCard(mine, match->IsOffense(), hasDelay);
        } else if (count > 0) {
            if (auto* fly = PopupObtainer::Create(PopupObtainer::GOOD_TYPE::COST, ResultCardObject(),
                                                  TokenTarget(), count)) {
                // Each token carries an equal share: 0.5 in three tokens is about 0.167 each. The
                // running total lives in a shared pointer so that it carries over from one
                // callback to the next, and the board is looked up again because it may be gone by
                // then.
                const float worth = _returnCost / static_cast<float>(count);
                auto running = std::make_shared<float>(_currentDisplayCost);
                engine::Ref<CardDeckBoardLiveMine> self(this);
                fly->SetCallback({}, [self, running, worth] {
                    CardDeckBoardLiveMine* board = self.get();
                    if (!board) return;
                    board->ChangeDisplayCostBg(worth);
                    // An icon lights when a token carries the total past a whole number. From 2.7
                    // the steps give about 2.87, 3.03 and 3.2, so the second token lights index 2.
                    // _currentDisplayCost itself stays unchanged until the next turn start.
                    const int whole = static_cast<int>(*running);
                    if (static_cast<int>(*running + worth) == whole + 1 && whole >= 0 &&
                        whole < static_cast<int>(board->_listCostIcon.size()))
                        if (auto* icon = board->_listCostIcon[whole].get()) icon->PlayTween(0, {});
                    *running += worth;
                });
                fly->StartMove();
            }
        }
    }
    // Started for every outcome, tokens or not. The opponent's board does not start it, so the
    // play is handed on once.
    StartRoutine(OnFinishCardResult(hasDelay));
}

void CardDeckBoardLiveMine::HideTacticCards() {
    for (auto& view : _listTacticCardBtnSlot)
        if (auto* v = view.get()) v->gameObject()->SetActive(false);
}

void CardDeckBoardLiveMine::OnClickEmoticon() {
    if (auto* emoticons = EmoticonManager::Instance()) emoticons->OnClickEmoticon();
}

void CardDeckBoardLiveMine::OpenEmoticon() {
    if (auto* emoticons = EmoticonManager::Instance()) emoticons->OpenEmoticon();
}

void CardDeckBoardLiveMine::CloseEmoticon() {
    if (auto* emoticons = EmoticonManager::Instance()) emoticons->CloseEmoticon();
}

// An index reaching this board is shown as the player's own emoticon.
void CardDeckBoardLiveMine::ShowEmoticon(int index) {
    if (auto* emoticons = EmoticonManager::Instance()) emoticons->ShowMyEmoticon(index);
}
