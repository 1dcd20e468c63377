/*
 * Shows the end of a match and settles it: SetInfo fills the labels, SetRewards adds coins and
 * homeplates, and the later clicks lead out. Leaving takes two steps, OnClickNext for the second
 * animation and OnClickOk for the hobby box, the interstitial or a direct return, and these end in
 * Sync or GoBackToLobby. The result is read from GamePlayManager's shared message, so a change
 * made there reaches each later step. Rematch clicks and server events move _rematchStatus along
 * beside this, under one countdown. Replay, friend and tutorial matches each switch parts of it
 * off.
 */
#include "match/popups/PopupGameOver.h"

#include <utility>

#include "core/Advertisements.h"
#include "core/BGMPlayer.h"
#include "core/FirebaseLogs.h"
#include "core/FirebaseMng.h"
#include "core/GameContext.h"
#include "core/GlobalData.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefManager.h"
#include "core/SoundPlayer.h"
#include "core/TibUtil.h"
#include "data/GameConstant.h"
#include "data/LocalInventory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Button.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "match/live/EmoticonManager.h"
#include "match/live/GamePlayManager.h"
#include "match/net/SCMatchSucess.h"
#include "match/online/CNetworkManager.h"
#include "match/online/CNetworkSendMsg.h"
#include "match/online/GameLiftManager.h"
#include "match/popups/MatchPopupTemplates.h"
#include "match/popups/PopupImpossibleRematch.h"
#include "match/replay/ReplayTotalData.h"
#include "platform/Ads.h"
#include "ui/DelayButtonEnable.h"
#include "ui/PopupManager.h"
#include "ui/TibLabelChangerParser.h"
#include "ui/TibSpriteChanger.h"
#include "ui/TibSwitch.h"

using match::net::TeamType;
using match::net::WinLoseDraw;
using SOUND = SoundPlayer::SOUND;

namespace {

// Shared by every popup of this class and empty until SetHobbyBoxOffer is called, so OnClickOk
// tests it before calling it.
PopupGameOver::HobbyBoxOffer& HobbyBox() {
    static PopupGameOver::HobbyBoxOffer offer;
    return offer;
}

void PlaySound(SOUND sound) {
    if (auto* player = SoundPlayer::Instance()) player->Play(sound);
}

void SetText(const engine::Ref<gui::Label>& label, const std::string& text) {
    if (auto* l = label.get()) l->SetText(text);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (auto* g = go.get()) g->SetActive(active);
}

// Any value other than WIN or DRAW is reported as a loss, in line with the defaults SetInfo uses
// for the label and counter.
const char* ResultName(WinLoseDraw result) {
    switch (result) {
        case WinLoseDraw::WIN:
            return "WIN";
        case WinLoseDraw::DRAW:
            return "DRAW";
        default:
            return "LOSE";
    }
}

bool IsFriendMatch() {
    auto* context = GameContext::Instance();
    return context && context->MatchType() == GameLiftManager::MatchType::FRIEND;
}

bool IsTutorialMatch() {
    auto* data = GlobalData::Instance();
    return data && data->IsTutorial;
}

void CloseConnection() {
    if (auto* network = CNetworkManager::Instance()) network->Disconnect();
}

// The way back; a replay's saves nothing.
void GoBackToLobby(bool save) {
    // Clears the ad mark and closes the match connection before the lobby loads, so neither is
    // carried over into it.
    if (auto* data = GlobalData::Instance()) data->IsNowPlayingAd = false;
    CloseConnection();
    if (auto* inventory = LocalInventory::Instance(); inventory && save) inventory->SaveInventory(true);
    LevelManager::LoadLevel(LevelManager::SCENE::LOBBY);
}

}  // namespace

void PopupGameOver::SetHobbyBoxOffer(HobbyBoxOffer offer) {
    HobbyBox() = std::move(offer);
}

PopupGameOver* PopupGameOver::Create(GameFinishResult gameFinishResult, bool isOpponentExit,
                                     bool isAccumulate, bool hasDimmedLayer, bool isMercyRule) {
    RegisterMatchPopupTemplates();
    auto* popups = PopupManager::Instance();
    if (!popups) return nullptr;
    PopupGameOver* created = nullptr;
    // The popup is filled inside the creation callback. The result is moved into SetInfo there, so
    // it must not be used after this call. A null return means that no PopupGameOver was set up.
    popups->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        created = go->GetComponent<PopupGameOver>();
        if (created) created->SetInfo(std::move(gameFinishResult), isOpponentExit, isMercyRule);
    });
    return created;
}

