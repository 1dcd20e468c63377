#include "match/GamePlayManager.h"

#include "engine/Log.h"
#include "match/CNetworkSendMsg.h"

void GamePlayManager::Awake() {
    ClaimInstance();
}

void GamePlayManager::OnTurnReady(const match::net::SCTurnStart& message) {
    _turnStartMsg = message;
}

void GamePlayManager::OnPlayResult(const match::net::SCPlayResult& message) {
    _playResultMsg = message;
    _listRunnerInfo = message.Runners;
    // The final result settles the match through the game-over popup; a late exit notice must not.
    if (message.IsGameEnd) TrySettle();
}

void GamePlayManager::OnChat(const match::net::SCChat& /*message*/) {}
void GamePlayManager::OnRematchRequest() {}
void GamePlayManager::OnRematchAccept() {}
void GamePlayManager::OnRematchSuccess() {}
void GamePlayManager::OnRematchFail() {}
void GamePlayManager::OnExtraHomeplateReward(const match::net::HomeplateAdReward& /*reward*/) {}

void GamePlayManager::OnOpponentExit() {
    engine::Log::Info("opponent left the match");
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
