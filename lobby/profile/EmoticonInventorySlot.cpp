/*
 * Shows one emoticon set and passes its buttons on. SetInfo stores the index, the ownership and
 * the callback that OnClickUseThisEmoticon later calls with the index.
 */
#include "lobby/profile/EmoticonInventorySlot.h"

#include "core/SoundPlayer.h"
#include "engine/Log.h"
#include "lobby/profile/PopupEmoticonInfo.h"
#include "lobby/shell/LobbyWidgets.h"

using namespace lobbyui;

void EmoticonInventorySlot::SetInfo(int index, bool owner, std::function<void(int)> useCallback) {
    _Index = index;
    _Owner = owner;
    _UseCallback = std::move(useCallback);
    SetCase(_ImageSwitch, std::to_string(index));
}

void EmoticonInventorySlot::OnClickedChange() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::SELECT_CARD);
    engine::Log::Info("!!!!!");
    // Exactly one of the two objects is shown, by the ownership last given through SetInfo or
    // SetOwner; a later SetOwner shows here at the next change.
    SetShown(_CanUseObject, _Owner);
    SetShown(_CantUseObject, !_Owner);
}

void EmoticonInventorySlot::OnClickUseThisEmoticon() {
    if (!_Owner) return;
    if (_UseCallback) _UseCallback(_Index);
}

void EmoticonInventorySlot::OnClickEmoticonInfo() {
    PopupEmoticonInfo::Create(_Index, true, true);
}
