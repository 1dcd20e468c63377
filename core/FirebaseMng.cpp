#include "core/FirebaseMng.h"

#include "core/LogExtension.h"
#include "core/PlatformServices.h"
#include "platform/Analytics.h"

namespace {
FirebaseMng::EventSink& Sink() {
    static FirebaseMng::EventSink sink;
    return sink;
}

void Send(const std::string& tag, const FirebaseMng::EventParameters& parameters) {
    if (Sink()) {
        Sink()(tag, parameters);
        return;
    }
    if (auto file = PlatformServices::AnalyticsSink())
        platform::Analytics("firebase", file).LogEvent(tag, parameters);
}
}  // namespace

void FirebaseMng::Awake() {}

void FirebaseMng::Start() {
    ClaimInstance();
}

void FirebaseMng::FirebaseLog(const std::string& tag) {
    LogExtension::Log(tag, "Firebase Event Log");
    Send(tag, {});
}

void FirebaseMng::FirebaseLog(const std::string& tag, const std::string& type, const std::string& log) {
    LogExtension::Log(log, "Firebase Event Log");
    Send(tag, {{type, log}});
}

void FirebaseMng::FirebaseLog(const std::string& tag, const EventParameters& parameters) {
    LogExtension::Log(tag, "Firebase Event Log");
    Send(tag, parameters);
}

void FirebaseMng::SetEventSink(EventSink sink) {
    Sink() = std::move(sink);
}
