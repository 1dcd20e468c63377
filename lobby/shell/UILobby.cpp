/*
 * Runs the lobby's pages, its back key and the way into a match. A tap stores the wanted page in
 * _contentPage, lets that page refresh itself, and OpenPage then moves it to the middle and the
 * others out of view. The bottom bar is highlighted separately through PanelBottomBar. Match
 * events are passed on to the home page, and both scene loads set GlobalData before they open the
 * loading scene.
 */
#include "lobby/shell/UILobby.h"

#include <string>

#include "core/BGMPlayer.h"
#include "core/FirebaseMng.h"
#include "core/GlobalData.h"
#include "core/LevelManager.h"
#include "core/LogExtension.h"
#include "core/PlayerPrefManager.h"
#include "core/ScreenManager.h"
#include "core/SoundPlayer.h"
#include "core/TibUtil.h"
#include "core/Timer.h"
#include "core/VibrationPlayer.h"
#include "data/GameConstant.h"
#include "data/LocalData_CARD.h"
#include "data/LocalInventory.h"
#include "engine/Log.h"
#include "lobby/home/UIHome.h"
#include "lobby/home/UIPlay.h"
#include "lobby/shell/LobbyPage.h"
#include "lobby/shell/NotchMove.h"
#include "lobby/shell/NotiManager.h"
#include "lobby/shell/PanelBottomBar.h"
#include "lobby/shell/StatusBar.h"
#include "match/online/GameLiftManager.h"
#include "ui/PopupCommonConfirm.h"

namespace {

void Sound(SoundPlayer::SOUND sound) {
    if (auto* player = SoundPlayer::Instance()) player->Play(sound);
}

void MatchFoundCue() {
    if (auto* music = BGMPlayer::Instance()) music->StopBGM();
    Sound(SoundPlayer::SOUND::PLAYBALL);
}

// Returns false when there is no lobby or it is being destroyed, which reports the key as not
// taken.
bool LobbyTakesBackKey() {
    auto* lobby = UILobby::Instance();
    if (!lobby || lobby->IsDestroying()) return false;
    lobby->KeyBackClicked();
    return true;
}

}  // namespace

void UILobby::Awake() {
    // A duplicate lobby leaves before it can take over the back key route or the card notice.
    if (!ClaimInstance()) return;
    TibUtil::SetBackKeyRoute(TibUtil::BackKeyRoute::LOBBY, LobbyTakesBackKey);
    // The lobby is looked up when the notice fires, so the callback holds no pointer that could go
    // stale.
    LocalData_CARD::SetLobbyCardNotice([] {
        if (auto* lobby = UILobby::Instance()) lobby->SetNotiEnable(LobbyStatus::Card, true);
    });
}

void UILobby::Start() {
    if (Instance() != this) return;
    // Opens the first page through the same path as a tap on the home tab, including its sound.
    OnClickBackHome();
    if (auto* badges = NotiManager::Instance()) badges->Init();
    if (auto* bar = _goBottomCloseBar.get()) bar->SetActive(false);
}

void UILobby::OnDestroy() {
    // A duplicate must not remove the route and the notice that belong to the registered lobby.
    if (Instance() != this) return;
    TibUtil::SetBackKeyRoute(TibUtil::BackKeyRoute::LOBBY, nullptr);
    LocalData_CARD::SetLobbyCardNotice(nullptr);
}

// ---- pages

void UILobby::OpenPage() {
    // Pages are switched by position and stay active off screen; only the first entry, home, is
    // also switched on and off. The list must follow the order of CONTENT_PAGE, because the page's
    // value is used as the index.
    for (std::size_t i = 0; i < _listGoContent.size(); ++i)
        if (auto* page = _listGoContent[i].get()) page->transform().SetLocalPosition(_pageResetPosition);
    // A negative page turns into a huge index here and fails the bounds check, so no page is
    // brought to the middle.
    const auto index = static_cast<std::size_t>(_contentPage);
    if (index < _listGoContent.size())
        if (auto* page = _listGoContent[index].get()) page->transform().SetLocalPosition({0, 0, 0});
    if (!_listGoContent.empty())
        if (auto* home = _listGoContent[0].get()) home->SetActive(_contentPage == CONTENT_PAGE::HOME);
}

