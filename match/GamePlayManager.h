#pragma once

#include <vector>

#include "engine/Singleton.h"
#include "match/net/HomeplateAdReward.h"
#include "match/net/RunnerInfo.h"
#include "match/net/SCChat.h"
#include "match/net/SCPlayResult.h"
#include "match/net/SCTurnStart.h"
#include "match/net/TacticCard.h"

// The state of one match while a match scene is loaded: the last turn start and play result from
// the game server and the runners of the last play. The game-server client hands it the in-match
// messages; the match screen, the boards and the game-over popup build on it.
class GamePlayManager : public engine::Singleton<GamePlayManager> {
public:
    enum class PLAY_TYPE { LIVE = 0, REPLAY = 1 };

    void Awake() override;

    // ---- server messages (main thread, during the game-server client's dispatch)
    virtual void OnTurnReady(const match::net::SCTurnStart& message);
    virtual void OnPlayResult(const match::net::SCPlayResult& message);
    virtual void OnChat(const match::net::SCChat& message);
    virtual void OnRematchRequest();
    virtual void OnRematchAccept();
    virtual void OnRematchSuccess();
    virtual void OnRematchFail();
    virtual void OnExtraHomeplateReward(const match::net::HomeplateAdReward& reward);
    // The opponent left a match that was not settled yet: the player wins it.
    virtual void OnOpponentExit();

    // Whether the match's outcome is taken care of: a final play result arrived, or the opponent's
    // exit settled it. A match is settled once, whatever else arrives.
    bool IsSettled() const { return _isSettled; }
    // Marks the match settled; false when it already was.
    bool TrySettle();

    // ---- sends
    void SendTurnReady();
    void SendPlay(const match::net::TacticCard& tacticCard);
    void SendChat(int index);
    void SendRematch();

    const match::net::SCTurnStart& TurnStartMsg() const { return _turnStartMsg; }
    const match::net::SCPlayResult& PlayResultMsg() const { return _playResultMsg; }
    const std::vector<match::net::RunnerInfo>& ListRunnerInfo() const { return _listRunnerInfo; }
    PLAY_TYPE PlayType() const { return _playType; }
    void SetPlayType(PLAY_TYPE type) { _playType = type; }
    bool IsTutorial() const { return _isTutorial; }
    void SetIsTutorial(bool value) { _isTutorial = value; }

protected:
    match::net::SCTurnStart _turnStartMsg;
    match::net::SCPlayResult _playResultMsg;
    std::vector<match::net::RunnerInfo> _listRunnerInfo;
    PLAY_TYPE _playType = PLAY_TYPE::LIVE;
    bool _isTutorial = false;
    bool _isSettled = false;
};
