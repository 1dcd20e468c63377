/*
 * Fills the function slots of LeagueHooks, MatchHooks, PopupHooks and PopupErrorHooks, so that the
 * code calling them needs no knowledge of the managers and popups behind them. A lambda that needs
 * a live manager looks it up when it is called. The hooks can therefore be set before the managers
 * exist, and they reach the new ones after a restart.
 */
#include "game/GameHooks.h"

#include "core/LeagueHooks.h"
#include "core/PopupHooks.h"
#include "league/FirebaseMessageMng.h"
#include "league/LeagueManager.h"
#include "league/Ranking.h"
#include "lobby/title/PopupUpdateAlert.h"
#include "match/online/CNetworkManager.h"
#include "match/online/MatchHooks.h"
#include "ui/PopupCommonAlert.h"
#include "ui/PopupError.h"
#include "ui/PopupErrorHooks.h"

void ConnectGameHooks() {
    // With no LeagueManager alive at the call, the reference is dropped, not kept for later.
    LeagueHooks::leagueReference = [](platform::DatabaseReference reference) {
        if (auto* league = LeagueManager::Instance()) league->Init(std::move(reference));
    };
    LeagueHooks::messageReference = [](platform::DatabaseReference reference) {
        if (auto* messages = FirebaseMessageMng::Instance()) messages->SetReference(std::move(reference));
    };
    LeagueHooks::signedIn = [] {
        if (auto* league = LeagueManager::Instance()) league->SetRankDataToFirebase();
    };
    // Called on the class, so unlike signedIn it runs even when no LeagueManager is alive.
    LeagueHooks::signedOut = [] { LeagueManager::Logout_DeleteLocalDatas(); };
    MatchHooks::rankingScore = [] {
        if (auto* ranking = Ranking::Instance()) ranking->SetRankingScore();
    };
    PopupHooks::alert = [](const std::string& textId, bool isAccumulated) {
        PopupCommonAlert::Create(textId, nullptr, isAccumulated, true);
    };
    PopupHooks::networkError = [](const std::string& text) { PopupError::Create(text, false, true); };
    PopupHooks::updateAlert = [] { PopupUpdateAlert::Create(false, true); };
    PopupErrorHooks::beforeRestart = [] {
        if (auto* network = CNetworkManager::Instance()) network->Disconnect();
    };
}