void UILobby::ProcessTeamInfo() {
    if (auto* home = UIHome.get()) home->SetUserInfo();
}

void UILobby::ResetPageUI() {
    for (auto* page : {_uiCard.get(), _uiShop.get(), _uiLive.get()})
        if (page) page->ResetUI();
}

void UILobby::ProcessMain() {
    ResetPageUI();
    // Must be set before OpenPage, which reads it to choose the page.
    _contentPage = CONTENT_PAGE::HOME;
    if (auto* home = UIHome.get()) home->SetInfo();
    OpenPage();
}

void UILobby::OpenPageHome() {
    ProcessTeamInfo();
    ProcessMain();
}

void UILobby::OpenPageCard() {
    // A repeated call while the card page is open doesn't refresh it.
    if (_contentPage == CONTENT_PAGE::CARD) return;
    _contentPage = CONTENT_PAGE::CARD;
    if (auto* card = _uiCard.get()) card->SetInfo();
    OpenPage();
}

void UILobby::OpenPagePlay() {
    if (auto* play = _uiPlay.get()) play->SetInfo();
    _contentPage = CONTENT_PAGE::PLAY;
    OpenPage();
}

void UILobby::ProcessShop() {
    StartRoutine(RefreshInventoryAndShow());
}

engine::Routine UILobby::RefreshInventoryAndShow() {
    if (auto* inventory = LocalInventory::Instance()) inventory->SaveInventory(true);
    // The rebuild waits one frame after the save. OpenPage then reads _contentPage afresh, so if
    // another tab was tapped meanwhile, that tab's page is the one shown, not the shop.
    co_await engine::NextFrame();
    if (auto* page = _uiShop.get()) {
        page->RebuildShop();
        page->SetInfo();
    }
    OpenPage();
}

// True means the tap was used up: the card page leaves its change mode, and the caller returns
// without changing the page or the tab.
bool UILobby::LeaveChangeMode() {
    auto* card = _uiCard.get();
    if (!card || !card->IsChangeMode()) return false;
    card->SetSelectMode();
    return true;
}

void UILobby::CloseStadiumSelect() {
    if (auto* home = UIHome.get()) home->OnCloseStadiumSelectPopup();
}

void UILobby::OnClickBackHome() {
    Sound(SoundPlayer::SOUND::SHOW_POPUP);
    if (LeaveChangeMode()) return;
    CloseStadiumSelect();
    if (auto* bar = _PanelBottomBar.get()) bar->ChangeCase(LobbyStatus::Home);
    OpenPageHome();
}

void UILobby::OnClickCard() {
    Sound(SoundPlayer::SOUND::SHOW_POPUP);
    if (LeaveChangeMode()) return;
    Timer::Start();
    CloseStadiumSelect();
    OpenPageCard();
    if (auto* bar = _PanelBottomBar.get()) bar->ChangeCase(LobbyStatus::Card);
    Timer::Stop();
}

void UILobby::OnClickShop() {
    Sound(SoundPlayer::SOUND::SHOW_POPUP);
    if (LeaveChangeMode()) return;
    CloseStadiumSelect();
    // A second tap on the open shop neither saves nor rebuilds it again. The page is set before
    // the routine starts, because the routine's OpenPage depends on it.
    if (_contentPage != CONTENT_PAGE::SHOP) {
        _contentPage = CONTENT_PAGE::SHOP;
        ProcessShop();
    }
    if (auto* bar = _PanelBottomBar.get()) bar->ChangeCase(LobbyStatus::Shop);
}

void UILobby::OnClickPlay() {
    Sound(SoundPlayer::SOUND::SHOW_POPUP);
    if (LeaveChangeMode()) return;
    CloseStadiumSelect();
    if (auto* bar = _PanelBottomBar.get()) bar->ChangeCase(LobbyStatus::Play);
    OpenPagePlay();
}

