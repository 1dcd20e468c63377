#pragma once

#include <vector>

#include "core/NotchRepositioner.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "lobby/shell/CONTENT_PAGE.h"
#include "lobby/shell/LobbyStatus.h"

class UIHome;
class UIPlay;
class StatusBar;
class LobbyPage;
class PanelBottomBar;

// The lobby shell: shows one page at a time, runs the bottom bar's tabs, routes the back key,
// moves the bars for a notch and leads from the play button into a match. Exists while the lobby
// scene is loaded; Instance() is null in every other scene.
class UILobby : public engine::Singleton<UILobby>, public NotchRepositioner {
public:
    // The seconds between a waiting popup's end and the loading scene.
    static constexpr float kLoadDelaySeconds = 0.1f;
    // Where hidden pages are parked: out of view, still active.
    static constexpr engine::Vector3 _pageResetPosition{0, 0, 10000};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- pages and bars (set by the scene builder)
    // Page objects by CONTENT_PAGE value: home, card, shop, play, league, live.
    std::vector<engine::Ref<engine::GameObject>> _listGoContent;
    engine::Ref<::UIHome> UIHome;
    engine::Ref<::UIPlay> _uiPlay;
    // The pages other parts of the lobby build; any may be absent.
    engine::Ref<LobbyPage> _uiCard, _uiShop, _uiLeague, _uiLive;
    engine::Ref<::StatusBar> StatusBar;
    engine::Ref<engine::GameObject> _goTopUI, _goTopLeftUI, _goTopRightUI, _goBottomUI;
    engine::Ref<::PanelBottomBar> _PanelBottomBar;
    engine::Ref<engine::GameObject> _goBottomCloseBar;

    CONTENT_PAGE ContentPage() const { return _contentPage; }

    // ---- tabs (each plays the popup sound first)
    void OnClickBackHome();
    void OnClickCard();
    void OnClickShop();
    void OnClickPlay();
    void OpenPageLeague();
    void OnClickLive();
    // The shop page without touching the bottom bar (the status bar's plus buttons).
    void OpenPageShop();

    // The back key when no busy indicator and no popup takes it.
    void KeyBackClicked();
    void SetNotiEnable(LobbyStatus status, bool enable);
    void RepositionUINotch() override;
    void OnClickQuit();
    void OnChangeLanguage();

    // ---- the way into a match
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
    void OpenPageHome();
    void OpenPageCard();
    void OpenPagePlay();
    void ProcessMain();
    void ProcessTeamInfo();
    void ProcessShop();
    void ResetPageUI();
    void OpenPage();
    // Whether the card page is editing its deck; if so, leaves that mode.
    bool LeaveChangeMode();
    void CloseStadiumSelect();
    engine::Routine RefreshInventoryAndShow();
    engine::Routine LoadReplayScene();

    CONTENT_PAGE _contentPage = CONTENT_PAGE::HOME;
};
