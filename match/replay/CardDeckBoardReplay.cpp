/*
 * Plays one team's side of a recorded match on a card board. OnTurnReady lays out the hand, timer
 * and cost; OnSelectCard takes the chosen card's cost off; SetResultTacticCard stores the card
 * that MoveResultCard and OnReturnResultCard later rely on, so it must come before them.
 * OnFinishMoveTacticCard compares both teams' cards from the match manager's play result and
 * passes on to OnReturnResultCard, which hands off a winning card or flies cost back. The team
 * type decides which half of the shared data a board reads and whether its clips are mirrored.
 */
#include "match/replay/CardDeckBoardReplay.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "core/GlobalData.h"
#include "core/PlayerPrefManager.h"
#include "core/SoundPlayer.h"
#include "engine/GameObject.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "match/boards/CardDeckBoardLiveMine.h"
#include "match/boards/CardDeckBoardLiveOther.h"
#include "match/boards/CostIcon.h"
#include "match/boards/TacticCardBtnSlot.h"
#include "match/boards/TacticCardSimpleSlot.h"
#include "match/live/GamePlayManager.h"
#include "match/replay/ReplayMessages.h"
#include "match/replay/ReplayTotalData.h"
#include "ui/PopupObtainer.h"
#include "ui/TibSpriteChanger.h"
#include "ui/TibTimer.h"

using match::net::TacticCard;
using match::net::TacticCardUseType;
using match::net::WinLoseDraw;
using SOUND = SoundPlayer::SOUND;

namespace {
void Sound(SOUND sound) {
    if (auto* player = SoundPlayer::Instance()) player->Play(sound);
}
}  // namespace

CardDeckBoard::CARD_ANIM CardDeckBoardReplay::Mirror(CARD_ANIM anim) {
    switch (anim) {
        case CARD_ANIM::CARD_SUPER_LOSE:
            return CARD_ANIM::CARD_SUPER_WIN;
        case CARD_ANIM::CARD_SUPER_WIN:
            return CARD_ANIM::CARD_SUPER_LOSE;
        case CARD_ANIM::CARD_LOSE:
            return CARD_ANIM::CARD_WIN;
        case CARD_ANIM::CARD_WIN:
            return CARD_ANIM::CARD_LOSE;
        // Clips without a winner or loser, such as CARD_IN, are the same for both sides and pass
        // through unchanged.
        default:
            return anim;
    }
}

std::string CardDeckBoardReplay::LevelSprite(int level) {
    char text[16];
    // Level 7 becomes "007" and 42 becomes "042". Three is a minimum width, so 1234 stays "1234";
    // the buffer has room for any 32-bit int.
    std::snprintf(text, sizeof text, "%03d", level);
    return text;
}

void CardDeckBoardReplay::Init() {
    CardDeckBoard::Init();
    for (auto& icon : _listCostIcon)
        if (auto* i = icon.get()) i->gameObject()->SetActive(false);
    auto* data = GlobalData::Instance();
    // Without replay data the board still initialises, with level 0, an empty name and an empty
    // flag texture name.
    const ReplayTotalData* replay = data ? data->ReplayTotalData().get() : nullptr;
    const int level =
        replay ? (IsHome() ? replay->convertedDeckData.HomeTeamLv : replay->convertedDeckData.AwayTeamLv) : 0;
    if (auto* label = _lbLv.get()) label->SetText(std::to_string(level));
    if (auto* badge = _sprChangerLv.get()) badge->SetSprite(LevelSprite(level));
    if (auto* name = _lbTeamName.get())
        name->SetText(replay ? (IsHome() ? replay->homeTeamName : replay->awayTeamName) : std::string());
    for (auto& view : _listTacticCardSimpleSlot)
        if (auto* v = view.get()) v->gameObject()->SetActive(false);
    if (auto* flag = _texFlag.get()) {
        const std::string texture =
            replay
                ? CardDeckBoardLiveOther::FlagTextureOf(IsHome() ? replay->homeCountry : replay->awayCountry)
                : std::string();
        flag->SetTexture(texture);
    }
    _selectedCardSimpleSlot = nullptr;
}

void CardDeckBoardReplay::OnTurnReady(const match::net::SCTurnStart& message) {
    CardDeckBoard::OnTurnReady();
    // Every view is cleared first, so a hand smaller than the last one leaves no old cards behind.
    // Cards beyond the number of views are not shown.
    for (auto& view : _listTacticCardSimpleSlot)
        if (auto* v = view.get()) v->SetInfo(nullptr);
    for (std::size_t i = 0; i < message.MyDrawCards.size() && i < _listTacticCardSimpleSlot.size(); ++i) {
        // The message is const, so the card is copied before being marked as shown.
        TacticCard card = message.MyDrawCards[i];
        card.IsShown = true;
        if (auto* v = _listTacticCardSimpleSlot[i].get()) v->SetInfo(&card);
    }
    _selectedCardSimpleSlot = nullptr;
    SetTimer();
    SetCost(message.RemainCost, message.DisplayCost);
}

