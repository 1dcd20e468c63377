/*
 * Turns saved card and ticket records into dots on the lobby's bottom bar, which it reaches
 * through UILobby, and can mark the card notices as seen. Init only reads the inventory, while
 * OnCardSkipNoti changes the records and then saves them.
 */
#include "lobby/shell/NotiManager.h"

#include "data/LocalData_CARD.h"
#include "data/LocalData_TICKET.h"
#include "data/LocalInventory.h"
#include "lobby/shell/UILobby.h"

void NotiManager::Awake() {
    if (!ClaimInstance()) return;
}

void NotiManager::Init() {
    auto* inventory = LocalInventory::Instance();
    auto* lobby = UILobby::Instance();
    if (!inventory || !lobby) return;
    for (LocalData* record : inventory->GetDatasOfType(LOCALDATA_TYPE::CARD)) {
        auto* card = dynamic_cast<LocalData_CARD*>(record);
        if (card && card->isNotiCheck()) {
            lobby->SetNotiEnable(LobbyStatus::Card, true);
            // One dot stands for the whole tab, so the first match settles it.
            break;
        }
    }
    auto* reward = inventory->GetDataAs<LocalData_TICKET>("PersonalRewardSlotStatus");
    if (reward && reward->nowTicketCount == 0) lobby->SetNotiEnable(LobbyStatus::Shop, true);
}

void NotiManager::OnCardSkipNoti() {
    auto* inventory = LocalInventory::Instance();
    if (!inventory) return;
    for (LocalData* record : inventory->GetDatasOfType(LOCALDATA_TYPE::CARD))
        if (auto* card = dynamic_cast<LocalData_CARD*>(record)) card->NotiSkip();
    inventory->SaveInventory(true);
}
