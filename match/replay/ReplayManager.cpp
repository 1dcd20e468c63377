/*
 * Serves one match's recorded messages by index. Count, time and dispatch go through Replay(), and
 * an index outside the list gives time 0 or dispatches nothing. A dispatched event is given this
 * manager as the target of its message.
 */
#include "match/replay/ReplayManager.h"

#include "core/GlobalData.h"
#include "match/replay/ReplayTotalData.h"

const ReplayTotalData* ReplayManager::Replay() const {
    // While no replay is found the pointer stays null and the next call looks again; once found,
    // it is kept even if GlobalData receives another.
    if (!_replay)
        if (auto* data = GlobalData::Instance()) _replay = data->ReplayTotalData();
    return _replay.get();
}

int ReplayManager::ReplayEventCount() const {
    const ReplayTotalData* replay = Replay();
    return replay ? static_cast<int>(replay->convertedReplayData.size()) : 0;
}

long long ReplayManager::ReplayEventTime(int index) const {
    const ReplayTotalData* replay = Replay();
    if (!replay || index < 0 || index >= static_cast<int>(replay->convertedReplayData.size())) return 0;
    return replay->convertedReplayData[static_cast<std::size_t>(index)].Time;
}

void ReplayManager::DispatchReplayEvent(int index) {
    const ReplayTotalData* replay = Replay();
    if (!replay || index < 0 || index >= static_cast<int>(replay->convertedReplayData.size())) return;
    // Kept alive through the dispatch, whatever the handlers store.
    const auto pin = _replay;
    pin->convertedReplayData[static_cast<std::size_t>(index)].DeserializeMsg(*this);
}

void ReplayManager::OnExitOpponentReplay(const ReplaySCExitOpponent& /*message*/) {
    // The final result has opened the game-over popup already.
    if (_playResultMsg.IsGameEnd) return;
    if (TrySettle()) OnOpponentExit();
}
