/*
 * Fills the popup hook slots, so that code knowing only the slots can open these popups.
 */
#include "core/GameHooks.h"

#include "core/PopupHooks.h"
#include "lobby/PopupUpdateAlert.h"
#include "match/CNetworkManager.h"
#include "ui/PopupCommonAlert.h"
#include "ui/PopupError.h"
#include "ui/PopupErrorHooks.h"

void ConnectGameHooks() {
    PopupHooks::alert = [](const std::string& textId, bool isAccumulated) {
        PopupCommonAlert::Create(textId, nullptr, isAccumulated, true);
    };
    PopupHooks::networkError = [](const std::string& text) { PopupError::Create(text, false, true); };
    PopupHooks::updateAlert = [] { PopupUpdateAlert::Create(false, true); };
    // The network manager is looked up when the restart happens, not here, so it may be created
    // later or be absent.
    PopupErrorHooks::beforeRestart = [] {
        if (auto* network = CNetworkManager::Instance()) network->Disconnect();
    };
}
