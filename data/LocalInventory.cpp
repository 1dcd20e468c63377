#include "data/LocalInventory.h"

void LocalInventory::Awake() {
    if (!ClaimInstance()) return;
}
