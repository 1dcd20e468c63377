#pragma once

#include "engine/Singleton.h"

// The game-server client: the TCP message link, its receive queue and the message dispatch.
class CNetworkManager : public engine::Singleton<CNetworkManager> {
public:
    void Awake() override;
    // Closes the link to the game server; nothing happens when it is not connected.
    void Disconnect();
};
