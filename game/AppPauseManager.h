#pragma once

#include "engine/Singleton.h"

// Decides what happens when the app goes to the background and comes back: a return after more
// than 10 s restarts the client from INIT with a fresh set of managers.
class AppPauseManager : public engine::Singleton<AppPauseManager> {
public:
    // Longest absence (seconds of real time) that the client carries on from.
    static constexpr double PauseTimeOutSeconds = 10.0;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Disconnects, stops matchmaking, destroys every manager and the start-up template (at the end
    // of the frame) and loads INIT, which builds a fresh set as at a cold start.
    void AppPauseTimeOut();

    // Real time since the app started, taken when the app last went to the background; 0 until then.
    double pauseTime = 0;

private:
    // A background report this manager acted on and whose return has not come yet. A return is
    // measured only against such a report.
    bool inBackground_ = false;
};
