/*
 * Runs the match screen from recorded events and controls the playback speed. Init starts the
 * manager's event routine; a turn then runs from OnTurnReady, which clears the play flag, to
 * PlayBall, which sets it. Speed and pause are kept apart: _timeScale remembers the chosen speed
 * while _isPaused forces the engine's scale to 0. That scale belongs to the engine, not to this
 * screen, so the ways out put it back to 1.
 */
#include "match/replay/UIMainGameReplay.h"

#include <string>

#include "core/LevelManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/gui/Sprite.h"
#include "match/boards/CardDeckBoard.h"
#include "match/replay/ReplayManager.h"
#include "ui/PopupCommonConfirm.h"
#include "ui/TibSpriteChanger.h"

namespace {
constexpr const char* kExitConfirm = "PopupCommonConfirm_gameClose_002";
}

void UIMainGameReplay::Start() {
    Init();
    OnClickPlay();
    // The first entry of the list is the starting speed and matches _speedIndex, which starts at
    // 0.
    if (!_listSpeed.empty()) SetTimeScale(_listSpeed.front());
    ShowSpeed();
}

void UIMainGameReplay::OnDestroy() {
    engine::Time::SetTimeScale(1);
}

void UIMainGameReplay::Init() {
    UIMainGame::Init();
    _isPlayingBall = false;
    // With any other kind of match manager no event routine is started.
    if (auto* manager = dynamic_cast<ReplayManager*>(GamePlayManager::Instance()))
        StartRoutine(manager->SendNextReplayEvent());
}

void UIMainGameReplay::OnTurnReady() {
    HideUI();
    SetScoreboard();
    _isPlayingBall = false;
}

void UIMainGameReplay::PlayBall() {
    // Both boards may hand the play over when both cards fired; the field plays once.
    if (_isPlayingBall) return;
    _isPlayingBall = true;
    UIMainGame::PlayBall();
}

void UIMainGameReplay::OnFinishResultFinal() {
    auto* match = GamePlayManager::Instance();
    // The end of the match runs at normal speed, whatever the viewer had chosen.
    if (match && match->PlayResultMsg().IsGameEnd) SetTimeScale(1);
    FinishPlay(false);
}

void UIMainGameReplay::SetSpeedIndex(int value) {
    const int count = static_cast<int>(_listSpeed.size());
    if (count == 0) return;
    // Wraps in both directions: with three speeds, 3 becomes 0 and -1 becomes 2. Adding count is
    // needed because % keeps the sign of a negative value.
    _speedIndex = ((value % count) + count) % count;
}

void UIMainGameReplay::SetIsPaused(bool value) {
    _isPaused = value;
    // _timeScale is left untouched, so resuming returns to the speed chosen before or during the
    // pause.
    engine::Time::SetTimeScale(value ? 0.0f : static_cast<float>(_timeScale));
}

void UIMainGameReplay::SetTimeScale(int value) {
    _timeScale = value;
    // During a pause the value is just remembered; applying it here would set the match moving
    // again.
    if (!_isPaused) engine::Time::SetTimeScale(static_cast<float>(value));
}

void UIMainGameReplay::ShowSpeed() {
    if (auto* changer = _changer.get()) changer->SetSprite(std::to_string(_timeScale));
}

void UIMainGameReplay::OnClickPause() {
    SetIsPaused(true);
    if (auto* go = _goBtnPause.get()) go->SetActive(false);
    if (auto* go = _goBtnPlay.get()) go->SetActive(true);
}

void UIMainGameReplay::OnClickPlay() {
    SetIsPaused(false);
    if (auto* go = _goBtnPause.get()) go->SetActive(true);
    if (auto* go = _goBtnPlay.get()) go->SetActive(false);
}

void UIMainGameReplay::OnClickChangeSpeed() {
    if (_listSpeed.empty()) return;
    SetSpeedIndex(_speedIndex + 1);
    SetTimeScale(_listSpeed[static_cast<std::size_t>(_speedIndex)]);
    ShowSpeed();
}

void UIMainGameReplay::ShowReplayExitPopup() {
    SetIsPaused(true);
    // The popup can outlive the screen, so its callbacks hold a Ref and do nothing once the screen
    // is gone.
    engine::Ref<UIMainGameReplay> self(this);
    PopupCommonConfirm::Create(
        kExitConfirm,
        [self] {
            if (auto* screen = self.get()) screen->OnConfirmExit();
        },
        [self] {
            if (auto* screen = self.get()) screen->OnCancelExit();
        },
        false, true);
}

void UIMainGameReplay::OnConfirmExit() {
    // The popup paused the game, so the scale is 0 here; it goes back to 1 before the lobby loads.
    engine::Time::SetTimeScale(1);
    LevelManager::LoadLevel(LevelManager::SCENE::LOBBY);
}

void UIMainGameReplay::OnCancelExit() {
    SetIsPaused(false);
}

void UIMainGameReplay::OnDecideCardHome() {
    if (auto* board = DeckBoardHome()) board->OnDecideCard(nullptr);
}

void UIMainGameReplay::OnDecideCardAway() {
    if (auto* board = DeckBoardAway()) board->OnDecideCard(nullptr);
}
