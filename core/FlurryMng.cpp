#include "core/FlurryMng.h"

void FlurryMng::Awake() {
    if (!ClaimInstance()) return;
}
