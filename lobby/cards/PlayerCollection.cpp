/*
 * Builds the row of collectible places and sells the next one for trophies. The count held by one
 * ticket drives it all: places below the count are owned, the place at the count is for sale, and
 * the rest are locked. Init creates the places and caches their prices, the popup calls back into
 * BuyCollection, and a purchase ends by refreshing the states.
 */
#include "lobby/cards/PlayerCollection.h"

#include <algorithm>

#include "core/FirebaseMng.h"
#include "data/LocalData_GOOD.h"
#include "data/LocalData_TICKET.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/Resources.h"
#include "lobby/cards/PlayerCollectionItem.h"
#include "lobby/cards/PopupPlayerCollectionBuy.h"

int PlayerCollection::Owned() {
    auto* inventory = LocalInventory::Instance();
    auto* ticket = inventory ? inventory->GetDataAs<LocalData_TICKET>(kTicket) : nullptr;
    return ticket ? std::clamp(ticket->nowTicketCount, 0, kCount) : 0;
}

void PlayerCollection::Init() {
    // A filled list means the places exist, so a second call does not build them twice.
    if (!_ItemList.empty()) return;
    engine::GameObject* parent = _ItemParent.get() ? _ItemParent.get() : gameObject();
    for (int i = 0; i < kCount; ++i) {
        PlayerCollectionItem* item = nullptr;
        if (engine::Templates::Has(_ItemPrefab))
            if (auto* go = engine::Resources::Instantiate(_ItemPrefab, parent)) {
                go->transform().SetLocalPosition(_ItemPositions[static_cast<std::size_t>(i)]);
                item = go->GetComponentInChildren<PlayerCollectionItem>(true);
            }
        // A failed place is stored as null, which keeps the list index equal to the place index.
        _ItemList.emplace_back(item);
        auto row = LocalMetaDataManager::GetPlayerCollection(i);
        _Price[static_cast<std::size_t>(i)] = row ? row->Price : 0;
    }
    ItemStatusUpdate();
}

void PlayerCollection::ItemStatusUpdate() {
    const int n = Owned();
    for (int i = 0; i < static_cast<int>(_ItemList.size()); ++i) {
        auto* item = _ItemList[static_cast<std::size_t>(i)].get();
        if (!item) continue;
        // With 3 owned, places 0 to 2 are "Useable", 3 is "Buyable" and 4 to 9 are "Buydisable".
        if (i < n) {
            item->Init(i);
            item->SetCase_Status("Useable");
        } else {
            item->SetCase_Status(i == n ? "Buyable" : "Buydisable");
        }
    }
}

void PlayerCollection::OnClickOpenBuyCollectionPopup() {
    const int n = Owned();
    if (n >= kCount) return;
    auto row = LocalMetaDataManager::GetPlayerCollection(n);
    if (!row) return;
    // The popup may call after this component is gone, so the callback holds a Ref and reports
    // failure when it is empty.
    engine::Ref<PlayerCollection> self(this);
    PopupPlayerCollectionBuy::Create(*row, n, [self] {
        auto* collection = self.get();
        return collection && collection->BuyCollection();
    });
}

bool PlayerCollection::BuyCollection() {
    auto* inventory = LocalInventory::Instance();
    auto* ticket = inventory ? inventory->GetDataAs<LocalData_TICKET>(kTicket) : nullptr;
    auto* trophy = inventory ? inventory->GetDataAs<LocalData_GOOD>("Trophy") : nullptr;
    if (!ticket || !trophy) return false;
    const int n = ticket->nowTicketCount;
    // Uses the raw count, unlike Owned, so this check also guards the index into _Price.
    if (n < 0 || n >= kCount) return false;
    const int price = _Price[static_cast<std::size_t>(n)];
    // The last check before spending: a false result means nothing was taken.
    if (inventory->GetDataInt("Trophy") < price) return false;
    trophy->UseData(price);
    ticket->UseTicket();
    inventory->SaveInventory(true);
    // The logged index starts at 1, so place 0 is logged as 1.
    FirebaseMng::FirebaseLog("collection_player_get", "index", std::to_string(n + 1));
    ItemStatusUpdate();
    inventory->SaveInventory(true);
    return true;
}