void CardDeckBoardReplay::SetTimer() {
    if (auto* timer = _timer.get())
        timer->SetTimer(
            static_cast<float>(PlayerPrefManager::GetIntForKey(PlayerPrefManager::DECISION_TIME_01)), {},
            true, TibTimer::TIMER_TYPE::TIMER_PRESET);
}

void CardDeckBoardReplay::StopTimer() {
    if (auto* timer = _timer.get()) timer->StopTimer();
}

void CardDeckBoardReplay::SetCost(int remainCost, float displayCost) {
    // The old cost is kept before it is overwritten because both icon helpers need it beside the
    // new value.
    const int previous = _currentCost;
    _currentCost = remainCost;
    _currentDisplayCost = displayCost;
    // Lighting follows the fractional display cost, while the animation and the label use the
    // whole remaining cost.
    LightIcons(_listCostIcon, _sprGaugeCost.get(), displayCost, previous);
    AnimateIcons(_listCostIcon, _sprGaugeCost, previous, remainCost);
    if (auto* label = _lbCost.get()) label->SetText(std::to_string(remainCost));
}

TacticCardSimpleSlot* CardDeckBoardReplay::ViewOf(const std::string& name) const {
    for (auto& view : _listTacticCardSimpleSlot) {
        TacticCardSimpleSlot* v = view.get();
        // Cards are matched by name, so the first view wins if a hand holds the same name twice.
        // Empty views are skipped, and no match gives null, which callers must check.
        if (v && v->TacticCard() && v->TacticCard()->Name == name) return v;
    }
    return nullptr;
}

void CardDeckBoardReplay::ShowCostIcons() {
    // A cost of 3 shows icons 0 to 2 and hides the rest; a cost of zero or less hides them all.
    for (std::size_t i = 0; i < _listCostIcon.size(); ++i)
        if (auto* icon = _listCostIcon[i].get())
            icon->gameObject()->SetActive(static_cast<int>(i) < _currentCost);
    if (auto* label = _lbCost.get()) label->SetText(std::to_string(_currentCost));
}

void CardDeckBoardReplay::OnSelectCard(const TacticCard& tacticCard) {
    if (auto* view = ViewOf(tacticCard.Name)) view->ScaleCard();
    StopTimer();
    // The cost must drop before ShowCostIcons reads it: 5 less a card of 2 leaves three icons.
    // _currentDisplayCost is not touched and keeps the value from SetCost, which is why
    // OnReturnResultCard subtracts the card's cost itself.
    _currentCost -= tacticCard.Cost;
    ChangeDisplayCostBg(-static_cast<float>(tacticCard.Cost));
    ShowCostIcons();
    Sound(SOUND::SELECT_CARD);
}

void CardDeckBoardReplay::SetResultTacticCard(const TacticCard& tacticCard) {
    _resultTacticCard = tacticCard;
    StopTimer();
    FillResultCard(tacticCard);
}

void CardDeckBoardReplay::MoveResultCard() {
    _selectedCardSimpleSlot = ViewOf(_resultTacticCard.Name);
    ShowResultCard(true);
    PlayAnimation(CARD_ANIM::CARD_IN);
    // The card's view in the hand is hidden because the result card now stands in for it. The view
    // is null when the hand has no card of that name.
    if (auto* view = _selectedCardSimpleSlot.get()) view->gameObject()->SetActive(false);
    auto* match = GamePlayManager::Instance();
    // A win means this side's card took effect and the other side's did not. If both or neither
    // did, or there is no match manager, won stays false, and the delay routine starts all the
    // same.
    bool won = false;
    if (match) {
        const auto& result = match->PlayResultMsg();
        const bool home = result.MyUseTacticCard.IsActivateEffect;
        const bool away = result.OpponentUseTacticCard.IsActivateEffect;
        won = IsHome() ? home && !away : away && !home;
    }
    StartRoutine(FinishDelay(won));
}

void CardDeckBoardReplay::PlayAnimation(CARD_ANIM anim) {
    if (IsHome())
        PlayClip("home", anim);
    else
        PlayClip("away", Mirror(anim));
}

