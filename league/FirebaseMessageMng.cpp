#include "league/FirebaseMessageMng.h"

#include <utility>

#include "core/Persistence.h"

void FirebaseMessageMng::Awake() {
    if (!ClaimInstance()) return;
    KeepAcrossSceneLoads(gameObject());
}

void FirebaseMessageMng::SetReference(platform::DatabaseReference reference) {
    std::lock_guard lock(mutex_);
    _Reference = std::move(reference);
}

platform::DatabaseReference FirebaseMessageMng::Reference() const {
    std::lock_guard lock(mutex_);
    return _Reference;
}
