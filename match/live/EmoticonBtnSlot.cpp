/*
 * Handles a tap on one emoticon button: the enum value doubles as the index sent and shown.
 */
#include "match/live/EmoticonBtnSlot.h"

#include "match/live/GamePlayManager.h"
#include "match/live/UIMainGame.h"

void EmoticonBtnSlot::OnClickSlot() {
    auto* match = GamePlayManager::Instance();
    if (!match) return;
    const int index = static_cast<int>(_emoType);
    match->SendChat(index);
    if (auto* screen = match->UIMainGame()) screen->ShowEmoticonHome(index);
}
