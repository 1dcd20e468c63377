/*
 * Runs matchmaking tests against the client's lobby while the test decides what the service
 * answers and when. MatchTest points saved data, analytics and the service factory at test-owned
 * replacements, and StartInLobby then loads the scenes and hooks a recording popup into the lobby.
 * A client request parks its completion in ScriptedMatchmaking, an Answer call runs that
 * completion on a worker thread, and engine steps carry the game on from there. The effects end up
 * in the events, analytics and log records that a test reads. StartInLobby has to come before code
 * that needs the lobby or its popup.
 */
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/FirebaseMng.h"
#include "core/LevelManager.h"
#include "core/PlatformServices.h"
#include "data/LocalDataIOManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/gui/Label.h"
#include "engine/tests/EngineFixture.h"
#include "game/Scenes.h"
#include "lobby/home/UIHome.h"
#include "lobby/shell/UILobby.h"
#include "match/online/DoOnMainThread.h"
#include "match/online/GameLiftManager.h"
#include "match/popups/MatchWaitListener.h"
#include "platform/Matchmaking.h"
#include "ui/PopupCommonAlert.h"
#include "ui/PopupError.h"
#include "ui/PopupManager.h"
#include "ui/TibLabelParser.h"

namespace matchtest {

using platform::AsyncResult;

// A matchmaking service whose answers the test gives one by one. Each answer runs the caller's
// completion on a thread of its own (joined before returning), as the real adapter completes on
// its worker.
class ScriptedMatchmaking : public platform::MatchmakingService {
public:
    using StartAnswer = AsyncResult<platform::StartMatchmakingResponse>;
    using DescribeAnswer = AsyncResult<platform::DescribeMatchmakingResponse>;
    using StopAnswer = AsyncResult<platform::StopMatchmakingResponse>;

    // Keeps the request and parks the completion without calling it. Nothing goes back to the
    // caller until AnswerStart, so a test can act between a request and its answer.
    void StartMatchmakingAsync(platform::StartMatchmakingRequest request,
                               Callback<platform::StartMatchmakingResponse> done) override {
        std::lock_guard lock(mutex_);
        starts.push_back(std::move(request));
        pendingStarts_.push_back(std::move(done));
    }
    void DescribeMatchmakingAsync(std::vector<std::string> ticketIds,
                                  Callback<platform::DescribeMatchmakingResponse> done) override {
        std::lock_guard lock(mutex_);
        describes.push_back(std::move(ticketIds));
        pendingDescribes_.push_back(std::move(done));
    }
    void StopMatchmakingAsync(std::string ticketId,
                              Callback<platform::StopMatchmakingResponse> done) override {
        {
            std::lock_guard lock(mutex_);
            asyncStops.push_back(ticketId);
        }
        // A stop is answered at once instead of being parked. The lock is released by now, so a
        // completion may call back into this service.
        OnWorker([done = std::move(done), answer = stopAnswer] { done(answer); });
    }
    // The blocking form records into stops, not asyncStops, so a test can tell which way the
    // client cancelled.
    StopAnswer StopMatchmaking(const std::string& ticketId) override {
        std::lock_guard lock(mutex_);
        stops.push_back(ticketId);
        return stopAnswer;
    }

    // Answers the oldest start request; false when none waits.
    bool AnswerStart(StartAnswer answer) {
        // The completion is moved out under the lock but run after its release. Holding the lock
        // would deadlock once the completion sent another request: that locks the same mutex on
        // the worker while this thread waits in join.
        Callback<platform::StartMatchmakingResponse> done;
        {
            std::lock_guard lock(mutex_);
            if (pendingStarts_.empty()) return false;
            done = std::move(pendingStarts_.front());
            pendingStarts_.pop_front();
        }
        OnWorker([&] { done(std::move(answer)); });
        return true;
    }
    bool AnswerDescribe(DescribeAnswer answer) {
        Callback<platform::DescribeMatchmakingResponse> done;
        {
            std::lock_guard lock(mutex_);
            if (pendingDescribes_.empty()) return false;
            done = std::move(pendingDescribes_.front());
            pendingDescribes_.pop_front();
        }
        OnWorker([&] { done(std::move(answer)); });
        return true;
    }
    // Falls with each answered poll while describes keeps its entries: after three polls and one
    // answer this is 2 and describes holds 3.
    std::size_t PendingDescribes() const {
        std::lock_guard lock(mutex_);
        return pendingDescribes_.size();
    }

