#include "core/NotifycationMng.h"

void NotifycationMng::Awake() {
    if (!ClaimInstance()) return;
}