void CardDeckBoardReplay::OnFinishMoveTacticCard() {
    auto* match = GamePlayManager::Instance();
    if (!match) return;
    const auto& result = match->PlayResultMsg();
    // In a replay the "My" card belongs to the home team and the "Opponent" card to the away team,
    // on both boards.
    const TacticCard& home = result.MyUseTacticCard;
    const TacticCard& away = result.OpponentUseTacticCard;
    const Showdown seenFromHome = ShowdownOf(home, away);
    // The super delay follows the board's own side, as on the live boards.
    const Showdown own = IsHome() ? seenFromHome : ShowdownOf(away, home);
    // Limited to the home board so that the two boards do not both play the sound for one turn.
    if (IsHome() && home.IsActivateEffect != away.IsActivateEffect) {
        if (home.UseType == TacticCardUseType::INSTANT) Sound(SOUND::WIN_INSTANT_CARD);
        if (home.UseType == TacticCardUseType::NORMAL) Sound(SOUND::WIN_REGULAR_CARD);
    }
    // The clip is always chosen from the home view, since PlayAnimation mirrors it for the away
    // board; passing the board's own view would swap it twice. With no clip there is no super
    // delay either.
    if (seenFromHome.anim) PlayAnimation(*seenFromHome.anim);
    OnReturnResultCard(seenFromHome.anim ? own.hasDelay : false);
}

void CardDeckBoardReplay::OnReturnResultCard(bool hasDelay) {
    auto* match = GamePlayManager::Instance();
    if (!match) return;
    const TacticCard& card = _resultTacticCard;
    if (card.IsDestroy) {
        if (card.IsActivateEffect) {
            // IsOffense is read as the home team's state, so the away board takes the opposite.
            const bool batting = IsHome() ? match->IsOffense() : !match->IsOffense();
            HandOffWinCard(card, batting, hasDelay);
        } else if (const int count = CardDeckBoardLiveMine::ReturnTokenCount(_returnCost); count > 0) {
            engine::GameObject* target = nullptr;
            if (!_listCostIcon.empty()) {
                // _currentCost is already reduced, so it indexes the first icon not covered by the
                // remaining cost: at 3 the tokens fly to icon 3. The inner max keeps a negative
                // cost from wrapping to a huge index, and the min stops at the last icon.
                const std::size_t index =
                    std::min(static_cast<std::size_t>(std::max(_currentCost, 0)), _listCostIcon.size() - 1);
                if (auto* icon = _listCostIcon[index].get()) target = icon->gameObject();
            }
            if (auto* fly = PopupObtainer::Create(PopupObtainer::GOOD_TYPE::COST, ResultCardObject(), target,
                                                  count)) {
                // The returned cost is split evenly over the tokens, so 1.5 over two tokens is
                // 0.75 each. The count is above zero here, so the division is valid.
                const float worth = _returnCost / static_cast<float>(count);
                // The running total is on the heap because the callback changes it between calls
                // and may outlive this function. It starts from the turn's display cost less the
                // card: 5.5 with a card of 2 gives 3.5.
                auto running = std::make_shared<float>(_currentDisplayCost - static_cast<float>(card.Cost));
                engine::Ref<CardDeckBoardReplay> self(this);
                fly->SetCallback({}, [self, running, worth] {
                    CardDeckBoardReplay* board = self.get();
                    if (!board) return;
                    board->ChangeDisplayCostBg(worth);
                    const int whole = static_cast<int>(std::floor(*running));
                    // An icon tweens only when the total crosses a whole number. From 3.5, adding
                    // 0.75 gives 4.25 and tweens icon 3; the next token reaches 5.0 and tweens
                    // icon 4. A step from 3.0 to 3.75 tweens nothing.
                    if (static_cast<int>(std::floor(*running + worth)) > whole && whole >= 0 &&
                        whole < static_cast<int>(board->_listCostIcon.size()))
                        if (auto* icon = board->_listCostIcon[static_cast<std::size_t>(whole)].get())
                            icon->PlayTween(0, {});
                    *running += worth;
                });
                // The move starts after the callback is set, so the first token to arrive is
                // counted.
                fly->StartMove();
            }
        }
    }
    // The home board also carries a turn where no card fired, whatever the result calls it, so
    // the replay never stalls waiting for a play.
    const auto& result = match->PlayResultMsg();
    const bool noneFired =
        !result.MyUseTacticCard.IsActivateEffect && !result.OpponentUseTacticCard.IsActivateEffect;
    const bool draw = result.BattleResult == WinLoseDraw::DRAW || noneFired;
    // The board whose card took effect finishes the turn. On a draw the home board does, so a turn
    // in which neither card fired is finished once, not by both boards.
    if (card.IsActivateEffect || (IsHome() && draw)) StartRoutine(OnFinishCardResult(hasDelay));
}

void CardDeckBoardReplay::HideTacticCards() {
    for (auto& view : _listTacticCardSimpleSlot)
        if (auto* v = view.get()) v->gameObject()->SetActive(false);
}