void UILobby::OpenPageLeague() {
    Sound(SoundPlayer::SOUND::SHOW_POPUP);
    if (auto* league = _uiLeague.get()) league->SetInfo();
    if (auto* bar = _PanelBottomBar.get()) bar->ChangeCase(LobbyStatus::League);
    _contentPage = CONTENT_PAGE::LEAGUE;
    OpenPage();
}

void UILobby::OnClickLive() {
    Sound(SoundPlayer::SOUND::SHOW_POPUP);
    if (LeaveChangeMode()) return;
    CloseStadiumSelect();
    auto* live = _uiLive.get();
    // Without a live page nothing has changed yet, so the current page stays in place.
    if (!live) return;
    // Read anew each time: a match played since has been stored by the game server.
    live->SetInfo();
    _contentPage = CONTENT_PAGE::LIVE;
    OpenPage();
}

void UILobby::OpenPageShop() {
    Sound(SoundPlayer::SOUND::SHOW_POPUP);
    if (_contentPage == CONTENT_PAGE::SHOP) return;
    _contentPage = CONTENT_PAGE::SHOP;
    ProcessShop();
}

void UILobby::KeyBackClicked() {
    const int page = static_cast<int>(_contentPage);
    // Keeps the shift below within the eight bits of the mask.
    if (page < 0 || page > 7) return;
    // Bits 2, 3, 5, 6 and 7 of 0xec are set, so those pages go straight home. Pages 0, 1 and 4
    // fall through to the home and card checks below: for page 2 the shifted value is 59, which is
    // odd, and for page 4 it is 14, which is even.
    if ((0xec >> page) & 1) {
        OnClickBackHome();
        return;
    }
    if (_contentPage == CONTENT_PAGE::HOME) {
        auto* home = UIHome.get();
        // An open stadium choice takes the key first; it needs another press to reach the question
        // about quitting.
        if (home && home->IsStadiumSelectActive()) {
            home->OnCloseStadiumSelectPopup();
            return;
        }
        // The popup's callback can run after the lobby is gone, so it holds a reference that is
        // checked at the tap instead of a bare `this`.
        engine::Ref<UILobby> self(this);
        PopupCommonConfirm::Create("PopupCommonConfirm_gameClose_001", [self] {
            if (auto* lobby = self.get()) lobby->OnClickQuit();
        });
        return;
    }
    if (_contentPage == CONTENT_PAGE::CARD) {
        // The card page decides for itself what the key does; home is the fallback when there is
        // no such page.
        if (auto* card = _uiCard.get())
            card->KeyBackClicked();
        else
            OnClickBackHome();
    }
}

void UILobby::SetNotiEnable(LobbyStatus status, bool enable) {
    if (auto* bar = _PanelBottomBar.get()) bar->NotiEnable(status, enable);
}

void UILobby::RepositionUINotch() {
    auto* screen = ScreenManager::Instance();
    const float top = screen ? static_cast<float>(screen->NotchTopSize) : 0.0f;
    const float bottom = screen ? static_cast<float>(screen->NotchBottomSize) : 0.0f;
    // These moves are relative, so each call shifts the bars again: a top notch of 80 applied
    // twice moves them down by 160. Without a ScreenManager both sizes are 0 and the bars stay
    // where they are.
    MoveLocalY(_goTopUI, -top);
    MoveLocalY(_goTopLeftUI, -top);
    MoveLocalY(_goTopRightUI, -top);
    MoveLocalY(_goBottomUI, bottom);
    if (auto* play = _uiPlay.get()) play->RepositionUINotch();
    if (auto* league = _uiLeague.get()) {
        league->RepositionUINotch();
        league->BindRankingTables();
    }
    if (auto* home = UIHome.get()) home->RepositionUINotch();
    for (auto* page : {_uiShop.get(), _uiCard.get(), _uiLive.get()})
        if (page) page->StartRoutine(page->ResetForUINotch());
}

void UILobby::OnClickQuit() {
    TibUtil::Quit();
}

