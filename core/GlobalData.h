#pragma once

#include <memory>

#include "engine/Singleton.h"

class SCMatchSucess;
class ReplayTotalData;

// Match state that crosses scene changes: the match-success message the match scene is built from,
// the replay chosen for playback, live or replay, the stadium, the tutorial flag, the rematch count,
// the homeplates not yet shown in the lobby, and whether a full-screen ad is showing. A warm return
// to INIT keeps every value; the restart after a long absence builds it afresh.
class GlobalData : public engine::Singleton<GlobalData> {
public:
    void Awake() override;

    // Live match (true) or replay (false), for the loading screen.
    bool IsLive() const { return _isLive; }
    void SetIsLive(bool value) { _isLive = value; }

    const std::shared_ptr<::SCMatchSucess>& MatchSuccess() const { return _matchSuccess; }
    void SetMatchSuccess(std::shared_ptr<::SCMatchSucess> value) { _matchSuccess = std::move(value); }

    const std::shared_ptr<::ReplayTotalData>& ReplayTotalData() const { return _replayTotalData; }
    void SetReplayTotalData(std::shared_ptr<::ReplayTotalData> value) { _replayTotalData = std::move(value); }

    // Stadium number, Stadium_001 (0) to Stadium_005 (4). The setter also stores it in the
    // preference "SELECTED_STADIUM".
    int Stadium() const { return _stadium; }
    void SetStadium(int value);

    // Coin cost of the current match.
    int CurrentCost() const { return _currentCost; }
    void SetCurrentCost(int value) { _currentCost = value; }

    // Stadium_001, then the stored "SELECTED_STADIUM" (0 when absent). Once per title start.
    void LoadStadium();

    int NewHomeplateCount = 0;
    bool IsTutorial = false;
    int rematchCount = 0;
    // Set while a full-screen ad covers the app; the pause rule ignores the background meanwhile.
    bool IsNowPlayingAd = false;

private:
    bool _isLive = false;
    std::shared_ptr<::SCMatchSucess> _matchSuccess;
    std::shared_ptr<::ReplayTotalData> _replayTotalData;
    int _stadium = 0;
    int _currentCost = 0;
};
