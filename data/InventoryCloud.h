#pragma once

#include "engine/Component.h"

class LocalInventory;

// The cloud copy of the inventory, as the inventory sees it: a component on the inventory's own
// object that the cloud-save code provides. Each call may be dropped (not signed in, or a push or
// pull already running); none of them reports back here except a finished pull, which hands the
// document's records to LocalInventory::LoadCloudRecords.
class InventoryCloud : public engine::Component {
public:
    // Pushes the whole inventory as the cloud copy.
    virtual void SaveInventory(const LocalInventory& inventory) = 0;
    // Replaces the cloud copy by an empty one, so that the next pull pushes the local state.
    virtual void SaveEmpty() = 0;
    // Starts a pull of the cloud copy.
    virtual void LoadFromCloud() = 0;
};
