/*
 * Sends named events to a replaceable sink or the analytics file, and opens the database in steps
 * that change threads. Start copies what the task needs and posts it to a worker; the worker runs
 * the dependency check, opens the database and stores the node handles under the mutex; a task
 * posted back to the main thread then passes them on. From then on, the per-frame update keeps the
 * database's auth token equal to the games-service one. Failures on the worker end in a notice to
 * the version gate instead of handles.
 */
#include "core/FirebaseMng.h"

#include "core/LeagueHooks.h"
#include "core/LogExtension.h"
#include "core/PlatformServices.h"
#include "core/VersionChecker.h"
#include "data/LocalInventory.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Object.h"
#include "platform/Analytics.h"
#include "platform/GamesService.h"
#include "platform/Worker.h"

namespace {

// Replaceable parts shared by the whole process. No lock guards them, and the factory is read on
// the worker, so set them before Start runs.
struct Seams {
    FirebaseMng::EventSink sink;
    FirebaseMng::DependencyCheck dependencyCheck;
    FirebaseMng::DatabaseFactory databaseFactory;
    std::optional<bool> enabled;
};

Seams& TheSeams() {
    // Built at first use, so the static setters work before a manager exists.
    static Seams seams;
    return seams;
}

// The version gate would otherwise wait for ever for a handle that never comes.
void ReportUnavailable() {
    // Called from the worker, so the checker is looked up and told on the main thread.
    engine::MainThread::Post([] {
        if (auto* checker = VersionChecker::Instance()) checker->DatabaseUnavailable();
    });
}

void Send(const std::string& tag, const FirebaseMng::EventParameters& parameters) {
    // A set sink takes the event instead of the file, never in addition to it.
    if (TheSeams().sink) {
        TheSeams().sink(tag, parameters);
        return;
    }
    if (auto file = PlatformServices::AnalyticsSink())
        platform::Analytics("firebase", file).LogEvent(tag, parameters);
}

}  // namespace

FirebaseMng::FirebaseMng() = default;

FirebaseMng::~FirebaseMng() {
    // The worker's task finishes before the manager goes; its hand-over then finds no manager.
    worker_.reset();
}

void FirebaseMng::Awake() {}

void FirebaseMng::Start() {
    if (!ClaimInstance()) return;
    // Installed before the check for enabled services, so spent gems are reported even when no
    // database is opened. The lambda captures nothing and so does not depend on this object's
    // lifetime.
    LocalInventory::Hooks().gemsSpent = [](int gems) {
        FirebaseLog("spend_virtual_currency", "gemCount", std::to_string(gems));
    };
    _Connected = false;
    // An explicit true or false wins; an empty optional falls back to whether the services were
    // configured. On false no worker is made and _Connected stays false.
    if (!TheSeams().enabled.value_or(PlatformServices::IsConfigured())) return;
    const std::string url = PlatformServices::Settings().DatabaseUrl();
    DependencyCheck check = TheSeams().dependencyCheck;
    engine::Ref<FirebaseMng> self(this);
    worker_ = std::make_unique<platform::Worker>();
    // The manager outlives the task: its destruction waits for the worker.
    worker_->Post([this, self, url, check](bool cancelled) {
        if (cancelled) return;
        // With no check installed the service counts as available.
        const std::string status = check ? check() : std::string("available");
        if (status != "available") {
            engine::Log::Error("Could not resolve all Firebase dependencies: " + status);
            engine::Log::Error("Firebase Error!!");
            ReportUnavailable();
            return;
        }
        // The event sinks belong to the main thread.
        engine::MainThread::Post([] { Send("login", {}); });
        DatabaseInit(url, self);
    });
}

