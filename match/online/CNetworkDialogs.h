#pragma once

#include <functional>
#include <string>

// The dialogs the game-server client shows, on the scene's popup stack: the one-button alert (a
// string-table id) and the restart dialog (a text shown as it is).
class CNetworkDialogs {
public:
    CNetworkDialogs() = delete;

    // A scene without a popup stack (the loading screen) cannot ask: the OK's action runs at once,
    // so a lost connection still leads back to the lobby.
    static void Alert(const std::string& code, std::function<void()> onOk = {}, bool isAccumulate = false,
                      bool hasDimmedLayer = true);
    static void Error(const std::string& strContent, bool isAccumulate = false, bool hasDimmedLayer = true);
};
