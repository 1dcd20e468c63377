/*
 * Owns the TCP client and turns its event queue into calls. ConnectServer opens the connection and
 * arms a timer; Update later reads the Connected event, and OnConnected answers it with the login
 * message. Data events go to OnData, which reads the message type first and then has the full
 * record decoded for the matching CNetworkRecvMsg handler. A lost connection and a time-out end in
 * the same alert, whose OK loads the lobby. Events are taken from the queue in Update alone, so
 * nothing arrives while it is not being called.
 */
#include "match/online/CNetworkManager.h"

#include "core/GameContext.h"
#include "core/InitSceneManager.h"
#include "core/LevelManager.h"
#include "core/LogExtension.h"
#include "data/GameConstant.h"
#include "data/LocalData_CARD.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "data/Persistence.h"
#include "engine/Log.h"
#include "match/boards/TacticCardBuilder.h"
#include "match/net/NetMessages.h"
#include "match/online/CNetworkDialogs.h"
#include "match/online/CNetworkRecvMsg.h"
#include "match/online/CNetworkSendMsg.h"
#include "match/online/GameLiftManager.h"

namespace {

using namespace match::net;
constexpr const char* kDisconnectRestart = "DISCONNECT_RESTART";

// Decodes the record of the payload's id and hands it to its handler; false when it does not read.
template <class T>
bool DispatchAs(const DecodedPayload& decoded, void (*handler)(const T&), std::string* error) {
    // Decoded into a local that lives for this call; a handler that needs the record later must
    // copy it. On a failed decode the handler is not called and the reason is left in error for
    // OnData to log.
    T message;
    if (!DecodeAs(decoded, message, error)) return false;
    handler(message);
    return true;
}

}  // namespace

void CNetworkManager::Awake() {
    // An object that fails the claim returns before a client is made, so its _netClient stays
    // null; the null checks in the other methods cover that case.
    if (!ClaimInstance()) return;
    _netClient = std::make_unique<platform::TcpMessageClient>();
    KeepAcrossSceneLoads(gameObject());
}

void CNetworkManager::OnDestroy() {
    if (_netClient) _netClient->Disconnect();
}

void CNetworkManager::Update() {
    if (!_netClient) return;
    platform::TcpMessageClient::Message event;
    // Messages are taken one at a time because a handler may close this very connection from
    // inside the loop, as a refused login does; the next pass then sees the queue as that call
    // left it.
    while (_netClient && _netClient->GetNextMessage(event)) {
        switch (event.eventType) {
            case platform::TcpMessageClient::EventType::Connected:
                OnConnected();
                break;
            case platform::TcpMessageClient::EventType::Data:
                OnData(event.data);
                break;
            case platform::TcpMessageClient::EventType::Disconnected:
                OnDisconnected();
                break;
        }
    }
}

void CNetworkManager::ConnectServer(const std::string& ip, int port) {
    if (!_netClient) return;
    if (_netClient->Connected() || _netClient->Connecting()) Disconnect();
    // Disconnect stops the timer too, but it is called above just for a connection that is up or
    // being made. This stop covers a timer left by an attempt that has already ended: armed 8 s
    // ago, it would cut the new attempt off after 2 s instead of 10.
    connectionTimeout_.Stop();
    _netClient->Connect(ip, port);
    connectionTimeout_ = Invoke([this] { OnConnectionTimeout(); }, kConnectTimeoutSeconds);
}

bool CNetworkManager::IsConnected() const {
    return _netClient && _netClient->Connected();
}

void CNetworkManager::SendPayload(std::string payload) {
    // No null check here: Send comes in after IsConnected has passed, and OnData runs while Update
    // is reading from the client.
    _netClient->Send(std::move(payload));
}

void CNetworkManager::NotConnected() {
    if (auto* init = InitSceneManager::Instance()) init->LoadScene();
}

void CNetworkManager::Disconnect() {
    // Our own close: nothing of this connection is reported any more, not even its time-out.
    connectionTimeout_.Stop();
    if (_netClient) _netClient->Disconnect();
}

void CNetworkManager::OnConnectionTimeout() {
    // The connection may already be up while its Connected event still waits in the queue, so the
    // client itself is asked, not whether OnConnected has run.
    if (!_netClient || _netClient->Connected()) return;
    // Closed before the alert is shown, so the attempt can't still succeed and log in behind the
    // dialog.
    _netClient->Disconnect();
    engine::Log::Error("OnConnectionTimeout");
    // The popup may be answered after this manager is gone, so its action holds a Ref and tests it
    // instead of capturing this.
    engine::Ref<CNetworkManager> self(this);
    CNetworkDialogs::Alert(
        kDisconnectRestart,
        [self] {
            if (auto* network = self.get()) network->ProcessServerError();
        },
        false, true);
}

void CNetworkManager::ProcessServerError() {
    LevelManager::LoadLevel(LevelManager::SCENE::LOBBY);
}

