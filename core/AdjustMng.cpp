#include "core/AdjustMng.h"

#include "core/Persistence.h"

void AdjustMng::Awake() {
    KeepAcrossSceneLoads(gameObject());
}