void PopupGameOver::Start() {
    if (auto* music = BGMPlayer::Instance()) music->StopBGM();
    PlaySound(SOUND::GAME_FINISH);
}

bool PopupGameOver::IsReplay() const {
    auto* match = GamePlayManager::Instance();
    return match && match->PlayType() == GamePlayManager::PLAY_TYPE::REPLAY;
}

// With no match record the player counts as the home side, which then decides the names, scores,
// trophy place and animation colour.
bool PopupGameOver::PlayerIsAway() const {
    auto* data = GlobalData::Instance();
    const auto* success = data ? data->MatchSuccess().get() : nullptr;
    return success && success->HomeAway == TeamType::AWAY;
}

void PopupGameOver::SetButton(const engine::Ref<gui::Button>& button, bool enabled) {
    if (auto* b = button.get()) b->SetIsEnabled(enabled);
}

bool PopupGameOver::ButtonEnabled(const engine::Ref<gui::Button>& button) {
    auto* b = button.get();
    return b && b->IsEnabled();
}

// Order matters here: the result is corrected first, then shown, then rewarded, and the buttons
// are settled last. Apart from the ad button, which is switched on once, the button steps only
// switch things off, so the tutorial, replay, rematch-limit and friend rules can overlap in any
// combination.
void PopupGameOver::SetInfo(GameFinishResult gameFinishResult, bool isOpponentExit, bool isMercyRule) {
    _IsSync = false;
    _BackButton_SceneChange = false;
    _gameFinishResult = std::move(gameFinishResult);
    auto* match = GamePlayManager::Instance();
    const bool replay = IsReplay();
    const bool friendMatch = IsFriendMatch();
    const bool tutorial = IsTutorialMatch();
    const bool away = PlayerIsAway();

    if (isOpponentExit) {
        // Written into the shared message itself, not a copy, so the label, the statistics,
        // SetRewards and OnClickNext all see a win whatever the score was.
        if (match) match->PlayResultMsg().GameResult = WinLoseDraw::WIN;
        SetButton(_btnRematch, false);
    }
    // Stands in when there is no GamePlayManager. It has to live as long as the reference below,
    // which may be bound to it.
    const match::net::SCPlayResult empty;
    const auto& result = match ? match->PlayResultMsg() : empty;

    // Teams and score.
    if (!replay) {
        auto* data = GlobalData::Instance();
        const auto* success = data ? data->MatchSuccess().get() : nullptr;
        const std::string mine = success ? success->MyTeamName : std::string();
        const std::string theirs = success ? success->OpponentTeamName : std::string();
        SetText(_lbTeamHome, away ? theirs : mine);
        SetText(_lbTeamAway, away ? mine : theirs);
    } else {
        // A replay names its teams itself; the last live match's record is not this one.
        auto* data = GlobalData::Instance();
        const auto* replayData = data ? data->ReplayTotalData().get() : nullptr;
        SetText(_lbTeamHome, replayData ? replayData->homeTeamName : std::string());
        SetText(_lbTeamAway, replayData ? replayData->awayTeamName : std::string());
    }
    SetText(_lbScoreHome, std::to_string(result.HomeScore));
    SetText(_lbScoreAway, std::to_string(result.AwayScore));

    // Trophies.
    if (!replay) {
        // The trophy panel is one object, moved to the place kept for the player's own side.
        if (auto* panel = _tfElo.get()) {
            if (auto* place = (away ? _tfAwayElo : _tfHomeElo).get())
                panel->transform().SetLocalPosition(place->transform().LocalPosition());
        }
        // A fall from 1200 to 1185 gives -15, and the number brings its own minus sign. A gain
        // needs the "+" added, and no change counts as up and shows "+0".
        const int change = _gameFinishResult.currTotalTrophy - _gameFinishResult.prevTotalTrophy;
        if (change < 0) {
            if (auto* sw = _switchElo.get()) sw->SetCase("eloDown");
            SetText(_lbEloDown, std::to_string(change));
        } else {
            if (auto* sw = _switchElo.get()) sw->SetCase("eloUp");
            SetText(_lbEloUp, "+" + std::to_string(change));
        }
        SetText(_lbEloPrev, TibUtil::ConvertComma(_gameFinishResult.prevTotalTrophy));
        SetText(_lbEloCurr, TibUtil::ConvertComma(_gameFinishResult.currTotalTrophy));
    } else {
        SetActive(_tfElo, false);
        if (auto* sw = _switchElo.get()) sw->gameObject()->SetActive(false);
    }

    // Result.
    myScore = away ? result.AwayScore : result.HomeScore;
    enemyScore = away ? result.HomeScore : result.AwayScore;
    if (!replay) {
        if (auto* sw = _switchResultLabel.get()) sw->SetCase("LIVE");
        // Starts as a loss and is changed only for a win or a draw, so the label, ribbon and
        // counter always agree: 0, "1" and WIN_COUNT for a win, 1, "2" and DRAW_COUNT for a draw.
        int label = 2;
        const char* ribbon = "3";
        const char* counter = "LOSE_COUNT";
        if (result.GameResult == WinLoseDraw::WIN) {
            label = 0;
            ribbon = "1";
            counter = "WIN_COUNT";
        } else if (result.GameResult == WinLoseDraw::DRAW) {
            label = 1;
            ribbon = "2";
            counter = "DRAW_COUNT";
        }
        if (auto* parser = _lbpResult.get()) parser->SetLabel(label);
        if (auto* changer = sprRibbonChanger.get()) changer->SetSprite(std::string(ribbon));
        if (auto* inventory = LocalInventory::Instance())
            inventory->AddLocalData_GOOD(counter, 1, true, true);
        FirebaseMng::FirebaseLogs(
            FirebaseLogs::PLAY_BALL_END, {"resultGame", "myScore", "enemyScore"},
            {ResultName(result.GameResult), std::to_string(myScore), std::to_string(enemyScore)});
    } else {
        if (auto* sw = _switchResultLabel.get()) sw->SetCase("REPLAY");
        if (auto* changer = sprRibbonChanger.get()) changer->SetSprite(std::string("2"));
    }

    // Has to follow the opponent-exit correction above, since it grants coins by the stored
    // result. It also sets _GetHomeplateCount, the amount the homeplate ad will add.
    SetRewards(replay, friendMatch, tutorial);

    SetButton(_btnHomeplateAd, true);
    SetActive(_goMercyRule, isMercyRule);

    if (!replay) {
        // There is no animation for a draw, so a draw plays the losing one here and again in
        // OnClickNext.
        PlayAnimation(result.GameResult == WinLoseDraw::WIN ? ANIM_TYPE::WIN : ANIM_TYPE::LOSE);
        if (auto* next = _lbpNext.get()) next->SetLabel(0);
    } else {
        PlayAnimation(ANIM_TYPE::LOSE);
        if (auto* next = _lbpNext.get()) next->SetLabel(1);
        SetButton(_btnHomeplateAd, false);
    }
    if (tutorial) {
        SetButton(_btnHomeplateAd, false);
        SetButton(_btnRematch, false);
    }
    if (replay) {
        SetButton(_btnRematch, false);
        if (auto* b = _btnEmoticon.get()) b->gameObject()->SetActive(false);
    }
    // At most two rematches in a row.
    if (auto* data = GlobalData::Instance(); data && data->rematchCount > 1) SetButton(_btnRematch, false);
    if (friendMatch) {
        _GetHomeplateCount = 0;
        SetButton(_btnHomeplateAd, false);
        SetButton(_btnRematch, false);
    }
    SetActive(_goRematchNoti, false);
    if (auto* inventory = LocalInventory::Instance(); inventory && !replay) inventory->SaveInventory(true);
}