std::vector<TacticCard> CNetworkManager::BuildLoginDeck() {
    // A copy of the preset's list, so the two cards appended below don't end up in the stored
    // deck. Without an inventory or a stored preset the deck is just those two.
    std::vector<DeckUnit> entries;
    auto* inventory = LocalInventory::Instance();
    if (inventory) {
        if (auto* deck = inventory->GetDataAs<LocalData_DeckInfo>(
                LocalData_DeckInfo::PresetKey(GameConstant::selectedDeckPreset)))
            entries = deck->_DeckList;
    }
    entries.emplace_back(std::string(LocalMetaDataManager::kFastballCard), 10);
    entries.emplace_back(std::string(LocalMetaDataManager::kWaitingCard), 11);

    std::vector<TacticCard> cards;
    for (const auto& entry : entries) {
        auto row = LocalMetaDataManager::GetCard(entry.assetCode);
        // An unknown card is left out and the login goes on with a shorter deck: 10 preset cards
        // with one unknown give 9 + 2 = 11 cards.
        if (!row) {
            engine::Log::Error("login deck: no card table row for " + entry.assetCode);
            continue;
        }
        // Level 1 stands for the basic cards, which are not looked up in the inventory, and for a
        // preset card the inventory has no entry for.
        int level = 1;
        if (!IsBasicTacticCard(entry.assetCode) && inventory) {
            if (auto* owned = inventory->GetDataAs<LocalData_CARD>(entry.assetCode)) level = owned->level;
        }
        cards.push_back(BuildTacticCard(*row, level));
    }
    return cards;
}

void CNetworkManager::OnConnected() {
    connectionTimeout_.Stop();
    auto* inventory = LocalInventory::Instance();
    // Reads 0 for every key when there is no inventory, so the login still goes out. The play
    // count is a sum: 12 wins, 7 losses and 1 draw give 20.
    auto good = [inventory](const char* key) { return inventory ? inventory->GetDataInt(key) : 0; };
    const int trophy = good("AcquiredTrophy");
    const int playCount = good("WIN_COUNT") + good("LOSE_COUNT") + good("DRAW_COUNT");
    const std::vector<TacticCard> deck = BuildLoginDeck();

    auto* context = GameContext::Instance();
    const std::string uid = context ? context->UID() : std::string();
    LogExtension::Log(uid, "guid", LogType::Error);
    // The session id was stored by the matchmaking client just before it called ConnectServer;
    // without that client an empty id is sent.
    auto* gameLift = GameLiftManager::Instance();
    CNetworkSendMsg::Login(inventory ? inventory->GetDataText("USER_NAME") : std::string(), uid, trophy,
                           good("LEVEL"), playCount, 1, 1,
                           gameLift ? gameLift->PlayerSessionId : std::string(), deck);
}

void CNetworkManager::OnDisconnected() {
    engine::Log::Error("Disconnected from server");
    engine::Ref<CNetworkManager> self(this);
    CNetworkDialogs::Alert(
        kDisconnectRestart,
        [self] {
            if (auto* network = self.get()) network->ProcessServerError();
        },
        false, true);
}

void CNetworkManager::OnData(const std::string& payload) {
    DecodedPayload decoded;
    std::string error;
    // The header is read first because the type decides which record the rest is decoded as. A
    // payload that fails here is dropped and the connection stays open.
    if (!DecodeHeader(payload, decoded, &error)) {
        engine::Log::Warning("game server message dropped: " + error);
        return;
    }
    bool read = true;
    switch (decoded.type) {
        case NetMsgType::SC_Ping:
            // Answered on the spot, with no handler involved; PingPayload already gives a finished
            // payload, so this skips Send and its encoding.
            SendPayload(PingPayload(NetMsgType::CS_Ping));
            break;
        case NetMsgType::SC_LoginResult:
            read = DispatchAs<SCLoginResult>(decoded, &CNetworkRecvMsg::OnLoginResult, &error);
            break;
        case NetMsgType::SC_MatchSuccess:
            read = DispatchAs<SCMatchSucess>(decoded, &CNetworkRecvMsg::OnMatchSuccess, &error);
            break;
        case NetMsgType::SC_TurnStart:
            read = DispatchAs<SCTurnStart>(decoded, &CNetworkRecvMsg::OnTurnStart, &error);
            break;
        case NetMsgType::SC_PlayResult:
            read = DispatchAs<SCPlayResult>(decoded, &CNetworkRecvMsg::OnPlayResult, &error);
            break;
        case NetMsgType::SC_ExitOpponent:
            read = DispatchAs<SCExitOpponent>(decoded, &CNetworkRecvMsg::OnExitOpponent, &error);
            break;
        case NetMsgType::SC_Chat:
            read = DispatchAs<SCChat>(decoded, &CNetworkRecvMsg::OnChat, &error);
            break;
        case NetMsgType::SC_RematchRequest:
            read = DispatchAs<SCRematchRequest>(decoded, &CNetworkRecvMsg::OnRematchRequest, &error);
            break;
        case NetMsgType::SC_RematchAccept:
            read = DispatchAs<SCRematchAccept>(decoded, &CNetworkRecvMsg::OnRematchAccept, &error);
            break;
        case NetMsgType::SC_RematchSuccess:
            read = DispatchAs<SCRematchSucess>(decoded, &CNetworkRecvMsg::OnRematchSuccess, &error);
            break;
        case NetMsgType::SC_RematchFail:
            read = DispatchAs<SCRematchFail>(decoded, &CNetworkRecvMsg::OnRematchFail, &error);
            break;
        case NetMsgType::SC_ExtraHomeplateReward:
            read =
                DispatchAs<SCExtraHomeplateReward>(decoded, &CNetworkRecvMsg::OnExtraHomeplateReward, &error);
            break;
        default:
            // Not a message the client takes (a client id, or one it does not know).
            break;
    }
    // Types that fall to the default leave read true, so they are ignored without a warning; this
    // line reports known types whose record did not decode.
    if (!read) engine::Log::Warning("game server message dropped: " + error);
}
