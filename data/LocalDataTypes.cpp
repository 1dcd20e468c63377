#include "data/LocalDataTypes.h"

void LocalDataTypes::Awake() {
    if (!ClaimInstance()) return;
}