    static StartAnswer Accepted(const std::string& ticketId) {
        platform::StartMatchmakingResponse r;
        r.HttpStatusCode = 200;
        r.Ticket.TicketId = ticketId;
        r.Ticket.Status = "QUEUED";
        return StartAnswer::Done(r);
    }
    static DescribeAnswer Ticket(const std::string& status, const std::string& configuration) {
        platform::DescribeMatchmakingResponse r;
        r.HttpStatusCode = 200;
        platform::MatchmakingTicket t;
        t.Status = status;
        t.ConfigurationName = configuration;
        r.TicketList.push_back(t);
        return DescribeAnswer::Done(r);
    }
    // Puts another player ahead of the asked-for one, so code that takes the first session instead
    // of searching by player id ends up with psess-other.
    static DescribeAnswer Completed(const std::string& configuration, const std::string& playerId,
                                    const std::string& sessionId, const std::string& ip, int port) {
        auto answer = Ticket("COMPLETED", configuration);
        platform::GameSessionConnectionInfo info;
        info.IpAddress = ip;
        info.Port = port;
        info.MatchedPlayerSessions = {{"someone-else", "psess-other"}, {playerId, sessionId}};
        answer.value.TicketList.front().ConnectionInfo = info;
        return answer;
    }

    std::vector<platform::StartMatchmakingRequest> starts;
    std::vector<std::vector<std::string>> describes;
    std::vector<std::string> stops;
    std::vector<std::string> asyncStops;
    StopAnswer stopAnswer = [] {
        platform::StopMatchmakingResponse r;
        r.HttpStatusCode = 200;
        return StopAnswer::Done(r);
    }();

private:
    template <class F>
    static void OnWorker(F&& f) {
        // Joining makes an answer synchronous for the test: on return, everything the completion
        // wrote is visible. A completion must not wait for the calling thread, which is blocked
        // here.
        std::thread worker(std::forward<F>(f));
        worker.join();
    }

