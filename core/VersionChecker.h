#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Singleton.h"
#include "platform/Database.h"

// The version gate: compares this client's version with the server status node and lets the title
// go on, or asks the player to update. Each check delivers its own outcome on the main thread, so
// two checks that finish together (the title's and one after a return of focus) are both handled.
class VersionChecker : public engine::Singleton<VersionChecker> {
public:
    using Callback = std::function<void()>;
    enum class Outcome { MATCH, MISMATCH, READ_FAILED };

    void Awake() override;
    void Update() override;

    // Takes the handle of the node "ServerStatus" and starts the checks that waited for it.
    void Init(platform::DatabaseReference reference);
    // The database could not be opened: the checks waiting for it, and later ones, fail as a failed
    // read does (the error popup, whose OK starts over), instead of waiting for ever.
    void DatabaseUnavailable();
    // Runs the check; `callback` runs when the version matches. Does nothing while the INIT or logo
    // scene manager lives.
    void Check(Callback callback = nullptr);

    // Whether a status node's value names this client's version.
    static bool Matches(const platform::DataSnapshot& snapshot);

private:
    struct Result {
        Outcome outcome;
        Callback callback;
    };
    void StartRead(Callback callback);
    void Handle(Result result);

    platform::DatabaseReference _Reference;
    bool unavailable_ = false;
    // Checks asked for before the handle arrived, in order.
    std::vector<Callback> pending_;
    // Outcomes published by the read's worker, taken by the main thread each frame.
    struct Outbox {
        std::mutex mutex;
        std::vector<Result> results;
    };
    std::shared_ptr<Outbox> outbox_ = std::make_shared<Outbox>();
};
