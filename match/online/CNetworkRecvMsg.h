#pragma once

#include "match/net/SCChat.h"
#include "match/net/SCExitOpponent.h"
#include "match/net/SCExtraHomeplateReward.h"
#include "match/net/SCLoginResult.h"
#include "match/net/SCMatchSucess.h"
#include "match/net/SCPlayResult.h"
#include "match/net/SCRematchAccept.h"
#include "match/net/SCRematchFail.h"
#include "match/net/SCRematchRequest.h"
#include "match/net/SCRematchSucess.h"
#include "match/net/SCTurnStart.h"

// One handler per server message, called by the game-server client's dispatch with the decoded
// record, on the main thread. A handler whose target (the match, the lobby) is absent does nothing.
class CNetworkRecvMsg {
public:
    CNetworkRecvMsg() = delete;

    static void OnLoginResult(const match::net::SCLoginResult& message);
    static void OnMatchSuccess(const match::net::SCMatchSucess& message);
    static void OnTurnStart(const match::net::SCTurnStart& message);
    static void OnPlayResult(const match::net::SCPlayResult& message);
    static void OnExitOpponent(const match::net::SCExitOpponent& message);
    static void OnChat(const match::net::SCChat& message);
    static void OnRematchRequest(const match::net::SCRematchRequest& message);
    static void OnRematchAccept(const match::net::SCRematchAccept& message);
    static void OnRematchSuccess(const match::net::SCRematchSucess& message);
    static void OnRematchFail(const match::net::SCRematchFail& message);
    static void OnExtraHomeplateReward(const match::net::SCExtraHomeplateReward& message);
};