    mutable std::mutex mutex_;
    std::deque<Callback<platform::StartMatchmakingResponse>> pendingStarts_;
    std::deque<Callback<platform::DescribeMatchmakingResponse>> pendingDescribes_;
};

// Stands in for the matchmaking popup: records what the lobby passes on.
class RecordingPopup : public engine::Component, public MatchWaitListener {
public:
    // The vector is borrowed and must outlive the component. MatchTest destroys the engine objects
    // in its destructor body, before its events member goes.
    explicit RecordingPopup(std::vector<std::string>* events) : events_(events) {}
    void OnMatchStartResult() override { events_->push_back("StartResult"); }
    void OnMatchSuccess() override { events_->push_back("Success"); }
    void OnMatchCancel() override { events_->push_back("Cancel"); }
    void OnMatchTimeOut() override { events_->push_back("TimeOut"); }
    void OnGameStart() override { events_->push_back("GameStart"); }

private:
    std::vector<std::string>* events_;
};

// Every log line written while it lives.
class LogLines {
public:
    // The listener captures this, so the object must stay at one address; the mutex member already
    // rules out copying and moving. Lines can arrive from worker threads, hence the lock.
    LogLines() {
        id_ = engine::Log::AddListener([this](engine::LogLevel, const std::string& text) {
            std::lock_guard lock(mutex_);
            lines_.push_back(text);
        });
    }
    ~LogLines() { engine::Log::RemoveListener(id_); }
    bool Contains(const std::string& part) const {
        std::lock_guard lock(mutex_);
        for (const auto& l : lines_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Counts lines, not occurrences: a line that holds the part twice adds 1.
    int Count(const std::string& part) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& l : lines_)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::string> All() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    int id_ = 0;
};

// The client started headless on the manual clock with a fresh data folder, the scripted
// matchmaking service, and the lobby open with a recording popup registered as the matchmaking
// popup. Dialogs and analytics events are recorded.
class MatchTest : public enginetest::EngineTest {
protected:
    MatchTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "diamond-match-XXXXXX").string();
        // mkdtemp writes the unique name over the X characters in place, so it needs the string's
        // own buffer. Failure is thrown because fatal gtest assertions cannot be used in a
        // constructor.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        engine.App().dataPath = folder.string();
        engine::Prefs::UseMemory();
        LocalDataIOManager::SetFolder((folder / "LocalData").string());
        PlatformServices::Reset();
        DoOnMainThread::Clear();
        matchmaking = std::make_shared<ScriptedMatchmaking>();
        // Hands out the same instance each time, so the answers a test scripts reach whoever asked
        // for the service.
        GameLiftManager::SetServiceFactory([this] { return matchmaking; });
        FirebaseMng::SetEventSink(
            [this](const std::string& tag, const FirebaseMng::EventParameters& parameters) {
                analytics.push_back({tag, parameters});
            });
        RegisterScenes(engine.Scenes());
    }
    ~MatchTest() override {
        // Queued main-thread work is dropped first, so none of it can run against destroyed
        // objects. The factory and the event sink capture this and are cleared before the members
        // they use go.
        DoOnMainThread::Clear();
        engine.DestroyAll();
        GameLiftManager::SetServiceFactory(nullptr);
        FirebaseMng::SetEventSink(nullptr);
        PlatformServices::Reset();
        LocalDataIOManager::SetFolder("");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // The managers made, the saved data loaded, then the lobby open.
    void StartInLobby() {
        LevelManager::LoadLevel(LevelManager::SCENE::INIT);
        engine.Step(2, 0.125);
        // A failing ASSERT returns from this helper only, not from the test. A caller that goes on
        // regardless may have no lobby or popup.
        ASSERT_TRUE(GoTo(LevelManager::SCENE::LOBBY));
        auto* lobby = UILobby::Instance();
        ASSERT_NE(lobby, nullptr);
        auto* popup = engine::GameObject::Create("PopupMatch")->AddComponent<RecordingPopup>(&events);
        lobby->UIHome->PopupMatch = popup;
    }

    // Loads a scene and steps until it is the active one.
    bool GoTo(LevelManager::SCENE scene) {
        LevelManager::LoadLevel(scene);
        // Gives up after 20 steps, 2.5 s of game time, so a scene that does not open yields false
        // instead of a hang.
        for (int i = 0; i < 20; ++i) {
            engine.Step(1, 0.125);
            if (LevelManager::ActiveScene() == scene) return true;
        }
        return false;
    }

    // The scene's popup stack: how many are open, and the alert or error dialog on top.
    static int Popups() {
        auto* popups = PopupManager::Instance();
        return popups ? popups->Count() : 0;
    }
    static PopupCommonAlert* TopAlert() {
        auto* popups = PopupManager::Instance();
        return popups ? dynamic_cast<PopupCommonAlert*>(popups->GetTopMost()) : nullptr;
    }
    // Returns the label's id, whereas TopErrorText returns its text. Empty can mean no manager,
    // another kind of dialog on top or no label.
    static std::string TopAlertText() {
        auto* alert = TopAlert();
        return alert && alert->_lpContent ? alert->_lpContent->Id() : std::string();
    }
    static std::string TopErrorText() {
        auto* popups = PopupManager::Instance();
        auto* error = popups ? dynamic_cast<PopupError*>(popups->GetTopMost()) : nullptr;
        return error && error->_lbContent ? error->_lbContent->Text() : std::string();
    }

    // Game time in steps of 0.125 s.
    void Seconds(double seconds) {
        // Rounds up to whole steps: 1 gives 8 steps, 0.3 gives 3 steps or 0.375 s, and 0 gives
        // none.
        for (double t = 0; t < seconds; t += 0.125) engine.Step(1, 0.125);
    }

    std::filesystem::path folder;
    std::shared_ptr<ScriptedMatchmaking> matchmaking;
    std::vector<std::string> events;
    struct Event {
        std::string tag;
        FirebaseMng::EventParameters parameters;
    };
    std::vector<Event> analytics;
    // As a member it listens before the constructor body runs and still records while the
    // destructor body destroys the objects.
    LogLines log;
};

}  // namespace matchtest
