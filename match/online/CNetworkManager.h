#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "match/net/NetCodec.h"
#include "match/net/TacticCard.h"
#include "platform/TcpMessageClient.h"

// The game-server client: the one TCP connection to the game server, kept across scenes. The
// matchmaking client says where to connect; on connecting it logs the player in with the match
// deck; every frame it takes the server's messages off the connection's queue and hands each to
// its handler (CNetworkRecvMsg).
//
// Only a connection lost by itself raises the "DISCONNECT_RESTART" alert: the client's own
// Disconnect (leaving a match, a failed login, a time-out, a new ConnectServer) drops whatever the
// old connection still had queued.
class CNetworkManager : public engine::Singleton<CNetworkManager> {
public:
    static constexpr float kConnectTimeoutSeconds = 10.0f;

    void Awake() override;
    // The per-frame drain: every queued event in arrival order, all in this frame.
    void Update() override;

    // Closes a connection that is up (or being made), starts connecting and arms the 10 s
    // time-out.
    void ConnectServer(const std::string& ip, int port);
    bool IsConnected() const;
    // When connected, writes the record with `msgType` as its MsgType and sends it as one frame.
    // When not, nothing is sent; in the start-up scene its load of the title starts instead.
    template <class T>
    void Send(match::net::NetMsgType msgType, T msg) {
        if (!IsConnected()) {
            NotConnected();
            return;
        }
        SendPayload(match::net::EncodeMessage(msgType, std::move(msg)));
    }
    void Disconnect();
    // Armed by ConnectServer: when still not connected, closes the attempt and alerts.
    void OnConnectionTimeout();
    // The alert's answer: back to the lobby.
    void ProcessServerError();

    // The login deck: the selected deck preset's cards in stored order, then the two basic cards,
    // each built from the card table at the player's level.
    static std::vector<match::net::TacticCard> BuildLoginDeck();

    platform::TcpMessageClient* NetClient() const { return _netClient.get(); }
    bool IsConnectionTimeoutArmed() const { return connectionTimeout_.IsRunning(); }

protected:
    void OnDestroy() override;

private:
    void SendPayload(std::string payload);
    void NotConnected();
    void OnConnected();
    void OnDisconnected();
    void OnData(const std::string& payload);

    std::unique_ptr<platform::TcpMessageClient> _netClient;
    engine::RoutineHandle connectionTimeout_;
};
