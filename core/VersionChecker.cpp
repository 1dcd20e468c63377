/*
 * Carries an accepted version check from Check to Handle. The check is read at once, parked in
 * pending_ until Init brings the database reference, or failed when DatabaseUnavailable has run.
 * The read's completion turns the snapshot into an Outcome and queues it in the outbox, which
 * Update empties on the main thread. The completion touches no other member, so the outbox alone
 * has a mutex; pending_ and unavailable_ have none.
 */
#include "core/VersionChecker.h"

#include <memory>
#include <string>

#include "core/Build.h"
#include "core/DataParser.h"
#include "core/InitSceneManager.h"
#include "core/LogExtension.h"
#include "core/LogoSceneManager.h"
#include "core/PopupHooks.h"
#include "engine/Log.h"

namespace {

// A member that is absent or not text counts as no version.
std::string VersionText(const nlohmann::json& map, const char* key) {
    auto it = map.find(key);
    return it != map.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void VersionChecker::Awake() {
    ClaimInstance();
}

void VersionChecker::Init(platform::DatabaseReference reference) {
    _Reference = std::move(reference);
    unavailable_ = false;
    std::vector<Callback> waiting;
    // The swap empties pending_ before the reads start, so the loop walks a list that no later
    // Check can grow.
    waiting.swap(pending_);
    for (auto& callback : waiting) StartRead(std::move(callback));
}

void VersionChecker::DatabaseUnavailable() {
    unavailable_ = true;
    std::vector<Callback> waiting;
    waiting.swap(pending_);
    std::lock_guard lock(outbox_->mutex);
    for (auto& callback : waiting) outbox_->results.push_back({Outcome::READ_FAILED, std::move(callback)});
}

void VersionChecker::Check(Callback callback) {
    // The callback is dropped here without a call, so a caller must not count on hearing back.
    if (InitSceneManager::Instance() || LogoSceneManager::Instance()) return;
    // The failure goes through the outbox, so Update handles it like a failed read and not inside
    // the caller's own call.
    if (!_Reference.IsValid() && unavailable_) {
        std::lock_guard lock(outbox_->mutex);
        outbox_->results.push_back({Outcome::READ_FAILED, std::move(callback)});
        return;
    }
    if (!_Reference.IsValid()) {
        // The database set-up may finish after the title opens.
        pending_.push_back(std::move(callback));
        return;
    }
    StartRead(std::move(callback));
}

bool VersionChecker::Matches(const platform::DataSnapshot& snapshot) {
    nlohmann::json map = snapshot.Value();
    // A value that is not a map stands as a map of the snapshot's own key and value.
    if (!map.is_object()) {
        nlohmann::json single = nlohmann::json::object();
        // A key "AOS_QA_VERSION" with the value "1.2" becomes {"AOS_QA_VERSION": "1.2"}; null
        // leaves the map empty, so neither version is found.
        if (!map.is_null()) single[snapshot.Key()] = map;
        map = std::move(single);
    }
    const std::string dist = VersionText(map, "AOS_DIST_VERSION");
    const std::string qa = VersionText(map, "AOS_QA_VERSION");
    LogExtension::Log(std::string(Build::CLIENT_VER), "Local_Version");
    LogExtension::Log(dist, "DIST_VERSION");
    LogExtension::Log(qa, "QA_VERSION");
    // One exact match is enough. The strings are not ordered as versions: "1.2" does not match a
    // client "1.2.0".
    return dist == Build::CLIENT_VER || qa == Build::CLIENT_VER;
}

void VersionChecker::StartRead(Callback callback) {
    // The completion runs on a worker: it only publishes the outcome.
    // The outbox is shared, so a completion after the checker is gone writes nowhere harmful.
    auto shared = std::make_shared<Callback>(std::move(callback));
    auto publish = [outbox = outbox_, shared](Outcome outcome) {
        std::lock_guard lock(outbox->mutex);
        outbox->results.push_back({outcome, std::move(*shared)});
    };
    _Reference.GetValueAsync([publish](platform::AsyncResult<platform::DataSnapshot> result) {
        if (result.IsFaulted()) {
            engine::Log::Error("Error Firebase Database: " + result.error);
            publish(Outcome::READ_FAILED);
            return;
        }
        engine::Log::Info("Firebase Connect Success");
        publish(Matches(result.value) ? Outcome::MATCH : Outcome::MISMATCH);
    });
}

void VersionChecker::Update() {
    std::vector<Result> ready;
    {
        // The lock covers only the swap. Handle runs after its release, so a callback that calls
        // Check again can queue a failure without locking the mutex twice; that result waits for
        // the next Update.
        std::lock_guard lock(outbox_->mutex);
        ready.swap(outbox_->results);
    }
    for (auto& result : ready) Handle(std::move(result));
}

void VersionChecker::Handle(Result result) {
    switch (result.outcome) {
        case Outcome::READ_FAILED: {
            auto* parser = DataParser::Instance();
            if (PopupHooks::networkError)
                PopupHooks::networkError(parser ? parser->GetStringById("Popup_Network_Error")
                                                : "Popup_Network_Error");
            break;
        }
        case Outcome::MATCH:
            if (result.callback) result.callback();
            break;
        case Outcome::MISMATCH:
            if (PopupHooks::updateAlert) PopupHooks::updateAlert();
            break;
    }
}
