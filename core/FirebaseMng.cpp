#include "core/FirebaseMng.h"

void FirebaseMng::Awake() {}

void FirebaseMng::Start() {
    ClaimInstance();
}
