/*
 * Maps a place's index to a player type and passes type and status names to two switches, either
 * of which may be unset.
 */
#include "lobby/cards/PlayerCollectionItem.h"

#include "engine/gui/Sprite.h"
#include "ui/TibSwitch.h"

// Only the first three places have a type of their own; 3 and up are fielders.
const char* PlayerCollectionItem::TypeOf(int index) {
    switch (index) {
        case 0:
            return "Catcher";
        case 1:
            return "Pitcher";
        case 2:
            return "Batter";
        default:
            return "Fielder";
    }
}

void PlayerCollectionItem::Init(int index) {
    if (auto* type = _PlayerTypeSwitch.get()) type->SetCase(TypeOf(index));
    // The catcher kneels in front of the others.
    if (index == 0)
        if (auto* sprite = _Sprite.get()) sprite->SetDepth(sprite->Depth() + 1);
}

void PlayerCollectionItem::SetCase_Status(const std::string& state) {
    if (auto* status = _StatusSwitch.get()) status->SetCase(state);
}
