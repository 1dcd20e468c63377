#include "core/FirebaseMng.h"

#include "core/LogExtension.h"

namespace {
FirebaseMng::EventSink& Sink() {
    static FirebaseMng::EventSink sink;
    return sink;
}
}  // namespace

void FirebaseMng::Awake() {}

void FirebaseMng::Start() {
    ClaimInstance();
}

void FirebaseMng::FirebaseLog(const std::string& tag) {
    LogExtension::Log(tag, "Firebase Event Log");
    if (Sink()) Sink()(tag, {});
}

void FirebaseMng::FirebaseLog(const std::string& tag, const std::string& type, const std::string& log) {
    LogExtension::Log(log, "Firebase Event Log");
    if (Sink()) Sink()(tag, {{type, log}});
}

void FirebaseMng::SetEventSink(EventSink sink) {
    Sink() = std::move(sink);
}
