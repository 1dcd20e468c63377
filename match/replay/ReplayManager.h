#pragma once

#include <memory>

#include "match/live/GamePlayManager.h"
#include "match/replay/ReplayMessages.h"

class ReplayTotalData;

// The match manager of the replay scene: it gives the match manager's event pump the stored
// match's recorded messages and hands each to its replay operation.
class ReplayManager : public GamePlayManager {
public:
    void Start() override {}

    // The replay played; GlobalData's when none is set. Held from the first event on, so a replay
    // stored meanwhile does not pull the events away.
    void SetReplay(std::shared_ptr<const ReplayTotalData> replay) { _replay = std::move(replay); }

    // A replayed exit of the opponent: the game-over popup in its replay form, unless the match is
    // already settled.
    void OnExitOpponentReplay(const ReplaySCExitOpponent& message);

protected:
    int ReplayEventCount() const override;
    long long ReplayEventTime(int index) const override;
    void DispatchReplayEvent(int index) override;

private:
    const ReplayTotalData* Replay() const;

    mutable std::shared_ptr<const ReplayTotalData> _replay;
};
