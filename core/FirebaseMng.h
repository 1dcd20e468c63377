#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Singleton.h"
#include "platform/Database.h"

namespace platform {
class Worker;
}

// Analytics events and the realtime-database set-up. It takes its single instance at its first
// frame, once every manager exists, and then checks the analytics service and opens the database
// off the main thread; the node handles reach the version gate, the league and the mailbox on the
// main thread once they exist.
class FirebaseMng : public engine::Singleton<FirebaseMng> {
public:
    using EventParameters = std::vector<std::pair<std::string, std::string>>;
    // Where events go instead of the analytics file (tests).
    using EventSink = std::function<void(const std::string& tag, const EventParameters& parameters)>;
    // The analytics service's dependency check: "available" or what is missing. Runs on a worker.
    using DependencyCheck = std::function<std::string()>;
    // Opens the realtime database (tests put an in-memory one here). Runs on a worker.
    using DatabaseFactory = std::function<platform::Database(const std::string& url)>;

    FirebaseMng();
    ~FirebaseMng() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    // Hands the games-service session to the database now rather than at the next frame, so a
    // write made right at sign-in already goes out as the player.
    void SyncAuthToken();

    // Set once the database handles exist.
    std::atomic<bool> _Connected{false};

    platform::DatabaseReference LeagueReference() const;
    platform::DatabaseReference VersionReference() const;
    platform::DatabaseReference MessageReference() const;

    // The event `tag` without parameters.
    static void FirebaseLog(const std::string& tag);
    // The event `tag` with one text parameter `type` = `log`.
    static void FirebaseLog(const std::string& tag, const std::string& type, const std::string& log);
    // The event `tag` with one text parameter per pair types[i] = logs[i], in order.
    static void FirebaseLogs(const std::string& tag, const std::vector<std::string>& types,
                             const std::vector<std::string>& logs);
    static void SetEventSink(EventSink sink);
    static void SetDependencyCheck(DependencyCheck check);
    static void SetDatabaseFactory(DatabaseFactory factory);
    // Whether the manager starts the analytics service and the database: by default only once the
    // start-up configured the services (a session that did not stays as on a device without them).
    static void SetServicesEnabled(std::optional<bool> enabled);

private:
    // On the worker: opens the database and takes the three nodes under its root.
    void DatabaseInit(const std::string& url, const engine::Ref<FirebaseMng>& self);
    void HandOverReferences();

    mutable std::mutex mutex_;
    std::shared_ptr<platform::Database> _Database;
    platform::DatabaseReference _LeagueReference;
    platform::DatabaseReference _VersionReference;
    platform::DatabaseReference _MessageReference;
    std::string authToken_;
    std::unique_ptr<platform::Worker> worker_;
};
