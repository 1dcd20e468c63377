#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Singleton.h"

// Analytics events and the realtime-database set-up. It takes its single instance at
// its first frame, once every manager exists.
class FirebaseMng : public engine::Singleton<FirebaseMng> {
public:
    using EventParameters = std::vector<std::pair<std::string, std::string>>;
    // Where events go instead of the analytics file (tests).
    using EventSink = std::function<void(const std::string& tag, const EventParameters& parameters)>;

    void Awake() override;
    void Start() override;

    // Set (from the database set-up's thread) once the database handles exist.
    std::atomic<bool> _Connected{false};

    // The event `tag` without parameters.
    static void FirebaseLog(const std::string& tag);
    // The event `tag` with one text parameter `type` = `log`.
    static void FirebaseLog(const std::string& tag, const std::string& type, const std::string& log);
    // The event `tag` with several text parameters, in order.
    static void FirebaseLog(const std::string& tag, const EventParameters& parameters);
    static void SetEventSink(EventSink sink);
};