void UILobby::OnChangeLanguage() {
    if (auto* shop = _uiShop.get()) shop->OnChangeLanguage();
}

// ---- the way into a match

void UILobby::StartMatching() {
    auto* gameLift = GameLiftManager::Instance();
    if (!gameLift) return;
    using MatchType = GameLiftManager::MatchType;
    const int tutorial = PlayerPrefManager::GetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED);
    // Either value leads to a tutorial bot match and returns at once, so such a start doesn't use
    // up a forced bot match or log the deck preset.
    if (tutorial == 1 || tutorial == -1) {
        gameLift->StartMatchmaking(MatchType::TUTORIAL_BOT, 0, true);
        PlayerPrefManager::SetBoolForKey(PlayerPrefManager::DOING_PLAYBALL_TUTORIAL, true);
        return;
    }
    // Logged once per saved preferences: the flag is stored on the first start with preset 1, and
    // later starts skip the block.
    if (GameConstant::selectedDeckPreset == 1 &&
        PlayerPrefManager::GetIntForKey(PlayerPrefManager::FIRST_SELECTED_DECK_PRESET_SECOND) == 0) {
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::FIRST_SELECTED_DECK_PRESET_SECOND, 1);
        FirebaseMng::FirebaseLog("use_preset_01", "use_preset_01", "use_preset_01");
    }
    MatchType type = MatchType::NORMAL;
    auto* inventory = LocalInventory::Instance();
    // With a limit of 3, stored counts 0, 1 and 2 give a bot match and 3 no longer does. The count
    // rises when matchmaking is asked for, not when a match is finished.
    if (inventory && inventory->GetDataInt("ForceBotMatch") < GameConstant::_ForceBotMatchCount) {
        inventory->AddLocalData_GOOD("ForceBotMatch", 1);
        type = MatchType::BOT;
    }
    // Comes last so that it overrides a normal match whatever the forced count says. Without an
    // inventory neither check applies and the type stays NORMAL.
    if (inventory && inventory->GetDataInt("Match_PlayerMatchDisable") == 1) {
        LogExtension::Log(std::string("Ban!"), "StartMatching", LogType::Error);
        type = MatchType::BOT;
    }
    gameLift->StartMatchmaking(type, 0, true);
}

void UILobby::OnMatchStartResult() {
    if (auto* home = UIHome.get()) home->OnMatchStartResult();
}

void UILobby::OnMatchSuccess() {
    if (auto* home = UIHome.get()) home->OnMatchSuccess();
}

void UILobby::OnMatchCancel() {
    if (auto* home = UIHome.get()) home->OnMatchCancel();
}

void UILobby::OnMatchTimeOut() {
    if (auto* home = UIHome.get()) home->OnMatchTimeOut();
}

void UILobby::OnGameStart() {
    MatchFoundCue();
    if (auto* vibration = VibrationPlayer::Instance()) vibration->SetVibration(0);
    if (auto* home = UIHome.get()) home->OnGameStart();
}

// Live matches and replays load the same scene, so the live flag set here is what differs between
// the two routines. It is written after the wait and right before the load.
engine::Routine UILobby::LoadGamePlayScene() {
    co_await engine::Wait(kLoadDelaySeconds);
    if (auto* data = GlobalData::Instance()) {
        data->IsTutorial = false;
        data->SetIsLive(true);
    }
    LevelManager::LoadLevel(LevelManager::SCENE::LOADING);
}

void UILobby::StartLoadGamePlayScene() {
    StartRoutine(LoadGamePlayScene());
}

// A replay plays the cue and starts its load in one call, while a live match gets the cue from
// OnGameStart and its load from StartLoadGamePlayScene.
void UILobby::OnReplaySuccess() {
    MatchFoundCue();
    StartRoutine(LoadReplayScene());
}

engine::Routine UILobby::LoadReplayScene() {
    co_await engine::Wait(kLoadDelaySeconds);
    if (auto* data = GlobalData::Instance()) {
        data->IsTutorial = false;
        data->SetIsLive(false);
    }
    LevelManager::LoadLevel(LevelManager::SCENE::LOADING);
}