void FirebaseMng::DatabaseInit(const std::string& url, const engine::Ref<FirebaseMng>& self) {
    DatabaseFactory factory = TheSeams().databaseFactory;
    // Shared ownership lets SyncAuthToken go on using the database after it has released the
    // mutex.
    auto database = std::make_shared<platform::Database>(factory ? factory(url) : platform::Database(url));
    if (!database->IsValid()) {
        engine::Log::Error("DatabaseInit failed: " + database->Error());
        ReportUnavailable();
        return;
    }
    platform::DatabaseReference root = database->RootReference();
    {
        // Update may read _Database on the main thread at this moment, so the database and its
        // three handles are published together under the lock.
        std::lock_guard lock(mutex_);
        _Database = database;
        _LeagueReference = root.Child("LeagueUserDatas");
        _VersionReference = root.Child("ServerStatus");
        _MessageReference = root.Child("Messages");
    }
    // The readers live on the main thread: the handles reach them there.
    engine::MainThread::Post([self] {
        if (auto* manager = self.get()) manager->HandOverReferences();
    });
}

void FirebaseMng::HandOverReferences() {
    // Each getter returns a copy and releases the mutex before the receiver runs, so a receiver
    // may call the getters again without deadlock.
    if (LeagueHooks::leagueReference) LeagueHooks::leagueReference(LeagueReference());
    if (auto* checker = VersionChecker::Instance()) checker->Init(VersionReference());
    if (LeagueHooks::messageReference) LeagueHooks::messageReference(MessageReference());
    // Set last, so whoever reads true knows that the hand-over calls have been made.
    _Connected = true;
    engine::Log::Info("DatabaseInit");
}

void FirebaseMng::Update() {
    SyncAuthToken();
}

void FirebaseMng::SyncAuthToken() {
    // The database's access rules know the player by the games-service session.
    std::shared_ptr<platform::Database> database;
    {
        std::lock_guard lock(mutex_);
        database = _Database;
    }
    // Nothing is remembered before the database exists, so the first call after it opens still
    // sends a token obtained earlier.
    if (!database) return;
    auto games = PlatformServices::GamesService();
    std::string token = games ? games->Token() : std::string();
    // Only a change is passed on, which keeps the per-frame call cheap. Going from "abc" to no
    // token counts as one: the empty string is sent once, then nothing until the next change.
    if (token != authToken_) {
        authToken_ = token;
        database->SetAuthToken(std::move(token));
    }
}

platform::DatabaseReference FirebaseMng::LeagueReference() const {
    std::lock_guard lock(mutex_);
    return _LeagueReference;
}

platform::DatabaseReference FirebaseMng::VersionReference() const {
    std::lock_guard lock(mutex_);
    return _VersionReference;
}

platform::DatabaseReference FirebaseMng::MessageReference() const {
    std::lock_guard lock(mutex_);
    return _MessageReference;
}

void FirebaseMng::FirebaseLog(const std::string& tag) {
    LogExtension::Log(tag, "Firebase Event Log");
    Send(tag, {});
}

void FirebaseMng::FirebaseLog(const std::string& tag, const std::string& type, const std::string& log) {
    LogExtension::Log(log, "Firebase Event Log");
    Send(tag, {{type, log}});
}

void FirebaseMng::FirebaseLogs(const std::string& tag, const std::vector<std::string>& types,
                               const std::vector<std::string>& logs) {
    LogExtension::Log(tag, "Firebase Event Logs");
    // The lists are paired by index, so two names with one value send no event at all rather than
    // a partial one.
    if (types.size() != logs.size()) {
        engine::Log::Error("Firebase Event Logs: " + tag + " has " + std::to_string(types.size()) +
                           " names and " + std::to_string(logs.size()) + " values; not sent");
        return;
    }
    EventParameters parameters;
    for (std::size_t i = 0; i < types.size(); ++i) parameters.emplace_back(types[i], logs[i]);
    Send(tag, parameters);
}

void FirebaseMng::SetEventSink(EventSink sink) {
    TheSeams().sink = std::move(sink);
}

void FirebaseMng::SetDependencyCheck(DependencyCheck check) {
    TheSeams().dependencyCheck = std::move(check);
}

void FirebaseMng::SetDatabaseFactory(DatabaseFactory factory) {
    TheSeams().databaseFactory = std::move(factory);
}

void FirebaseMng::SetServicesEnabled(std::optional<bool> enabled) {
    TheSeams().enabled = enabled;
}
