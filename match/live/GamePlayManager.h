#pragma once

#include <vector>

#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "match/net/CSChat.h"
#include "match/net/CSPlay.h"
#include "match/net/CSTurnReady.h"
#include "match/net/HomeplateAdReward.h"
#include "match/net/NetEnums.h"
#include "match/net/RunnerInfo.h"
#include "match/net/SCChat.h"
#include "match/net/SCPlayResult.h"
#include "match/net/SCTurnStart.h"
#include "match/net/TacticCard.h"

class PopupGameOver;
class UIMainGame;

// The state of one match while a match scene is loaded: the last turn start and play result from
// the game server and the runners of the last play. The game-server client hands it the in-match
// messages, which it passes on to the match screen, the boards and the game-over popup; the screen
// and the boards send the player's moves through it.
class GamePlayManager : public engine::Singleton<GamePlayManager> {
public:
    enum class PLAY_TYPE { LIVE = 0, REPLAY = 1 };

    void Awake() override;
    void OnDestroy() override;

    // ---- server messages (main thread, during the game-server client's dispatch)
    virtual void OnTurnReady(const match::net::SCTurnStart& message);
    virtual void OnPlayResult(const match::net::SCPlayResult& message);
    virtual void OnChat(const match::net::SCChat& message);
    // Each reaches the game-over popup only while it is the top-most popup.
    virtual void OnRematchRequest();
    virtual void OnRematchAccept();
    virtual void OnRematchSuccess();
    virtual void OnRematchFail();
    virtual void OnExtraHomeplateReward(const match::net::HomeplateAdReward& reward);
    // The opponent left a match that was not settled yet: the player wins it.
    virtual void OnOpponentExit();

    // Whether the match's outcome is taken care of: a final play result arrived, or the opponent's
    // exit settled it. A match is settled once, whatever else arrives; a rematch starts a new one.
    bool IsSettled() const { return _isSettled; }
    // Marks the match settled; false when it already was.
    bool TrySettle();
    void ResetSettled() { _isSettled = false; }
    // The final play result settled the match (not an earlier exit of the opponent), so its end
    // of play opens the game-over popup.
    bool IsSettledByFinalResult() const { return _settledByFinalResult; }

    // ---- sends
    virtual void SendTurnReady();
    virtual void SendPlay(const match::net::TacticCard& tacticCard);
    virtual void SendChat(int index);
    virtual void SendRematch();

    // ---- queries
    // The player's team bats in the current half inning.
    bool IsOffense() const;
    // Shows the out mark of that base; NONE and any unknown value show the home-plate mark.
    void OnRunnerOut(match::net::BaseType baseType);

    // ---- replay: the recorded messages fed into the same screen and boards
    // One recorded event per frame, once its time has come; the replay screen starts it as its own
    // routine. Playback follows the engine's time scale.
    engine::Routine SendNextReplayEvent();
    void OnSendTurnReadyReplay(const match::net::CSTurnReady& message);
    void OnSendChatReplay(const match::net::CSChat& message);
    void OnSendPlayReplay(const match::net::CSPlay& message, match::net::TeamType team);
    void OnTurnReadyReplay(const match::net::SCTurnStart& message, match::net::TeamType team);
    void OnPlayResultReplay(const match::net::SCPlayResult& message, match::net::TeamType team);
    void OnChatReplay(const match::net::SCChat& message, match::net::TeamType team);
    int ReplayEventIndex() const { return _replayEventIndex; }
    long long PassedReplayTime() const { return _passedReplayTime; }

    const match::net::SCTurnStart& TurnStartMsg() const { return _turnStartMsg; }
    void SetTurnStartMsg(const match::net::SCTurnStart& message) { _turnStartMsg = message; }
    const match::net::SCPlayResult& PlayResultMsg() const { return _playResultMsg; }
    match::net::SCPlayResult& PlayResultMsg() { return _playResultMsg; }
    void SetPlayResultMsg(const match::net::SCPlayResult& message) { _playResultMsg = message; }
    // The runners of the last play result: the very records of the stored message, so a change made
    // through this list is a change of the message.
    std::vector<match::net::RunnerInfo>& ListRunnerInfo() { return _playResultMsg.Runners; }
    const std::vector<match::net::RunnerInfo>& ListRunnerInfo() const { return _playResultMsg.Runners; }
    PLAY_TYPE PlayType() const { return _playType; }
    void SetPlayType(PLAY_TYPE type) { _playType = type; }
    bool IsTutorial() const { return _isTutorial; }
    void SetIsTutorial(bool value) { _isTutorial = value; }
    ::UIMainGame* UIMainGame() const;
    void SetUIMainGame(::UIMainGame* screen);
    // The field's ball-path curves, kept for the field animation only.
    engine::Component* CurveManager() const { return _curveManager.get(); }
    void SetCurveManager(engine::Component* curves) {
        _curveManager = engine::Ref<engine::Component>(curves);
    }

protected:
    // The game-over popup when it is the top-most popup.
    static PopupGameOver* TopGameOver();

    // The recorded events of the replay being played; the replay scene's manager provides them.
    virtual int ReplayEventCount() const { return 0; }
    // Milliseconds from the start of the match.
    virtual long long ReplayEventTime(int /*index*/) const { return 0; }
    // Hands event `index` to its replay operation above.
    virtual void DispatchReplayEvent(int /*index*/) {}

    match::net::SCTurnStart _turnStartMsg;
    match::net::SCPlayResult _playResultMsg;
    PLAY_TYPE _playType = PLAY_TYPE::LIVE;
    engine::Ref<::UIMainGame> _uiMainGame;
    engine::Ref<engine::Component> _curveManager;
    bool _isTutorial = false;
    bool _isSettled = false;
    bool _settledByFinalResult = false;
    int _replayEventIndex = 0;
    long long _passedReplayTime = 0;
};
