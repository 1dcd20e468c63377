#include "match/live/GamePlayManager.h"

#include "core/GlobalData.h"
#include "core/TibUtil.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "match/live/FieldLink.h"
#include "match/live/GameFinishResult.h"
#include "match/live/UIMainGame.h"
#include "match/net/SCMatchSucess.h"
#include "match/online/CNetworkSendMsg.h"
#include "match/popups/PopupGameOver.h"
#include "ui/PopupManager.h"

using match::net::BaseType;
using match::net::InningMode;
using match::net::TeamType;

namespace {

// A replay's screen takes the back key (it offers to leave); a live match's screen ignores it.
bool ReplayTakesBackKey() {
    auto* match = GamePlayManager::Instance();
    if (!match || match->IsDestroying() || match->PlayType() != GamePlayManager::PLAY_TYPE::REPLAY)
        return false;
    if (auto* screen = match->UIMainGame()) screen->KeyBackClicked();
    return true;
}

}  // namespace

void GamePlayManager::Awake() {
    if (!ClaimInstance()) return;
    if (auto* data = GlobalData::Instance()) _isTutorial = data->IsTutorial;
    TibUtil::SetBackKeyRoute(TibUtil::BackKeyRoute::REPLAY, ReplayTakesBackKey);
}

void GamePlayManager::OnDestroy() {
    if (Instance() == this) TibUtil::SetBackKeyRoute(TibUtil::BackKeyRoute::REPLAY, nullptr);
}

::UIMainGame* GamePlayManager::UIMainGame() const {
    return _uiMainGame.get();
}

void GamePlayManager::SetUIMainGame(::UIMainGame* screen) {
    _uiMainGame = engine::Ref<::UIMainGame>(screen);
}

void GamePlayManager::OnTurnReady(const match::net::SCTurnStart& message) {
    // A play still on the field ends first, with the result it shows still the stored one. A live
    // match never gets here before the play's end (its turn ready comes from there); a replay,
    // paced by the recorded times, can.
    FieldLink::FinishPlay();
    _turnStartMsg = message;
    if (auto* screen = UIMainGame()) screen->OnTurnReady();
    FieldLink::ResetPlayerPosition();
}

void GamePlayManager::OnPlayResult(const match::net::SCPlayResult& message) {
    _playResultMsg = message;
    // The final result settles the match through the game-over popup; a late exit notice must not.
    if (message.IsGameEnd) _settledByFinalResult = TrySettle();
    if (auto* screen = UIMainGame()) {
        screen->SetResultTacticCard();
        screen->MoveResultCard();
    }
}

void GamePlayManager::OnChat(const match::net::SCChat& message) {
    if (auto* screen = UIMainGame()) screen->ShowEmoticonAway(message.EmoticonIndex);
}

PopupGameOver* GamePlayManager::TopGameOver() {
    auto* popups = PopupManager::Instance();
    return popups ? dynamic_cast<PopupGameOver*>(popups->GetTopMost()) : nullptr;
}

void GamePlayManager::OnRematchRequest() {
    if (auto* popup = TopGameOver()) popup->OnRecvRematch();
}

void GamePlayManager::OnRematchAccept() {
    if (auto* popup = TopGameOver()) popup->OnAcceptRematch();
}

void GamePlayManager::OnRematchSuccess() {
    if (auto* popup = TopGameOver()) popup->OnStartRematch();
}

void GamePlayManager::OnRematchFail() {
    if (auto* popup = TopGameOver()) popup->OnOpponentLeft();
}

void GamePlayManager::OnExtraHomeplateReward(const match::net::HomeplateAdReward& reward) {
    // Owned by the match manager, so it ends with the match scene.
    if (auto* popup = TopGameOver()) StartRoutine(popup->OnExtraHomeplateReward(reward));
}

void GamePlayManager::OnOpponentExit() {
    engine::Log::Info("opponent left the match");
    // A replayed exit settles nothing.
    GameFinishResult result =
        _playType == PLAY_TYPE::REPLAY ? GameFinishResult() : GameFinishResult(match::net::WinLoseDraw::WIN);
    PopupGameOver::Create(std::move(result), true, false, true, false);
}

bool GamePlayManager::TrySettle() {
    if (_isSettled) return false;
    _isSettled = true;
    return true;
}

void GamePlayManager::SendTurnReady() {
    CNetworkSendMsg::TurnReady();
}

void GamePlayManager::SendPlay(const match::net::TacticCard& tacticCard) {
    CNetworkSendMsg::Play(tacticCard);
}

