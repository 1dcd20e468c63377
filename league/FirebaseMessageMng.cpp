#include "league/FirebaseMessageMng.h"

#include "core/Persistence.h"

void FirebaseMessageMng::Awake() {
    if (!ClaimInstance()) return;
    KeepAcrossSceneLoads(gameObject());
}
