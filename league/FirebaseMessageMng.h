#pragma once

#include <mutex>

#include "engine/Singleton.h"
#include "platform/Database.h"

// The mailbox: messages delivered through the realtime database.
class FirebaseMessageMng : public engine::Singleton<FirebaseMessageMng> {
public:
    void Awake() override;

    // The handle of the database node "Messages": set by the database set-up (on its worker
    // thread), read on the main thread; invalid until then.
    void SetReference(platform::DatabaseReference reference);
    platform::DatabaseReference Reference() const;

private:
    mutable std::mutex mutex_;
    platform::DatabaseReference _Reference;
};
