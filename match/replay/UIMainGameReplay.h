#pragma once

#include <vector>

#include "match/live/UIMainGame.h"

class TibSpriteChanger;

// The replay scene's match screen: it starts the event pump, plays the field once per recorded
// turn, and lets the viewer pause, resume, change the speed and leave.
class UIMainGameReplay : public UIMainGame {
public:
    void Start() override;
    // A replay left at any speed or paused leaves normal time behind.
    void OnDestroy() override;

    void Init() override;
    void OnTurnReady() override;
    void PlayBall() override;
    void OnFinishResultFinal() override;
    void OnSendTurnReady() override {}
    void OnSendPlay() override {}
    void OnSendChat() override {}
    void KeyBackClicked() override { ShowReplayExitPopup(); }

    void OnClickPause();
    void OnClickPlay();
    void OnClickChangeSpeed();
    void OnClickExit() { ShowReplayExitPopup(); }
    void ShowReplayExitPopup();
    void OnConfirmExit();
    void OnCancelExit();
    // Decisions without a card, which the boards ignore.
    void OnDecideCardHome();
    void OnDecideCardAway();

    int SpeedIndex() const { return _speedIndex; }
    void SetSpeedIndex(int value);
    bool IsPaused() const { return _isPaused; }
    void SetIsPaused(bool value);
    int TimeScale() const { return _isPaused ? 0 : _timeScale; }
    void SetTimeScale(int value);

    engine::Ref<TibSpriteChanger> _changer;
    std::vector<int> _listSpeed{1, 2, 4};
    engine::Ref<engine::GameObject> _goBtnPause;
    engine::Ref<engine::GameObject> _goBtnPlay;

private:
    void ShowSpeed();

    int _speedIndex = 0;
    bool _isPlayingBall = false;
    bool _isPaused = false;
    int _timeScale = 1;
};
