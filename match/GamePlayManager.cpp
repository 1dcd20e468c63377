/*
 * Receives the in-match server messages, keeps the latest turn start and play result, and drives
 * the match screen, the field and the game-over popup from them. Outgoing actions pass straight to
 * CNetworkSendMsg. A one-way settled flag decides whether the final result or the opponent's exit
 * concludes the match. Without a screen or a game-over popup on top, the matching notices are
 * dropped, though the stored messages are still updated.
 */
#include "match/GamePlayManager.h"

#include "core/GlobalData.h"
#include "engine/Log.h"
#include "match/CNetworkSendMsg.h"
#include "match/FieldLink.h"
#include "match/GameFinishResult.h"
#include "match/PopupGameOver.h"
#include "match/UIMainGame.h"
#include "match/net/SCMatchSucess.h"
#include "ui/PopupManager.h"

using match::net::BaseType;
using match::net::InningMode;
using match::net::TeamType;

void GamePlayManager::Awake() {
    ClaimInstance();
    // Copied once, so a later change in GlobalData does not reach this match; SetIsTutorial does.
    if (auto* data = GlobalData::Instance()) _isTutorial = data->IsTutorial;
}

::UIMainGame* GamePlayManager::UIMainGame() const {
    return _uiMainGame.get();
}

// The leading :: names the class, because inside this class the plain name finds the accessor
// function.
void GamePlayManager::SetUIMainGame(::UIMainGame* screen) {
    _uiMainGame = engine::Ref<::UIMainGame>(screen);
}

void GamePlayManager::OnTurnReady(const match::net::SCTurnStart& message) {
    // Stored before the screen is told, so TurnStartMsg() already returns the new turn during that
    // call.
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
    // A different popup on top makes the cast yield null, and the rematch handlers below then do
    // nothing.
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

// Does not check or set the settled flag itself, so the caller must win TrySettle first, as
// ReplayManager::OnExitOpponentReplay does; otherwise a settled match would get another game-over
// popup.
void GamePlayManager::OnOpponentExit() {
    engine::Log::Info("opponent left the match");
    // A replayed exit settles nothing.
    GameFinishResult result =
        _playType == PLAY_TYPE::REPLAY ? GameFinishResult() : GameFinishResult(match::net::WinLoseDraw::WIN);
    PopupGameOver::Create(std::move(result), true, false, true, false);
}

bool GamePlayManager::TrySettle() {
    // The first caller gets true and acts; later callers get false. Nothing here clears the flag
    // again.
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
    // The half comes from the last play result, not from the turn start.
    const InningMode half = _playResultMsg.InningMode;
    switch (_playType) {
        case PLAY_TYPE::LIVE: {
            // Without a match-success record (a scene entered by other means) the player counts as
            // the home team.
            auto* data = GlobalData::Instance();
            const auto& success = data ? data->MatchSuccess() : nullptr;
            const TeamType side = success ? success->HomeAway : TeamType::HOME;
            // The away team bats in the top half: AWAY with TOP is true, HOME with TOP is false.
            return (side == TeamType::AWAY && half == InningMode::TOP) ||
                   (side == TeamType::HOME && half == InningMode::BOTTOM);
        }
        case PLAY_TYPE::REPLAY:
            // A replay is seen from the home side, which bats in the bottom half.
            return half == InningMode::BOTTOM;
    }
    return false;
}

void GamePlayManager::OnRunnerOut(BaseType baseType) {
    auto* screen = UIMainGame();
    if (!screen) return;
    switch (baseType) {
        case BaseType::B1:
            // Before ::, name lookup ignores functions, so UIMainGame here is the class and not
            // the accessor.
            screen->ShowBaseOut(UIMainGame::OutType::B1);
            break;
        case BaseType::B2:
            screen->ShowBaseOut(UIMainGame::OutType::B2);
            break;
        case BaseType::B3:
            screen->ShowBaseOut(UIMainGame::OutType::B3);
            break;
        default:
            // Every base other than the first three is shown as an out at home.
            screen->ShowBaseOut(UIMainGame::OutType::HOME);
            break;
    }
}
