#include "core/FacebookMng.h"

void FacebookMng::Awake() {
    if (!ClaimInstance()) return;
}
