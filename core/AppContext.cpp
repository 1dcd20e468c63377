#include "core/AppContext.h"

#include "core/Persistence.h"

void AppContext::Awake() {
    if (!ClaimInstance()) return;
    KeepAcrossSceneLoads(gameObject());
}
