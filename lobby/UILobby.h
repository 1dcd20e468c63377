#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"

class UIHome;

// The lobby shell: its pages and the way from the play button to a match. Exists while the lobby
// scene is loaded; Instance() is null in every other scene, and callers reach the lobby only when
// it exists.
class UILobby : public engine::Singleton<UILobby> {
public:
    // The seconds between a waiting popup's end and the loading scene.
    static constexpr float kLoadDelaySeconds = 0.1f;

    void Awake() override;

    // The home page.
    engine::Ref<::UIHome> UIHome;

    // Starts a search from the play button: the tutorial-bot match while the lobby's tutorial
    // runs, a bot match for the first forced bot matches or when player matching is disabled for
    // this player, else a normal one; always room 0 with the poll count reset.
    void StartMatching();

    // From the matchmaking client (main thread), each passed to the home page's waiting popup.
    void OnMatchStartResult();
    void OnMatchSuccess();
    void OnMatchCancel();
    void OnMatchTimeOut();
    // From the game-server client when both players are in: music off, the play-ball sound and one
    // vibration, then the waiting popup's own answer.
    void OnGameStart();

    // Started by the waiting popups at the end of their animation: after a moment, a live match
    // (not the tutorial) through the loading scene.
    engine::Routine LoadGamePlayScene();
    void StartLoadGamePlayScene();
    // A replay was found: music off, the play-ball sound, then a replay through the loading scene.
    void OnReplaySuccess();

private:
    engine::Routine LoadReplayScene();
};