void GamePlayManager::SendChat(int index) {
    CNetworkSendMsg::Chat(index);
}

void GamePlayManager::SendRematch() {
    CNetworkSendMsg::Rematch();
}

bool GamePlayManager::IsOffense() const {
    const InningMode half = _playResultMsg.InningMode;
    switch (_playType) {
        case PLAY_TYPE::LIVE: {
            // Without a match-success record (a scene entered by other means) the player counts as
            // the home team.
            auto* data = GlobalData::Instance();
            const auto& success = data ? data->MatchSuccess() : nullptr;
            const TeamType side = success ? success->HomeAway : TeamType::HOME;
            return (side == TeamType::AWAY && half == InningMode::TOP) ||
                   (side == TeamType::HOME && half == InningMode::BOTTOM);
        }
        case PLAY_TYPE::REPLAY:
            // Seen from the home team.
            if (_replayEventIndex > ReplayEventCount()) return false;
            return half == InningMode::BOTTOM;
    }
    return false;
}

void GamePlayManager::OnRunnerOut(BaseType baseType) {
    auto* screen = UIMainGame();
    if (!screen) return;
    switch (baseType) {
        case BaseType::B1:
            screen->ShowBaseOut(UIMainGame::OutType::B1);
            break;
        case BaseType::B2:
            screen->ShowBaseOut(UIMainGame::OutType::B2);
            break;
        case BaseType::B3:
            screen->ShowBaseOut(UIMainGame::OutType::B3);
            break;
        default:
            screen->ShowBaseOut(UIMainGame::OutType::HOME);
            break;
    }
}

engine::Routine GamePlayManager::SendNextReplayEvent() {
    while (_replayEventIndex < ReplayEventCount()) {
        if (_passedReplayTime >= ReplayEventTime(_replayEventIndex)) {
            const int index = _replayEventIndex++;
            DispatchReplayEvent(index);
        }
        _passedReplayTime += static_cast<long long>(engine::Time::DeltaTime() * 1000.0f);
        co_await engine::NextFrame();
    }
}

void GamePlayManager::OnSendTurnReadyReplay(const match::net::CSTurnReady& /*message*/) {
    if (auto* screen = UIMainGame()) screen->OnSendTurnReady();
}

void GamePlayManager::OnSendChatReplay(const match::net::CSChat& /*message*/) {
    if (auto* screen = UIMainGame()) screen->OnSendChat();
}

namespace {

CardDeckBoard* BoardOf(::UIMainGame* screen, TeamType team) {
    if (!screen) return nullptr;
    if (team == TeamType::AWAY) return screen->DeckBoardAway();
    if (team == TeamType::HOME) return screen->DeckBoardHome();
    return nullptr;
}

}  // namespace

void GamePlayManager::OnSendPlayReplay(const match::net::CSPlay& message, TeamType team) {
    if (auto* board = BoardOf(UIMainGame(), team)) board->OnSelectCard(message.UseTacticCard);
}

void GamePlayManager::OnTurnReadyReplay(const match::net::SCTurnStart& message, TeamType team) {
    FieldLink::FinishPlay();  // before either board takes its new hand
    auto* board = BoardOf(UIMainGame(), team);
    if (team == TeamType::AWAY) {
        if (board) board->OnTurnReady(message);
    } else if (team == TeamType::HOME) {
        // The home team's turn start drives the screen; the away team's only feeds its board.
        if (board) board->OnTurnReady(message);
        OnTurnReady(message);
    }
}

void GamePlayManager::OnPlayResultReplay(const match::net::SCPlayResult& message, TeamType team) {
    if (team != TeamType::AWAY && team != TeamType::HOME) return;
    // Each team's own result carries that team's card as its own.
    if (team == TeamType::HOME) _playResultMsg = message;
    if (auto* board = BoardOf(UIMainGame(), team)) {
        board->ReturnCost(message.ReturnCost);
        board->SetResultTacticCard(message.MyUseTacticCard);
        board->MoveResultCard();
    }
}

void GamePlayManager::OnChatReplay(const match::net::SCChat& message, TeamType team) {
    auto* screen = UIMainGame();
    if (!screen) return;
    // A chat the away team received was sent by the home player, and the other way round.
    if (team == TeamType::AWAY)
        screen->ShowEmoticonHome(message.EmoticonIndex);
    else if (team == TeamType::HOME)
        screen->ShowEmoticonAway(message.EmoticonIndex);
}
