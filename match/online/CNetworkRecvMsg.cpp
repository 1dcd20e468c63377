/*
 * Turns each decoded server message into its effect on the client. A good login is answered with
 * the match start request; match data is stored in GlobalData before the lobby or the match is
 * told, so that they can read it from there. Messages during play go straight to the running
 * GamePlayManager. A refused login, and an opponent who leaves while the lobby is still open,
 * close the connection from here.
 */
#include "match/online/CNetworkRecvMsg.h"
#include "match/online/MatchHooks.h"

#include <memory>
#include <string>
#include <vector>

#include "core/GameContext.h"
#include "core/GlobalData.h"
#include "core/LevelManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "match/live/GamePlayManager.h"
#include "match/net/HomeplateAdReward.h"
#include "match/online/CNetworkDialogs.h"
#include "match/online/CNetworkManager.h"
#include "match/online/CNetworkSendMsg.h"

namespace {

// The restart dialog's text, shown the same in every language.
constexpr const char* kLoginRefusedText = "Network Connection Error";
constexpr const char* kDisconnectRestart = "DISCONNECT_RESTART";

// Null while no match exists, so every caller tests the result and a late message is dropped.
GamePlayManager* Match() {
    return GamePlayManager::Instance();
}

// Stores a copy of its own: the message belongs to the dispatch code and is gone once the handler
// returns.
void StoreMatchSuccess(const match::net::SCMatchSucess& message) {
    if (auto* data = GlobalData::Instance())
        data->SetMatchSuccess(std::make_shared<match::net::SCMatchSucess>(message));
}

}  // namespace

void CNetworkRecvMsg::OnLoginResult(const match::net::SCLoginResult& message) {
    if (message.IsSuccess) {
        CNetworkSendMsg::MatchStart();
        return;
    }
    CNetworkDialogs::Error(kLoginRefusedText, false, true);
    // A close by the client itself raises no disconnect alert, so the player sees just the dialog
    // above on the way to the lobby.
    if (auto* network = CNetworkManager::Instance()) network->Disconnect();
    LevelManager::LoadLevel(LevelManager::SCENE::LOBBY);
}

void CNetworkRecvMsg::OnMatchSuccess(const match::net::SCMatchSucess& message) {
    StoreMatchSuccess(message);
    // A newly made match starts the count again and OnRematchSuccess adds one, so a first match
    // and two rematches leave 2.
    if (auto* data = GlobalData::Instance()) data->rematchCount = 0;
    if (auto* context = GameContext::Instance()) context->UpdateUnusedNewCard();
    MatchHooks::Lobby(MatchHooks::LobbyEvent::GAME_START);
}

void CNetworkRecvMsg::OnTurnStart(const match::net::SCTurnStart& message) {
    if (auto* match = Match()) match->OnTurnReady(message);
}

void CNetworkRecvMsg::OnPlayResult(const match::net::SCPlayResult& message) {
    if (auto* match = Match()) match->OnPlayResult(message);
}

void CNetworkRecvMsg::OnExitOpponent(const match::net::SCExitOpponent& /*message*/) {
    if (auto* match = Match()) {
        // Settled once: a final result already on its way to the game-over popup, or an earlier
        // exit notice, leaves nothing to do.
        if (match->TrySettle()) match->OnOpponentExit();
        return;
    }
    // No match yet, but the lobby is waiting for one: the player is told and the connection
    // closed. The alert has no OK action, so the player stays in the lobby.
    if (MatchHooks::LobbyOpen()) {
        CNetworkDialogs::Alert(kDisconnectRestart, {}, false, true);
        if (auto* network = CNetworkManager::Instance()) network->Disconnect();
    }
}

void CNetworkRecvMsg::OnChat(const match::net::SCChat& message) {
    if (auto* match = Match()) match->OnChat(message);
}

void CNetworkRecvMsg::OnRematchRequest(const match::net::SCRematchRequest& /*message*/) {
    if (auto* match = Match()) match->OnRematchRequest();
}

void CNetworkRecvMsg::OnRematchAccept(const match::net::SCRematchAccept& /*message*/) {
    if (auto* match = Match()) match->OnRematchAccept();
}

void CNetworkRecvMsg::OnRematchSuccess(const match::net::SCRematchSucess& message) {
    // Replaces the previous match's data before the match is told, so its restart finds the new
    // record.
    StoreMatchSuccess(message);
    if (auto* data = GlobalData::Instance()) ++data->rematchCount;
    if (auto* match = Match()) match->OnRematchSuccess();
}

void CNetworkRecvMsg::OnRematchFail(const match::net::SCRematchFail& /*message*/) {
    if (auto* match = Match()) match->OnRematchFail();
}

void CNetworkRecvMsg::OnExtraHomeplateReward(const match::net::SCExtraHomeplateReward& message) {
    std::vector<match::net::HomeplateAdReward> rewards;
    std::string error;
    // rewardData is itself JSON text inside the record, so it is parsed a second time here, as an
    // array. The first entry is used and further ones are ignored; an empty array does nothing.
    if (!engine::json::Read(message.rewardData, rewards, &error)) {
        engine::Log::Warning("SC_ExtraHomeplateReward: rewardData unreadable: " + error);
        return;
    }
    auto* match = Match();
    if (match && !rewards.empty()) match->OnExtraHomeplateReward(rewards.front());
}
