#include "lobby/LobbyHooks.h"

#include "core/LocalTimeManager.h"
#include "lobby/LocalPersonalShop.h"
#include "lobby/PopupHobbyBoxes.h"
#include "lobby/RandomPopupManager.h"
#include "match/PopupGameOver.h"

void ConnectLobbyHooks() {
    auto& resets = LocalTimeManager::Resets();
    resets.personalShop = [] { LocalPersonalShop::ResetPersonalShopDaily(); };
    resets.hobbyBox = [] { RandomPopupManager::ResetHobbyBoxAppearanceOverlayCount(); };

    PopupGameOver::SetHobbyBoxOffer([](std::function<void()> onClosed) {
        if (!RandomPopupManager::CheckHobbyBox()) return false;
        // A board that cannot open must not hold the way back: the game-over popup goes on.
        return PopupHobbyBoxes::Create(std::move(onClosed), false, true) != nullptr;
    });
}