// Grants what the match earned. Replays and friend matches leave before anything is added. A
// tutorial match adds no homeplates but still shows the pending ones, and its coins follow the
// same rule as any other match.
void PopupGameOver::SetRewards(bool isReplay, bool isFriend, bool isTutorial) {
    if (isReplay || isFriend) {
        if (auto* sw = _switchReward.get()) sw->gameObject()->SetActive(false);
        SetText(_lbHomeplate, "0");
        _GetHomeplateCount = 0;
        return;
    }
    auto* data = GlobalData::Instance();
    auto* match = GamePlayManager::Instance();
    if (!isTutorial && data && match) {
        const auto& result = match->PlayResultMsg();
        // Each run scored by the player's side adds one homeplate to those already pending: 3
        // pending and 5 runs make 8. _GetHomeplateCount takes this total and not only the 5.
        data->NewHomeplateCount += PlayerIsAway() ? result.AwayScore : result.HomeScore;
    }
    _GetHomeplateCount = data ? data->NewHomeplateCount : 0;
    SetText(_lbHomeplate, std::to_string(_GetHomeplateCount));

    const WinLoseDraw outcome = match ? match->PlayResultMsg().GameResult : WinLoseDraw::NONE;
    int granted = 0;
    if ((outcome == WinLoseDraw::WIN || outcome == WinLoseDraw::DRAW) && _gameFinishResult.rewards) {
        auto* inventory = LocalInventory::Instance();
        for (const auto& reward : *_gameFinishResult.rewards) {
            if (reward.assetCode != GameConstant::coinAssetCode) continue;
            // A draw pays half, rounded down: a reward of 25 gives 25 coins for a win and 12 for a
            // draw. A loss never gets here.
            const int count = outcome == WinLoseDraw::WIN ? reward.cnt : reward.cnt / 2;
            if (inventory) inventory->AddLocalData_GOOD(GameConstant::coinAssetCode, count, true, false);
            granted += count;
        }
        if (inventory) inventory->SaveInventory(true);
    }
    if (auto* sw = _switchReward.get())
        sw->SetCase(granted > 0 ? GameConstant::coinAssetCode : std::string());
    if (granted > 0) SetText(_lbRewardAp, "+" + std::to_string(granted));
}

