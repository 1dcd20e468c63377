/*
 * Puts the play page's list back to its start, shifts three menu groups by the notch sizes and
 * passes the friend-match button to a hook.
 */
#include "lobby/home/UIPlay.h"

#include "core/ScreenManager.h"
#include "engine/gui/ScrollView.h"
#include "lobby/shell/NotchMove.h"
#include "match/popups/LobbyMatchPopups.h"

void UIPlay::SetInfo() {
    if (auto* scroll = _ScrollView.get()) scroll->ResetPosition();
}

void UIPlay::RepositionUINotch() {
    auto* screen = ScreenManager::Instance();
    if (!screen) return;
    const int top = screen->NotchTopSize;
    MoveLocalY(_goTopMenuUI, -static_cast<float>(top));
    // Integer half: a notch of 45 gives 22.
    MoveLocalY(_goCenterMenuUI, -static_cast<float>(top / 2));
    MoveLocalY(_goBottomUI, static_cast<float>(screen->NotchBottomSize));
}

void UIPlay::OnClickFriendMatchStart() {
    if (LobbyMatchPopups::openFriendMatch) LobbyMatchPopups::openFriendMatch();
}
