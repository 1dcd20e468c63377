#pragma once

#include <cstdint>
#include <memory>

#include "engine/Routine.h"
#include "match/GamePlayManager.h"
#include "match/ReplayMessages.h"

class ReplayTotalData;

// The match manager of the replay scene: it feeds a stored match's messages, at their recorded
// times, into the same screen and boards a live match uses. The home team's messages drive the
// screen; the away team's only feed the away board.
class ReplayManager : public GamePlayManager {
public:
    void Start() override {}

    // The event pump: one event at most per frame, each once the playback time has reached it.
    // Playback time grows by the frame's scaled time, so speed and pause follow the time scale.
    engine::Routine SendNextReplayEvent();
    // The replay played; GlobalData's when none is set.
    void SetReplay(std::shared_ptr<const ReplayTotalData> replay) { _replay = std::move(replay); }
    int ReplayEventIndex() const { return _replayEventIndex; }
    std::int64_t PassedReplayTime() const { return _passedReplayTime; }

    void OnSendTurnReadyReplay(const ReplayCSTurnReady& message);
    void OnSendChatReplay(const ReplayCSChat& message);
    void OnSendPlayReplay(const ReplayCSPlay& message, match::net::TeamType side);
    void OnTurnReadyReplay(const ReplaySCTurnStart& message, match::net::TeamType side);
    void OnPlayResultReplay(const ReplaySCPlayResult& message, match::net::TeamType side);
    void OnChatReplay(const ReplaySCChat& message, match::net::TeamType side);
    void OnExitOpponentReplay(const ReplaySCExitOpponent& message);

private:
    std::shared_ptr<const ReplayTotalData> Replay() const;

    std::shared_ptr<const ReplayTotalData> _replay;
    int _replayEventIndex = 0;
    std::int64_t _passedReplayTime = 0;
};