// The enum value is the index into _animNames, so the two lists must keep the same order.
void PopupGameOver::PlayAnimation(ANIM_TYPE type) {
    if (auto* clips = _animation.get()) {
        clips->Stop();
        clips->Play(_animNames[static_cast<std::size_t>(type)]);
    }
}

// The back button follows the same two steps as the on-screen buttons: first the second animation,
// then the way out.
void PopupGameOver::OnBackBtnClick() {
    if (_BackButton_SceneChange)
        OnClickOk();
    else
        OnClickNext();
}

void PopupGameOver::OnClickNext() {
    PlaySound(SOUND::CLOSE);
    // Disabled at once so that a second tap cannot run this step again. A replay has no second
    // step and goes straight to OnClickOk.
    if (auto* collider = _next_BoxCollider.get()) collider->SetEnabled(false);
    if (auto* delay = _delayButtonEnable.get()) delay->DelayStart();
    if (IsReplay()) {
        OnClickOk();
        return;
    }
    auto* match = GamePlayManager::Instance();
    const bool win = match && match->PlayResultMsg().GameResult == WinLoseDraw::WIN;
    const bool away = PlayerIsAway();
    PlayAnimation(win ? (away ? ANIM_TYPE::WIN_RED : ANIM_TYPE::WIN_BLUE)
                      : (away ? ANIM_TYPE::LOSE_RED : ANIM_TYPE::LOSE_BLUE));
    if (auto* next = _btnNext.get()) next->gameObject()->SetActive(false);
    _BackButton_SceneChange = true;
}

// Picks the way out in a fixed order: the hobby box, then a direct return if the homeplate ad was
// just watched, then an interstitial, then a direct return if none is ready. The first one that
// applies ends the method.
void PopupGameOver::OnClickOk() {
    PlaySound(SOUND::CLOSE);
    if (_IsSync) return;
    // A replay changes none of the player's saved data: no hobby-box draw (it counts and saves
    // every offer) and no use of the live match's homeplate-ad mark.
    const bool replay = IsReplay();
    // The hobby box takes the place of this popup (it is not stacked on it), so its end finds
    // this popup gone and goes back on its own.
    engine::Ref<PopupGameOver> self(this);
    // Runs when the hobby box or the ad closes. If this popup still exists, Sync keeps the return
    // to a single run; if it is gone, the captured replay flag still decides whether the inventory
    // is saved.
    auto back = [self, replay] {
        if (auto* popup = self.get())
            popup->Sync();
        else
            GoBackToLobby(!replay);
    };
    // The offer is called last in the test because calling it may open the box. A true answer
    // means the box now holds the way back, so nothing else may leave from here.
    if (auto& offer = HobbyBox(); !replay && offer && offer(back)) return;
    // The mark set after a watched homeplate ad spares the player a second ad. It is used up here,
    // so it covers one return only.
    if (!replay && PlayerPrefManager::GetIntForKey(PlayerPrefManager::SHOW_HOMEPLATE_DOUBLE_ADS) > 0) {
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::SHOW_HOMEPLATE_DOUBLE_ADS, 0);
        Sync();
        return;
    }
    // An interstitial that cannot show never closes, and the player would be left on this popup.
    auto* ads = Advertisements::Service();
    if (!ads || !ads->IsInterstitialReady()) {
        Sync();
        return;
    }
    Advertisements::ShowInterstitial(back);
}

void PopupGameOver::Sync() {
    if (_IsSync) return;
    // Set before leaving, so a late ad callback or another click finds it and does not load the
    // lobby twice.
    _IsSync = true;
    GoBackToLobby(!IsReplay());
}

void PopupGameOver::OnClickEmoticonBtn() {
    if (auto* emoticons = EmoticonManager::Instance()) emoticons->OnClickEmoticon();
}

// ---- homeplate bonus

void PopupGameOver::OnClickHomeplateAd() {
    PlaySound(SOUND::SHOW_POPUP);
    // With no video ready the player only sees the "no ad" alert; the rematch stays on offer.
    const bool ready = Advertisements::IsRewardedVideoReady();
    // The popup may be gone by the time the ad ends, so the callback checks the reference before
    // using it.
    engine::Ref<PopupGameOver> self(this);
    Advertisements::ShowAd(
        [self](bool watched) {
            if (auto* popup = self.get()) popup->AfterViewHomeplateRewardAd(watched);
        },
        kHomeplateAdTag, true);
    if (!ready) return;
    // Watching the ad gives up the rematch.
    SetActive(_goRematchNoti, false);
    SetButton(_btnRematch, false);
    SetButton(_btnHomeplateAd, false);
}

void PopupGameOver::AfterViewHomeplateRewardAd(bool isCompleteView) {
    if (auto* data = GlobalData::Instance()) data->IsNowPlayingAd = false;
    if (!isCompleteView) {
        // An ad that was broken off may be tried again, but the rematch given up for it stays off.
        SetButton(_btnHomeplateAd, true);
        return;
    }
    FirebaseMng::FirebaseLog(FirebaseLogs::ADS_HOMEPLATE_2X, kHomeplateAdTag, kHomeplateAdTag);
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::SHOW_HOMEPLATE_DOUBLE_ADS, 1);
    match::net::HomeplateAdReward reward;
    // The bonus equals the whole pending count, so 8 homeplates become 16.
    reward.cnt = _GetHomeplateCount;
    StartRoutine(OnExtraHomeplateReward(reward));
}

engine::Routine PopupGameOver::OnExtraHomeplateReward(match::net::HomeplateAdReward reward) {
    // One bonus per match, whether it comes from the ad or from the server.
    if (_bonusGiven) co_return;
    // Set before the wait below, so a second bonus arriving within that second is dropped.
    _bonusGiven = true;
    // A bonus of zero is raised to one, so a player who scored nothing still gains a homeplate
    // from the ad.
    const int count = reward.cnt == 0 ? 1 : reward.cnt;
    int pending = count;
    if (auto* data = GlobalData::Instance()) {
        data->NewHomeplateCount += count;
        pending = data->NewHomeplateCount;
    }
    SetText(_lbHomeplate, std::to_string(pending));
    SetText(_lbAdHomeplate, "+" + std::to_string(count));
    // Leaves the new totals on screen for a second before the way out starts.
    co_await engine::Wait(1.0);
    OnClickOk();
    PlaySound(SOUND::CLOSE);
}

// ---- rematch

void PopupGameOver::ShowRematchNotice(int textCase) {
    SetActive(_goRematchNoti, true);
    if (auto* parser = _lbpRematch.get()) parser->SetLabel(textCase);
}

void PopupGameOver::StartRematchCountdown() {
    // Stops the earlier countdown first. Two running at once would both write the label, and the
    // older one would time out too early.
    ClearRematchCountdown();
    _rematchCountdown = StartRoutine(RematchCountdown());
}

void PopupGameOver::ClearRematchCountdown() {
    StopRoutine(_rematchCountdown);
    SetText(_lbRematchTime, "0");
}

// Shows 10 down to 1, one number a second, then 0 after ten seconds. Unless ClearRematchCountdown
// stops it before then, it ends the negotiation through OnRematchTimeOut.
engine::Routine PopupGameOver::RematchCountdown() {
    for (int left = static_cast<int>(kRematchSeconds); left > 0; --left) {
        SetText(_lbRematchTime, std::to_string(left));
        co_await engine::Wait(1.0);
    }
    SetText(_lbRematchTime, "0");
    OnRematchTimeOut();
}

// Asks for a rematch or answers the opponent's request; SendRematch serves for both. The coins
// must cover the cost, and having exactly the cost is enough. Once the negotiation has succeeded,
// failed or timed out, neither branch applies.
void PopupGameOver::OnClickRematch() {
    int coins = 0;
    if (auto* inventory = LocalInventory::Instance())
        coins = inventory->GetDataInt(GameConstant::coinAssetCode);
    auto* data = GlobalData::Instance();
    if (data && coins < data->CurrentCost()) {
        PopupImpossibleRematch::Create(true, true);
        return;
    }
    auto* match = GamePlayManager::Instance();
    if (_rematchStatus == RematchStatus::NONE) {
        ShowRematchNotice(0);
        // The status stays NONE after asking, so it is the disabled button that prevents a second
        // request.
        SetButton(_btnRematch, false);
        StartRematchCountdown();
        if (match) match->SendRematch();
    } else if (_rematchStatus == RematchStatus::RECV) {
        SetButton(_btnRematch, false);
        // Having agreed, the player cannot close the popup until the server answers;
        // OnOpponentLeft opens it again.
        SetButton(_btnClose, false);
        ClearRematchCountdown();
        if (match) match->SendRematch();
        _rematchStatus = RematchStatus::SEND;
    }
}

void PopupGameOver::OnRecvRematch() {
    // A disabled button means a rematch is not on offer here: the player has already asked, the
    // limit is reached or the homeplate ad was chosen. The request is then ignored.
    if (!ButtonEnabled(_btnRematch)) return;
    ShowRematchNotice(1);
    SetButton(_btnRematch, true);
    SetButton(_btnClose, true);
    // Gives the player a fresh ten seconds to answer, even if a countdown was already running.
    StartRematchCountdown();
    _rematchStatus = RematchStatus::RECV;
}

void PopupGameOver::OnAcceptRematch() {
    ShowRematchNotice(2);
    SetButton(_btnRematch, false);
    SetButton(_btnClose, false);
    // Both sides have agreed, so the countdown must not run out and close the connection that
    // RematchReady and the new match need.
    ClearRematchCountdown();
    CNetworkSendMsg::RematchReady();
    _rematchStatus = RematchStatus::SUCCESS;
}

void PopupGameOver::OnStartRematch() {
    // The new match's record is in place already; no fee and no new search.
    LevelManager::LoadLevel(LevelManager::SCENE::LOADING);
}

// Ends the negotiation whatever its stage. The countdown is stopped so that the timeout notice
// does not replace this one, and closing is allowed again since the player may have been held here
// by an agreed rematch.
void PopupGameOver::OnOpponentLeft() {
    ShowRematchNotice(3);
    SetButton(_btnRematch, false);
    SetButton(_btnClose, true);
    ClearRematchCountdown();
    CloseConnection();
    _rematchStatus = RematchStatus::FAIL;
}

// Called from the last step of the countdown, whose label already reads 0, so there is no
// countdown left to clear. Closing the connection ends any chance of a late rematch.
void PopupGameOver::OnRematchTimeOut() {
    ShowRematchNotice(4);
    SetButton(_btnRematch, false);
    SetButton(_btnClose, true);
    CloseConnection();
    _rematchStatus = RematchStatus::TIMEOUT;
}
